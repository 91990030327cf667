#pragma once
// What the file chooser and the directory services answer: a chosen file with its host path, a
// directory listing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sylvanet::tools {

// DOS attributes of a file.
struct Attributes {
  bool read_only = false;
  bool hidden = false;
  bool system = false;
  bool archive = false;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

// A file's DOS time stamp: years 1980 to 2107, seconds in steps of two.
struct FileTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const FileTime&, const FileTime&) = default;
};

struct ChosenFile {
  std::string dos_path{};             // "C:\SITE\INDEX.HTM", as DOS names it (8.3, upper case)
  std::filesystem::path host_path{};  // the host file that DOS path stands for
  std::string name{};                 // "INDEX"
  std::string extension{};            // "HTM"; empty when the name has none
  std::int64_t size = 0;              // bytes; DOS says at most 2,147,483,647
  FileTime modified{};
  Attributes attributes{};
  std::string entry_line{};  // the chooser's own answer: the directory and the entry line
};

// Which entries a directory listing keeps, as DOS's attribute masks pick them.
enum class Listed {
  files = 0,              // ordinary files (DOS leaves hidden and system ones out)
  hidden = 2,             // hidden files
  system = 4,             // system files
  hidden_and_system = 6,  // files both hidden and system
  volume_label = 8,       // the drive's label
  directories = 16,       // sub-directories, ".." included
};

struct Listing {
  // The 40-character entry lines ("README  .TXT     1234  12/03/99 10:22 .A"), at most 512.
  std::vector<std::string> lines{};
  std::int64_t total_bytes = 0;  // the files' sizes added up (not for labels and directories)
};

}  // namespace sylvanet::tools
