/* The floor of the index updater's run in plain C: what a program written straight for this
 * host would do. 81 existence checks of the letter pages under their exact names, one append
 * of the index sections to the index page, and the exec of SYLVANET.EXE. */
#include <stdio.h>
#include <sys/stat.h>

#include "c_floor.h"

void find_letter_pages(const char* folder, int present[letter_count]) {
  for (int k = 0; k < letter_count; ++k) {
    char path[64];
    struct stat status;
    snprintf(path, sizeof path, "%s/LETTRE%c.HTM", folder, page_letters[k]);
    present[k] = stat(path, &status) == 0 && S_ISREG(status.st_mode);
  }
}
