// ask-date: asks a date of birth in an input box, however the user writes it, and shows it back
// as the library's date text in an alert; prints it. On a terminal the user answers; with
// standard input redirected, its lines are the steps (type 12 Jan 1850, key enter...).
#include <string>

#include "sylvanet/tools/tools.hpp"

namespace {

constexpr int cancelled = 1;

int ask(std::ostream& results) {
  sylvanet::tools::Tools tools(sylvanet::tools::terminal_or_standard_input());
  const auto written = tools.input_box("|Date de naissance :", {.title = "Naissance"});
  if (!written)
    return cancelled;
  const sylvanet::tools::NormalisedDate date = sylvanet::tools::normalise_date(*written);
  const std::string verdict = date.date() ? "compl\u00e8te" : "incompl\u00e8te";  // è
  tools.alert("|" + date.text + "||Date " + verdict, {.title = "Naissance"});
  results << "written=" << *written << "\ndate=" << date.text << '\n';
  return 0;
}

}  // namespace

int main() {
  return sylvanet::tools::run_program("ask-date", ask);
}
