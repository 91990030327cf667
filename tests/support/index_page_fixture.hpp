#pragma once
// A site on drive C: for index page tests, and the text the writer is expected to append,
// built from the page's literal pieces.
#include <string>
#include <string_view>

#include "index_updater/site.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"

namespace index_page_test {

inline const std::string crlf = "\r\n";

// The entries of one link line: `present` names the letter pages that exist, '0' standing for
// the catch-all page "???".
inline std::string entries(std::string_view folder, std::string_view present) {
  std::string line;
  for (char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0")) {
    const std::string label = letter == '0' ? "???" : std::string(1, letter);
    if (present.find(letter) == std::string_view::npos)
      line += label + " ";
    else
      line += "<A HREF=\"" + std::string(folder) + "\\LETTRE" + letter + ".HTM\"><B>" + label +
              " </B></A>";
  }
  return line;
}

// The 11 lines one run appends, given the letter pages present in each folder.
inline std::string appended(std::string_view patro, std::string_view epoux,
                            std::string_view epouses) {
  const std::string heading = "<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">";
  const std::string links = "<B><FONT SIZE=4 COLOR=\"#000020\"><P ALIGN=\"LEFT\">";
  const std::string footer = "<B><FONT SIZE=1 COLOR=\"#000000\"><P ALIGN=\"CENTER\"";
  const std::string address(index_updater::download_page_address());
  return crlf +                                                          //
         heading + "Index des individus par patronymes</P>" + crlf +     //
         links + entries("PATRO", patro) + crlf +                        //
         heading + "Index des couples par &eacute;poux</P>" + crlf +     //
         links + entries("EPOUX", epoux) + crlf +                        //
         heading + "Index des couples par &eacute;pouses</P>" + crlf +   //
         links + entries("EPOUSES", epouses) + "<P>&nbsp;</P>" + crlf +  //
         footer + "><B>Index mis &agrave; jour par l'index updater</B></P>" + crlf + footer +
         "><A HREF=\"" + address + "\"><B>T&eacute;l&eacute;charger SYLVANET : " + address +
         "/</B></A></P>" + crlf +  //
         "</BODY>" + crlf + "</HTML>" + crlf;
}

// Letter pages host file names, e.g. add_pages(site, "site/PATRO", "AB0").
inline void add_pages(const test_support::TempFolder& drive, std::string_view folder,
                      std::string_view letters) {
  for (char letter : letters)
    drive.write(std::string(folder) + "/LETTRE" + letter + ".HTM", "<HTML></HTML>\r\n");
}

}  // namespace index_page_test
