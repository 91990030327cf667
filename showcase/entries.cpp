/*
 * Holds the table that describes each dialog, with the lookup and the argument check made against
 * it. The command line finds an entry by name, tests its arguments with fits_rule and then runs
 * it, while the menu picks an entry by index and runs it with the row's own menu arguments,
 * without that test. Help text, menu buttons and accepted argument counts thus come from the same
 * rows.
 */
#include "showcase/entries.hpp"

#include "showcase/arguments.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  using Rule = ArgumentRule;
  // Built on the first call and kept until the program ends, so the pointers find_entry returns
  // stay valid. The row order is also the order of the help and of the menu's buttons. A limit can
  // be repeated in the entry's function: run_alert itself accepts one message and up to three
  // labels, matching `Rule{1, 4, true}`, so both must change together.
  static const std::vector<Entry> all = {
      {"alert",
       "MESSAGE [LABEL1..LABEL3] [--title TITLE]",
       "An alert box: MESSAGE's lines split at '|', up to three push buttons (none: OK). "
       "Prints answer=N, the button chosen (0: cancelled).",
       Rule{1, 4, true},
       run_alert,
       {"|Voulez-vous continuer ?", "Oui", "Non", "--title", "Question"}},
      {"normalise-date",
       "TEXT...",
       "The date normaliser, no dialog. It reads a day, a month and a year as numbers in that "
       "order, whatever stands between them (12/01/1850, 12.1.1850), or a day of one or two "
       "digits, one character, then a three-letter month name, English or French, capitalised "
       "(12 Jan 1850, 5-Fev-1850); a month written out (12 janvier 1850) is not read. Prints "
       "date= (dd/mm/yyyy, ?? for a part it cannot read) and text=, TEXT as it rewrote it. "
       "Several words are one text.",
       Rule{1, Rule::any_number, false},
       run_normalise_date,
       {"12 Jan 1850"}},
      {"output-device",
       "HEAD TAIL [--title TITLE]",
       "The output device chooser: printer, or the file HEAD + TAIL. Prints result=, device= "
       "and line_ending=.",
       Rule{2, 2, true},
       run_output_device,
       {"C:\\LISTES\\", "NOMS.TXT", "--title", "Liste des noms"}},
      {"quit-confirmation", "", "The quit confirmation. Prints result= (-1: quit confirmed).",
       Rule{}, run_quit_confirmation},
      {"republican-calendar", "",
       "The Republican calendar converter, by the mouse alone (without a mouse driver it "
       "cannot be shown). Prints republican= and gregorian=.",
       Rule{}, run_republican_calendar},
      {"directory-listing",
       "[PATTERN [MASK]]",
       "The directory listing of PATTERN (*.*) with the attribute MASK, no dialog: prints entry= "
       "lines, count= and total=.",
       Rule{0, 2, false},
       run_directory_listing,
       {"*.*", "16"}},
      // A: is rarely mapped: the disk error prompt shows.
      {"select-drive",
       "[LETTER]",
       "Select drive, with the disk error prompt when the drive is not ready. Prints drive= and "
       "result=.",
       Rule{0, 1, false},
       run_select_drive,
       {"A"}},
      {"file-chooser", "[SEARCH_TEXT] [--title TITLE]",
       "The file chooser. Prints result=, file= and search_text=.", Rule{0, 1, true},
       run_file_chooser},
  };
  return all;
}

const Entry* find_entry(std::string_view name) {
  for (const Entry& entry : entries())
    if (name == entry.name)
      return &entry;
  return nullptr;
}

// The counts leave out `--title` and its text: `alert Hi Oui --title T` has two positional
// arguments, within 1 to 4. An entry whose rule takes no title refuses one even when the count
// fits.
bool fits_rule(const Entry& entry, const std::vector<std::string>& arguments) {
  const auto parsed = parse_entry_arguments(arguments);
  return parsed && (entry.rule.title || !parsed->title) &&
         parsed->positional.size() >= entry.rule.least &&
         parsed->positional.size() <= entry.rule.most;
}

}  // namespace showcase
