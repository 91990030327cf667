/* The floor of the index updater's run in a large letter folder, in plain C: the C floor's run
 * with each letter folder read once instead of 27 statuses, so that a page is found whatever
 * the case of its host name. Each name read is compared case-insensitively with the letter
 * page names. */
#include <ctype.h>
#include <dirent.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include "c_floor.h"

static const char page_name_start[] = "LETTRE";
static const char page_name_end[] = ".HTM";
enum {
  letter_at = sizeof page_name_start - 1,
  page_name_length = letter_at + 1 + sizeof page_name_end - 1
};

/* The letter page that `name` is, whatever its case, as an index into page_letters; -1 for
 * another name. The 27 names differ in one character only, so one comparison stands for 27. */
static int letter_page(const char* name) {
  if (strlen(name) != page_name_length || strncasecmp(name, page_name_start, letter_at) != 0 ||
      strcasecmp(name + letter_at + 1, page_name_end) != 0)
    return -1;
  const char* letter = strchr(page_letters, toupper((unsigned char)name[letter_at]));
  return letter ? (int)(letter - page_letters) : -1;
}

void find_letter_pages(const char* folder, int present[letter_count]) {
  DIR* listing = opendir(folder);
  if (!listing)
    return;
  const struct dirent* entry;
  while ((entry = readdir(listing))) {
    const int k = letter_page(entry->d_name);
    if (k < 0)
      continue;
    /* A link, or a file system that gives no type, needs the file's own status. */
    struct stat status;
    present[k] |=
        entry->d_type == DT_REG ||
        ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
         fstatat(dirfd(listing), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode));
  }
  closedir(listing);
}
