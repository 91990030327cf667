// Fills a host folder with empty numbered files for the scripted benchmarks, far faster than a
// shell can: `fill_host_folder FOLDER PREFIX SUFFIX FIRST LAST` makes PREFIX000001SUFFIX ... in
// FOLDER (which exists), numbers FIRST to LAST.
#include <cstdio>
#include <cstdlib>

#include "benchmarks/host_folders.hpp"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: fill_host_folder FOLDER PREFIX SUFFIX FIRST LAST\n");
    return 2;
  }
  if (!benchmarks::fill_host_folder(argv[1], {argv[2], argv[3]}, std::atoi(argv[4]),
                                    std::atoi(argv[5]))) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
