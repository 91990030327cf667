// The file chooser and the drive and directory services.
#include "platform/disk_space.hpp"
#include "platform/dos/dos.hpp"
#include "platform/letter_case.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "sylvanet/tools/tools.hpp"
#include "tool_library/directory_listing.hpp"
#include "tool_library/disk_error_prompt.hpp"
#include "tool_library/drive_services.hpp"
#include "tool_library/face/chosen_file.hpp"
#include "tool_library/face/refusal.hpp"
#include "tool_library/face/state.hpp"
#include "tool_library/file_chooser/file_chooser.hpp"

namespace sylvanet::tools {

namespace {
constexpr char first_drive = 'A';
constexpr char drive_separator = ':';
}  // namespace

// The search text and the options live in the state, not in the call, so a search text given once
// stays for later calls that give none.
std::optional<ChosenFile> Tools::choose_file(const FileChooserOptions& options) {
  detail::State& current = state();
  return detail::on_machine(current, [&](platform::Machine& machine) -> std::optional<ChosenFile> {
    // Comes before the search text is stored, so a refusal leaves the remembered one as it was.
    detail::require_free_window(machine, "the file chooser");
    if (options.search_text)
      current.search_text = to_cp437(*options.search_text);
    const std::string answer = tool_library::file_chooser(
        machine, current.search_text, to_cp437(options.title), current.chooser_options);
    // This test must precede chosen_file, which cuts the last 40 characters off the answer: with
    // an empty answer that subtraction would wrap around and substr would throw.
    if (answer.empty())
      return std::nullopt;
    return detail::chosen_file(machine, answer);
  });
}

std::string Tools::chooser_search_text() const {
  return to_utf8(state().search_text);
}

std::optional<std::string> Tools::select_drive(std::string_view drive) {
  return detail::on_machine(state(), [&](platform::Machine& machine) -> std::optional<std::string> {
    // A copy, since the entry point writes the drive back into it: "d" comes back as "D:".
    std::string text = to_cp437(drive);
    if (tool_library::select_drive(machine, text) == tool_library::drive_selected)
      return to_utf8(text);
    // Giving up is the prompt's answer only when it could show; else it never asked.
    if (!tool_library::disk_error_prompt_can_show(machine))
      throw CannotShow(CannotShow::Reason::no_free_window,
                       "the disk error prompt has no window to show in: drive " +
                           std::string(drive) + " cannot be read");
    return std::nullopt;
  });
}

int Tools::drive_count() {
  return detail::on_machine(state(), [](platform::Machine& machine) {
    return static_cast<int>(tool_library::drive_count(machine));
  });
}

std::string Tools::walk_directory_path(std::string_view path) {
  return detail::on_machine(state(), [&](platform::Machine& machine) {
    std::string text = to_cp437(path);
    // The text is rewritten in place with the directory reached, which is what the caller gets. If
    // \SITE exists and DOS refuses NONE, "\SITE\NONE" gives "\SITE".
    tool_library::walk_directory_path(machine, text);
    return to_utf8(text);
  });
}

std::string Tools::current_drive() {
  return detail::on_machine(state(), [](platform::Machine& machine) {
    // DOS numbers drives from 0, so 2 gives 'C' and the result "C:". The braces matter: they list
    // two characters, whereas parentheses would pick the constructor taking a count and a
    // character.
    return std::string{static_cast<char>(first_drive + machine.dos().get_current_disk()),
                       drive_separator};
  });
}

std::string Tools::current_directory() {
  return detail::on_machine(state(), [](platform::Machine& machine) {
    return to_utf8(machine.dos().get_current_directory());
  });
}

std::uint64_t Tools::free_disk_space(std::string_view path) {
  return detail::on_machine(state(), [&](platform::Machine& machine) -> std::uint64_t {
    // The drive as the entry point picks it; the bytes from the host, which DOS's registers
    // cap below 2 GiB.
    auto& dos = machine.dos();
    // The size is tested first so that path[1] exists. "d:\SITE" gives 'D', while "\SITE" or an
    // empty path gives the current drive's letter.
    const char letter = path.size() >= 2 && path[1] == drive_separator
                            ? platform::upper_case(path[0])
                            : static_cast<char>(first_drive + dos.get_current_disk());
    // The host is asked about the drive's root, for instance "D:\", so the rest of `path` plays no
    // part and need not exist.
    const auto folder = dos.host_path(std::string{letter, drive_separator, '\\'});
    if (!folder)
      return 0;
    // A host that cannot tell its free space also gives 0, so 0 alone does not tell a full disk
    // from a drive that is not there.
    return platform::host_free_bytes(folder->path).value_or(0);
  });
}

Listing Tools::directory_listing(std::string_view pattern, Listed listed) {
  return detail::on_machine(state(), [&](platform::Machine& machine) {
    tool_library::EntryList lines;
    std::int16_t count = 0;
    Listing listing;
    // The enumerator's value goes to the entry point as its number, so the values of Listed must
    // keep matching what that call expects. The total is written straight into the listing.
    tool_library::directory_listing(machine, to_cp437(pattern), static_cast<int>(listed), lines,
                                    count, listing.total_bytes);
    // Only the first `count` lines are taken. k runs from 1 and the index is k - 1, so a count of
    // 0 leaves the listing without lines.
    for (int k = 1; k <= count; ++k) listing.lines.push_back(to_utf8(lines[k - 1]));
    return listing;
  });
}

std::optional<std::filesystem::path> Tools::host_path(std::string_view dos_path) {
  return detail::on_machine(state(), [&](platform::Machine& machine) {
    const auto location = machine.dos().host_path(to_cp437(dos_path));
    return location ? std::optional(location->path) : std::nullopt;
  });
}

}  // namespace sylvanet::tools
