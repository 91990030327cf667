/* The floor of the index updater's run in plain C: what a program written straight for this
 * host would do. 81 existence checks of the letter pages under their exact names, one append
 * of the index sections to the index page, and the exec of SYLVANET.EXE. Run with the site's
 * drive folder as the current folder. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

static int ordinary_file(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

int main(int argc, char** argv) {
  static const char* const folders[] = {"PATRO", "EPOUX", "EPOUSES"};
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  char text[8192];
  size_t used = 0;
  (void)argc;
  used += (size_t)snprintf(text + used, sizeof text - used, "\r\n");
  for (int folder = 0; folder < 3; ++folder) {
    used += (size_t)snprintf(text + used, sizeof text - used,
                             "<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">%s</P>\r\n"
                             "<B><FONT SIZE=4 COLOR=\"#000020\"><P ALIGN=\"LEFT\">",
                             folders[folder]);
    for (const char* letter = letters; *letter; ++letter) {
      char path[64];
      snprintf(path, sizeof path, "site/%s/LETTRE%c.HTM", folders[folder], *letter);
      if (ordinary_file(path))
        used += (size_t)snprintf(text + used, sizeof text - used,
                                 "<A HREF=\"%s\\LETTRE%c.HTM\"><B>%c </B></A>", folders[folder],
                                 *letter, *letter);
      else
        used += (size_t)snprintf(text + used, sizeof text - used, "%c ", *letter);
    }
    used += (size_t)snprintf(text + used, sizeof text - used, "\r\n");
  }
  used += (size_t)snprintf(text + used, sizeof text - used, "</BODY>\r\n</HTML>\r\n");
  const int page = open("site/INDEX.HTM", O_WRONLY | O_APPEND | O_CREAT, 0666);
  if (page < 0 || write(page, text, used) != (ssize_t)used)
    return 1;
  close(page);
  execve("SYLVANET.EXE", argv, environ);
  return 2;
}
