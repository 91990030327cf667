// batch-dates [DATE...]: no terminal at all. The date text of each DATE; the first day of each
// Republican year in the Gregorian calendar; the GEDCOM files of the current directory with
// their total size, and the disk's free space.
#include <iostream>
#include <string>

#include "sylvanet/tools/tools.hpp"

int main(int argc, char** argv) {
  using namespace sylvanet::tools;
  try {
    for (int i = 1; i < argc; ++i)
      std::cout << argv[i] << " -> " << normalise_date(argv[i]).text << '\n';
    for (int year = 1; year <= 14; ++year) {
      const RepublicanDate first{year, 1, 1};
      const Date gregorian = to_gregorian(first);
      std::cout << republican_text(first) << " -> " << gregorian.day << '/' << gregorian.month
                << '/' << gregorian.year << '\n';
    }
    Tools tools({.kind = MachineSetup::headless});
    const Listing files = tools.directory_listing("*.GED");
    for (const std::string& line : files.lines) std::cout << line << '\n';
    std::cout << files.lines.size() << " GEDCOM files, " << files.total_bytes << " bytes; "
              << tools.free_disk_space() << " bytes free on " << tools.current_drive() << '\n';
  } catch (const Error& error) {
    std::cerr << "batch-dates: " << error.what() << '\n';
    return error.exit_status();
  }
  return 0;
}
