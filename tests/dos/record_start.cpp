// Stands in for the main program in the hand-back tests: records what it was started with.
// Run through a script ("#!" and this program), it gets the script's path first, then the
// arguments; it writes them, the environment and its current folder, each entry ending with a
// NUL, to the files RECORD_FILE.args, .environment and .folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  const char* record = std::getenv("RECORD_FILE");
  if (!record)
    return 2;
  std::ofstream args(std::string(record) + ".args", std::ios::binary);
  for (int i = 1; i < argc; ++i) args << argv[i] << '\0';
  std::ofstream environment(std::string(record) + ".environment", std::ios::binary);
  for (char** entry = environ; *entry; ++entry) environment << *entry << '\0';
  std::ofstream folder(std::string(record) + ".folder", std::ios::binary);
  folder << std::filesystem::current_path().string() << '\0';
  return 0;
}
