#pragma once
// The fixed places of the generated web site: the site root, the index page, the three folders
// of letter pages and the letter table.
#include <array>
#include <string_view>

namespace index_updater {

inline constexpr std::string_view site_root = "c:\\site\\";
inline constexpr std::string_view index_page_path = "c:\\site\\INDEX.HTM";

// One alphabetical family of letter pages: its folder below the site root and the heading of
// its section of the index page (HTML, written as it stands).
struct IndexSection {
  std::string_view folder;
  std::string_view heading;
};

inline constexpr std::array<IndexSection, 3> index_sections = {{
    {"PATRO", "Index des individus par patronymes"},
    {"EPOUX", "Index des couples par &eacute;poux"},
    {"EPOUSES", "Index des couples par &eacute;pouses"},
}};

// One entry of a link line: the label shown and the letter page's file in each folder.
struct LetterRow {
  std::string_view label;
  std::string_view page_file;
};

inline constexpr std::array<LetterRow, 27> letter_table = {{
    {"A", "LETTREA.HTM"}, {"B", "LETTREB.HTM"}, {"C", "LETTREC.HTM"},   {"D", "LETTRED.HTM"},
    {"E", "LETTREE.HTM"}, {"F", "LETTREF.HTM"}, {"G", "LETTREG.HTM"},   {"H", "LETTREH.HTM"},
    {"I", "LETTREI.HTM"}, {"J", "LETTREJ.HTM"}, {"K", "LETTREK.HTM"},   {"L", "LETTREL.HTM"},
    {"M", "LETTREM.HTM"}, {"N", "LETTREN.HTM"}, {"O", "LETTREO.HTM"},   {"P", "LETTREP.HTM"},
    {"Q", "LETTREQ.HTM"}, {"R", "LETTRER.HTM"}, {"S", "LETTRES.HTM"},   {"T", "LETTRET.HTM"},
    {"U", "LETTREU.HTM"}, {"V", "LETTREV.HTM"}, {"W", "LETTREW.HTM"},   {"X", "LETTREX.HTM"},
    {"Y", "LETTREY.HTM"}, {"Z", "LETTREZ.HTM"}, {"???", "LETTRE0.HTM"},
}};

// The web address of the download page, a setting of the build (DOWNLOAD_PAGE_ADDRESS).
std::string_view download_page_address();

}  // namespace index_updater
