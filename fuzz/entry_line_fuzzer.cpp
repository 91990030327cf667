// The directory listing over host entries made from random data: any name, size, time, read-only
// permission and user.DOSATTRIB value, files and folders, a random volume label, any mask. So
// find data of every kind the DOS services can give reaches the entry lines, and every line is
// 40 characters laid out in its columns.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "platform/dos/attributes.hpp"
#include "platform/machine/machine.hpp"
#include "tool_library/directory_listing.hpp"
#include "tool_library/entry_line.hpp"

namespace {

namespace fs = std::filesystem;

// Names shorter than this still go well past the 12 columns a line has for them.
constexpr int most_entries = 6;
constexpr std::size_t longest_host_name = 40;
constexpr std::size_t longest_attribute_value = 40;
constexpr std::size_t longest_label = 16;
constexpr std::size_t longest_pattern = 16;
// The shift is done in off_t because 1 << 40 would overflow an int.
constexpr off_t largest_size = off_t{1} << 40;  // sparse: past 2 GiB and past 100,000,000
constexpr mode_t read_only_mode = 0444;
constexpr int chooser_masks[] = {tool_library::mask_ordinary,     tool_library::mask_hidden,
                                 tool_library::mask_system,       tool_library::mask_hidden_system,
                                 tool_library::mask_volume_label, tool_library::mask_directory};

[[noreturn]] void fail(const char* what, const std::string& line) {
  fuzz::fail("entry line fuzzer", what, line);
}

// Drive C:'s folder, and in it the folder listed (a sub-directory, so ".." is listed too).
const fuzz::ScratchFolder& drive_folder() {
  // Made on the first call and shared by every later input; its destructor runs at a normal exit,
  // so an abort from fail() leaves the folder on the host.
  static const fuzz::ScratchFolder folder("entry-line-fuzz");
  return folder;
}
const fs::path& listed_folder() {
  static const fs::path listed = drive_folder().path() / "LISTED";
  return listed;
}

std::string host_name(FuzzedDataProvider& input) {
  std::string name = input.ConsumeRandomLengthString(longest_host_name);
  // A slash would point the path at another folder, and a NUL would cut the name short at c_str().
  // What is left may be empty, which make_entry skips.
  std::erase(name, '/');
  std::erase(name, '\0');
  return name;
}

void make_entry(FuzzedDataProvider& input) {
  const std::string name = host_name(input);
  if (name.empty() || name == "." || name == "..")
    return;
  const fs::path path = listed_folder() / name;
  const bool folder = input.ConsumeBool();
  if (folder) {
    // A name already used ends here for a folder. For a file, open() without O_EXCL takes the
    // existing file again and the new size replaces the old, so two calls may leave one entry.
    if (::mkdir(path.c_str(), 0755) != 0)
      return;
  } else {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
      return;
    // A size the host refuses is no failure: the file keeps the length it had and is still an
    // entry to list.
    [[maybe_unused]] const int sized =
        ::ftruncate(fd, input.ConsumeIntegralInRange<off_t>(0, largest_size));
    ::close(fd);
  }
  // The access time is left alone; the modification time may be any time_t, negative ones
  // included. If the host refuses it, the entry keeps its present time.
  const timespec times[2] = {{0, UTIME_OMIT}, {input.ConsumeIntegral<std::time_t>(), 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  if (input.ConsumeBool()) {
    const std::string value = input.ConsumeRandomLengthString(longest_attribute_value);
    ::setxattr(path.c_str(), platform::dos::dos_attribute_name, value.data(), value.size(), 0);
  }
  // Last, because setting a user attribute needs write permission on the file.
  if (!folder && input.ConsumeBool())
    ::chmod(path.c_str(), read_only_mode);
}

// Blanks, then at least one digit, then `unit`: a number right-aligned in its field.
bool right_aligned_number(std::string_view field, std::string_view unit) {
  // With the unit " Mo", "   123 Mo" loses its last three characters, the first non-blank is then
  // at 3 and only digits follow, so it passes. An all-blank field or a blank between digits fails.
  if (!field.ends_with(unit))
    return false;
  field.remove_suffix(unit.size());
  const auto first = field.find_first_not_of(' ');
  return first != std::string_view::npos &&
         field.find_first_not_of("0123456789", first) == std::string_view::npos;
}

// No bounds check: the caller must know that the line reaches at + count.
bool digits(const std::string& line, std::size_t at, std::size_t count) {
  for (std::size_t i = at; i < at + count; ++i)
    if (line[i] < '0' || line[i] > '9')
      return false;
  return true;
}

// Columns (from 1): name 1-12 with the dot in 9, size 13-21, date 24-31, time 33-37, flags 39-40.
void check_line(const std::string& line) {
  // Must come first, since the checks below index up to 39; fail() does not return, so a shorter
  // line never reaches them.
  if (line.size() != static_cast<std::size_t>(tool_library::entry_line_length))
    fail("an entry line that is not 40 characters", line);
  // Column n is index n - 1, so columns 13-21 start at index 12.
  const std::string size = line.substr(12, 9);
  if ((line[8] != '.' && line[8] != ' ') ||
      (!right_aligned_number(size, "") && !right_aligned_number(size, " Mo") &&
       size != "    [VOL]" && size != "    [REP]"))
    fail("a name or size out of its columns", line);
  // The shape wanted from index 21 is "  05/11/99 10:00 ". Only digits and separators are checked,
  // so a month of 13 would pass.
  if (line.substr(21, 2) != "  " || !digits(line, 23, 2) || line[25] != '/' ||
      !digits(line, 26, 2) || line[28] != '/' || !digits(line, 29, 2) || line[31] != ' ' ||
      !digits(line, 32, 2) || line[34] != ':' || !digits(line, 35, 2) || line[37] != ' ')
    fail("a date or time out of its columns", line);
  if ((line[38] != 'H' && line[38] != '.') || (line[39] != 'A' && line[39] != '.'))
    fail("a flag that is neither set nor a dot", line);
}

// Run before each input, as entries left from the last one would break the bound on the count. A
// failed removal is ignored, but create_directory throws if the folder cannot be made.
void clear_listed_folder() {
  std::error_code ignored;
  fs::remove_all(listed_folder(), ignored);
  fs::create_directory(listed_folder());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  clear_listed_folder();
  std::string label = input.ConsumeRandomLengthString(longest_label);
  std::erase(label, '\0');
  const int entries = input.ConsumeIntegralInRange(0, most_entries);
  for (int n = 0; n < entries; ++n) make_entry(input);
  // Half the inputs use a mask from the table, the others any value from 0 to 255.
  const int mask = input.ConsumeBool() ? input.PickValueInArray(chooser_masks)
                                       : input.ConsumeIntegral<std::uint8_t>();
  const std::string name =
      input.ConsumeBool() ? std::string("*.*") : input.ConsumeRandomLengthString(longest_pattern);

  platform::Machine machine(platform::MachineParts{
      platform::Environment(
          {"DOS_DRIVE_C=" + drive_folder().path().string(), "DOS_LABEL_C=" + label}),
      std::make_unique<platform::HeadlessDisplay>(), std::make_unique<platform::NoInput>(),
      std::make_unique<platform::FakeClock>()});
  tool_library::EntryList list;
  std::int16_t count = 0;
  std::int64_t total_size = 0;
  tool_library::directory_listing(machine, "C:\\LISTED\\" + name, mask, list, count, total_size);

  // The entries made are an upper bound, as some names are skipped or repeated; the one extra is
  // for "..", so 6 entries allow a count of 7. The list size is checked here because the loop
  // below indexes up to count.
  if (count < 0 || count > entries + 1 || list.size() < static_cast<std::size_t>(count))
    fail("a count that does not match the entries", std::to_string(count));
  for (int k = 0; k < count; ++k) check_line(list[k]);
  // Six files of the largest size add up to 6,597,069,766,656, far inside 64 bits, so a sum below
  // zero means a size went wrong on the way.
  if (total_size < 0)
    fail("a negative total size", std::to_string(total_size));
  return 0;
}
