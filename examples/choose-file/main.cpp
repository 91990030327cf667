// choose-file: asks whether to pick the family's GEDCOM file, lets the user pick it with the file
// chooser, then reads the host file it stands for and counts its records (lines starting with
// "0 "). On a terminal the user answers; with standard input redirected, its lines are the
// steps (key enter, key tab, type TEXT...).
#include <filesystem>
#include <fstream>
#include <string>

#include "sylvanet/tools/tools.hpp"

namespace {

constexpr int not_chosen = 1;

int count_records(const std::filesystem::path& file) {
  std::ifstream in(file);
  int records = 0;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("0 "))
      ++records;
  return records;
}

int choose(std::ostream& results) {
  sylvanet::tools::Tools tools(sylvanet::tools::terminal_or_standard_input());
  const auto answer =
      tools.alert("|Choisir le fichier GEDCOM ?", {.buttons = {"Oui", "Non"}, .title = "GEDCOM"});
  if (answer != 0) {
    results << "answer=no\n";
    return not_chosen;
  }
  const auto file = tools.choose_file({.search_text = "*.GED", .title = "Fichier GEDCOM"});
  if (!file) {
    results << "file=none\n";
    return not_chosen;
  }
  results << "file=" << file->dos_path << "\nhost_path=" << file->host_path.string()
          << "\nrecords=" << count_records(file->host_path) << '\n';
  return 0;
}

}  // namespace

int main() {
  return sylvanet::tools::run_program("choose-file", choose);
}
