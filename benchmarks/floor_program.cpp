// The floor of the index updater's run: only what no port can skip, done straight on the host.
// The 81 letter page existence checks, one append to the index page of about the same text
// (synced, as the index updater syncs it), and the exec of SYLVANET.EXE. Run with the site's
// drive folder as the current folder.
//
// A check finds a page whatever the case of its host name, as DOS names ignore case: on a site
// holding "lettrem.htm", a floor that missed it would write another page. Like
// the index updater it remembers nothing from one check to the next, so a name not there under
// its own spelling costs a read of the folder.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "floor_append.h"

extern char** environ;

namespace {

bool ordinary_file(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool page_present(const std::string& folder, const std::string& name) {
  if (ordinary_file(folder + name))
    return true;
  DIR* listing = opendir(folder.c_str());
  if (!listing)
    return false;
  bool present = false;
  while (const dirent* entry = readdir(listing)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      present = ordinary_file(folder + entry->d_name);
      break;
    }
  }
  closedir(listing);
  return present;
}

}  // namespace

int main(int, char** argv) {
  static const char* const folders[] = {"site/PATRO/", "site/EPOUX/", "site/EPOUSES/"};
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  std::string text;
  for (const char* folder : folders) {
    for (const char* letter = letters; *letter; ++letter) {
      const std::string name = std::string("LETTRE") + *letter + ".HTM";
      text += page_present(folder, name) ? "<A HREF=\"" + std::string(folder).substr(5) + name +
                                               "\"><B>" + *letter + " </B></A>"
                                         : std::string(1, *letter) + " ";
    }
    text += "\r\n<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">heading</P>\r\n";
  }
  if (floor_append("site", "INDEX.HTM", text.data(), text.size()) != 0)
    return 1;
  execve("SYLVANET.EXE", argv, environ);
  return 2;
}
