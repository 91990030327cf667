/* The C floors' run: for each letter folder the pages the floor finds, the index sections
 * appended to the index page and synced, then the exec of SYLVANET.EXE. Run with the site's
 * drive folder as the current folder. */
#include <stdio.h>
#include <unistd.h>

#include "c_floor.h"
#include "floor_append.h"

extern char** environ;

const char page_letters[letter_count + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";

int main(int argc, char** argv) {
  static const char* const folders[] = {"PATRO", "EPOUX", "EPOUSES"};
  char text[8192];
  size_t used = 0;
  (void)argc;
  used += (size_t)snprintf(text + used, sizeof text - used, "\r\n");
  for (int folder = 0; folder < 3; ++folder) {
    char path[64];
    int present[letter_count] = {0};
    snprintf(path, sizeof path, "site/%s", folders[folder]);
    find_letter_pages(path, present);
    used += (size_t)snprintf(text + used, sizeof text - used,
                             "<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">%s</P>\r\n"
                             "<B><FONT SIZE=4 COLOR=\"#000020\"><P ALIGN=\"LEFT\">",
                             folders[folder]);
    for (int k = 0; k < letter_count; ++k) {
      const char letter = page_letters[k];
      if (present[k])
        used += (size_t)snprintf(text + used, sizeof text - used,
                                 "<A HREF=\"%s\\LETTRE%c.HTM\"><B>%c </B></A>", folders[folder],
                                 letter, letter);
      else
        used += (size_t)snprintf(text + used, sizeof text - used, "%c ", letter);
    }
    used += (size_t)snprintf(text + used, sizeof text - used, "\r\n");
  }
  used += (size_t)snprintf(text + used, sizeof text - used, "</BODY>\r\n</HTML>\r\n");
  if (floor_append("site", "INDEX.HTM", text, used) != 0)
    return 1;
  execve("SYLVANET.EXE", argv, environ);
  return 2;
}
