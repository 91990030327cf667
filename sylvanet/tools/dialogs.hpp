#pragma once
// What the dialogs are asked with and answer.
#include <optional>
#include <string>
#include <vector>

namespace sylvanet::tools {

// A rectangle of screen cells, 1-based and inclusive: rows 1 to 25, columns 1 to 80.
struct Corners {
  int top_row = 0;
  int left_column = 0;
  int bottom_row = 0;
  int right_column = 0;
  friend bool operator==(const Corners&, const Corners&) = default;
};

enum class Alignment { left, right, centred };

struct AlertOptions {
  // Up to three push buttons, the focus on the first; none gives a single "OK".
  std::vector<std::string> buttons{};
  std::string title{};
  Alignment alignment = Alignment::centred;
  // The window's interior; without them the box is sized to its message, buttons and title
  // and centred on the screen.
  std::optional<Corners> corners{};
};

struct InputBoxOptions {
  std::string text{};  // what the field first holds
  std::string title{};
  int max_length = 64;  // 1 to 255
};

struct FileChooserOptions {
  // What the chooser's edit field first shows: a mask ("*.GED"), a directory and a mask, a
  // drive; "": every file of the current directory. Nullopt: the search text the last opening
  // left, so a program's chooser comes back where the user left it.
  std::optional<std::string> search_text{};
  std::string title = "Choix d'un fichier";
};

enum class LineEnding { carriage_return_line_feed, carriage_return };

struct OutputDevice {
  bool printer = false;
  std::string device{};  // "LPT1:" for the printer, else the file path asked with
  LineEnding line_ending = LineEnding::carriage_return_line_feed;
  friend bool operator==(const OutputDevice&, const OutputDevice&) = default;
};

}  // namespace sylvanet::tools
