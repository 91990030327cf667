#pragma once
// The small dialogs' boxes as they show, rows 10 to 16 of the screen, and the cells a test
// clicks. The output device chooser's boxes carry the title "Liste".
#include <algorithm>
#include <string>
#include <vector>

namespace dialog_tests {

inline constexpr int box_top_row = 10;
inline constexpr int button_row = 15;

inline const std::vector<std::string> device_box = {
    "                   ╔[■]═════════════ Liste ═════════════════╗                   ",
    "                   ║                                        ║                   ",
    "                   ║         Périphérique de sortie         ║                   ",
    "                   ║                                        ║                   ",
    "                   ╟────────────────────────────────────────╢                   ",
    "                   ║ [►Imprimante◄] [ Fichier ] [ Annuler ] ║                   ",
    "                   ╚════════════════════════════════════════╝                   ",
};
inline const std::vector<std::string> line_feed_box = {
    "                   ╔[■]═════════════ Liste ═════════════════╗                   ",
    "                   ║                                        ║                   ",
    "                   ║    Retour chariot avec saut de ligne   ║                   ",
    "                   ║                                        ║                   ",
    "                   ╟────────────────────────────────────────╢                   ",
    "                   ║    [►Oui◄]   [ Non ]   [ Annuler ]     ║                   ",
    "                   ╚════════════════════════════════════════╝                   ",
};
inline const std::vector<std::string> quit_box = {
    "                       ╔[■]════ Fin de programme ═══════╗                       ",
    "                       ║                                ║                       ",
    "                       ║        Pas de regrets ?        ║                       ",
    "                       ║                                ║                       ",
    "                       ╟────────────────────────────────╢                       ",
    "                       ║      [►Non◄]      [ Si ]       ║                       ",
    "                       ╚════════════════════════════════╝                       ",
};

// The rows as the showcase shows them, over its desktop: the blanks around the box are its
// shade.
inline std::vector<std::string> on_desktop(std::vector<std::string> rows) {
  const std::string shade = "\u2592";  // ▒
  for (std::string& row : rows) {
    const std::size_t first = std::min(row.find_first_not_of(' '), row.size());
    const std::size_t end = row.find_last_not_of(' ') + 1;  // 0 for a blank row
    std::string shaded;
    for (std::size_t i = 0; i < row.size(); ++i)
      shaded += i < first || i >= std::max(end, first) ? shade : row.substr(i, 1);
    row = shaded;
  }
  return rows;
}

// Columns of a cell of each button on the button row, and of the close boxes on the top row.
namespace device_cells {
inline constexpr int imprimante = 28, fichier = 42, annuler = 54, close_box = 22;
}
namespace line_feed_cells {
inline constexpr int oui = 28, non = 38, annuler = 50, close_box = 22;
}
namespace quit_cells {
inline constexpr int non = 33, si = 45, close_box = 26;
}

}  // namespace dialog_tests
