#include "index_updater/index_page_writer.hpp"

#include <string>

#include "index_updater/site.hpp"
#include "platform/dos/dos.hpp"
#include "platform/machine/machine.hpp"

namespace index_updater {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr int writer_foreground = 9;
constexpr int writer_background = 7;
// Finds ordinary files only: read-only and archive files match whatever the mask.
constexpr std::uint8_t ordinary_files = 0;

constexpr std::string_view heading_prefix = "<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">";
constexpr std::string_view link_line_prefix =
    "<B><FONT SIZE=4 COLOR=\"#000020\"><P ALIGN=\"LEFT\">";
// Leaves its tag open: each footer line adds its own ">".
constexpr std::string_view footer_prefix = "<B><FONT SIZE=1 COLOR=\"#000000\"><P ALIGN=\"CENTER\"";
constexpr std::string_view heading_end = "</P>";
constexpr std::string_view last_link_line_end = "<P>&nbsp;</P>";
// Room for the page with every letter linked, so the text grows once.
constexpr std::size_t index_page_text_capacity = 8192;
constexpr std::string_view credit = "><B>Index mis &agrave; jour par l'index updater</B></P>";

void add_letter_entry(std::string& text, bool present, std::string_view link_target,
                      std::string_view label) {
  if (!present) {
    text.append(label).append(" ");
    return;
  }
  text.append("<A HREF=\"").append(link_target).append("\"><B>").append(label).append(" </B></A>");
}

std::string download_line() {
  const std::string address(download_page_address());
  return std::string(footer_prefix) + "><A HREF=\"" + address +
         "\"><B>T&eacute;l&eacute;charger SYLVANET : " + address + "/</B></A></P>";
}

}  // namespace

bool letter_page_present(platform::Machine& machine, std::string_view path) {
  platform::dos::FindData found;
  return machine.dos().find_first(path, ordinary_files, found) == platform::dos::DosError::none;
}

void write_index_page(platform::Machine& machine) {
  // Every letter page is probed before the page is opened: a probe the host cannot make (no
  // descriptor left) then ends the run with nothing written, not with a page cut short.
  std::string text;
  text.reserve(index_page_text_capacity);
  auto add_line = [&](std::string_view line) {
    text += line;
    text += line_end;
  };
  add_line("");
  // One path for every probe, each written over the last.
  std::string path(site_root);
  for (const IndexSection& section : index_sections) {
    text.append(heading_prefix).append(section.heading).append(heading_end).append(line_end);
    text += link_line_prefix;
    for (const LetterRow& row : letter_table) {
      path.resize(site_root.size());
      path.append(section.folder).append("\\").append(row.page_file);
      // The link is relative to the index page, which lies in the site root.
      const std::string_view link_target = std::string_view(path).substr(site_root.size());
      add_letter_entry(text, letter_page_present(machine, path), link_target, row.label);
    }
    if (&section == &index_sections.back())
      text += last_link_line_end;
    text += line_end;
  }
  add_line(std::string(footer_prefix) + std::string(credit));
  add_line(download_line());
  add_line("</BODY>");
  add_line("</HTML>");

  auto& dos = machine.dos();
  const platform::dos::FileHandle page = dos.open_for_append(index_page_path);
  machine.screen().set_colour(writer_foreground, writer_background);
  dos.write(page, text);
  dos.close(page);
}

}  // namespace index_updater
