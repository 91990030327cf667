// batch-dates [DATE...]: no terminal at all. The date text of each DATE; the first day of each
// Republican year in the Gregorian calendar; the GEDCOM files of the current directory with
// their total size, and the disk's free space.
#include <string>
#include <vector>

#include "sylvanet/tools/tools.hpp"

int main(int argc, char** argv) {
  using namespace sylvanet::tools;
  const std::vector<std::string> dates(argv + 1, argv + argc);
  return run_program("batch-dates", [&](std::ostream& results) {
    for (const std::string& written : dates)
      results << written << " -> " << normalise_date(written).text << '\n';
    for (int year = 1; year <= 14; ++year) {
      const RepublicanDate first{year, 1, 1};
      const Date gregorian = to_gregorian(first);
      results << republican_text(first) << " -> " << gregorian.day << '/' << gregorian.month << '/'
              << gregorian.year << '\n';
    }
    Tools tools({.kind = MachineSetup::headless});
    const Listing files = tools.directory_listing("*.GED");
    for (const std::string& line : files.lines) results << line << '\n';
    results << files.lines.size() << " GEDCOM files, " << files.total_bytes << " bytes; "
            << tools.free_disk_space() << " bytes free on " << tools.current_drive() << '\n';
    return 0;
  });
}
