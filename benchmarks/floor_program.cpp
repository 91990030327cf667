// The floor of the index updater's run: only what no port can skip, done straight on the host.
// The 81 letter page existence checks, one append to the index page of about the same text,
// and the exec of SYLVANET.EXE. Run with the site's drive folder as the current folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

extern char** environ;

int main(int, char** argv) {
  static const char* const folders[] = {"site/PATRO/", "site/EPOUX/", "site/EPOUSES/"};
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  std::string text;
  for (const char* folder : folders) {
    for (const char* letter = letters; *letter; ++letter) {
      const std::string path = std::string(folder) + "LETTRE" + *letter + ".HTM";
      struct stat status;
      const bool present = stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
      text += present ? "<A HREF=\"" + path.substr(5) + "\"><B>" + *letter + " </B></A>"
                      : std::string(1, *letter) + " ";
    }
    text += "\r\n<B><FONT SIZE=5 COLOR=\"#000020\"><P ALIGN=\"LEFT\">heading</P>\r\n";
  }
  const int page = open("site/INDEX.HTM", O_WRONLY | O_APPEND | O_CREAT, 0666);
  if (page < 0 || write(page, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    return 1;
  close(page);
  execve("SYLVANET.EXE", argv, environ);
  return 2;
}
