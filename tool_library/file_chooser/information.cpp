/*
 * Turns what the list last read, plus the drive's free space asked at that moment, into a six-line
 * message and shows it over the chooser. The file and sub-directory counts are not stored
 * anywhere: they are worked out from the order of the entries, files, then directories, then
 * drives. Composing the text needs no machine, only the figures handed to it.
 */
#include "tool_library/file_chooser/information.hpp"

#include "platform/toolkit/toolkit_types.hpp"
#include "tool_library/drive_services.hpp"
#include "tool_library/number_text.hpp"
#include "tool_library/text.hpp"
#include "tool_library/window_relative_alert.hpp"

namespace tool_library {

namespace {
// The box's interior in rows and columns of the chooser's window.
constexpr int box_top_row = 5, box_left_column = 9, box_bottom_row = 13, box_right_column = 52;
constexpr std::string_view box_title = "Information";

std::string plural(std::int64_t number) {
  return number > 1 ? "s" : "";
}
}  // namespace

std::string information_message(std::string_view drive_text, std::string_view volume_label,
                                std::int32_t free_bytes, int files, std::int64_t total_size,
                                int subdirectories) {
  std::string message = "|";
  message += drive_text;
  message += volume_label;
  message += "  " + group_thousands(free_bytes) + " octets libres";
  // The leading "|" is not part of the visible line, hence the minus 1: a message of 31 characters
  // so far gets 30 dashes.
  message += "|" + std::string(message.size() - 1, '-');
  message +=
      "|Le r\x82pertoire actif contient" + number_text(files) + " fichier" + plural(files);  // é
  message += "|pour un total de " + group_thousands(total_size) + " octet" + plural(total_size);
  message += "|ainsi que" + number_text(subdirectories) + " sous-r\x82pertoire" +  // é
             plural(subdirectories);
  return message;
}

void information_box(platform::Machine& machine, std::string_view drive_text,
                     const FileChooserList& list) {
  const ListContents& contents = list.contents();
  const std::int32_t free_bytes = free_disk_space(machine, drive_text);
  // The index is the number of files + 1, and that 1 also cancels the entry for A:, which the
  // drive count leaves out. With 5 files, 3 directories and drives C: and D:, there are 11 entries
  // and the index is 6: 6 - 1 = 5 files, 11 - 6 - 2 = 3 sub-directories.
  const int files = contents.first_directory_index - 1;
  // The drive count is asked again now; the entries counted include "..".
  const int subdirectories =
      contents.count() - contents.first_directory_index - drive_count(machine);
  int row1 = box_top_row, column1 = box_left_column, row2 = box_bottom_row,
      column2 = box_right_column;
  window_relative_alert(machine, static_cast<int>(platform::toolkit::LineStyle::centred),
                        information_message(drive_text, contents.volume_label, free_bytes, files,
                                            contents.total_size, subdirectories),
                        row1, column1, row2, column2, "", "", "", box_title);
}

}  // namespace tool_library
