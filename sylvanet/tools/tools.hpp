#pragma once
// The tool library for new programs: one object that owns the emulated PC and its set-up, and
// opens the library's dialogs and runs its routines with UTF-8 texts and value answers. A
// cancel is an empty answer; a dialog that cannot be shown throws CannotShow. Every call comes
// from the thread that made the object (WrongThread otherwise).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sylvanet/tools/dates.hpp"
#include "sylvanet/tools/dialogs.hpp"
#include "sylvanet/tools/errors.hpp"
#include "sylvanet/tools/files.hpp"
#include "sylvanet/tools/program.hpp"
#include "sylvanet/tools/script.hpp"
#include "sylvanet/tools/setup.hpp"

namespace sylvanet::tools {

namespace detail {
struct MachineLoan;
struct State;
}  // namespace detail

class Tools {
 public:
  // Makes the PC as `setup` asks, resets the mouse driver, shows the pointer and readies the
  // window tables. Throws Error when the PC cannot be made as the settings ask.
  explicit Tools(const MachineSetup& setup = {});
  // Over a PC that its owner keeps and has readied; its errors reach the owner as they are.
  explicit Tools(const detail::MachineLoan& loan);
  // Gives the terminal back as it was found.
  ~Tools();
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;

  // --- Dialogs -----------------------------------------------------------------------------
  // The index of the button chosen (0 for the first); empty for Escape or the close box.
  // `message` lines are separated by "|".
  std::optional<std::size_t> alert(std::string_view message, const AlertOptions& options = {});
  // The text typed; empty for "Annuler", Escape or the close box.
  std::optional<std::string> input_box(std::string_view prompt,
                                       const InputBoxOptions& options = {});
  // The file chosen; empty when cancelled. The chooser's options ("Trié", "Long", "Tout") and
  // its search text are kept from one opening to the next. The current drive and directory are
  // the caller's again on return.
  std::optional<ChosenFile> choose_file(const FileChooserOptions& options = {});
  // The search text the chooser showed last, "C:\SITE\*.HTM" (empty before its first opening).
  std::string chooser_search_text() const;
  // Where a listing goes: the printer, or the file `file_path`; empty when cancelled.
  std::optional<OutputDevice> choose_output_device(std::string_view file_path,
                                                   std::string_view title = {});
  // "Pas de regrets ?": true when the user confirms the end of the program, which leaves the
  // screen cleared (no pointer, border 0, grey on black) for the caller to end.
  bool confirm_quit();
  // The Republican calendar converter, worked by the mouse: once the result shows, a key or a
  // click closes its windows. Until the terminal has sent a mouse report, a line says a mouse
  // is needed and Escape leaves: empty. Without a mouse driver it cannot be shown.
  std::optional<RepublicanConversion> republican_calendar();

  // --- Drives and directories --------------------------------------------------------------
  // Makes the drive of `drive`'s letter current ("D", "d:", empty: the current one) and
  // answers it as "D:". When the drive cannot be read, the disk error prompt asks in the
  // current window whether to try again; giving up answers empty, the drive as it was. With no
  // window to show the prompt in, that is CannotShow.
  std::optional<std::string> select_drive(std::string_view drive = {});
  // The drives present from C: on, in a row.
  int drive_count();
  // Changes directory a component at a time ("\" first: from the root), past the components DOS
  // refuses; answers the directory reached, without its drive ("\SITE\PATRO").
  std::string walk_directory_path(std::string_view path);
  // "C:".
  std::string current_drive();
  // "C:\SITE". RunTimeError ("Disk not ready") when the current drive cannot be read.
  std::string current_directory();
  // Free bytes on the drive of `path` ("D:..."; else the current drive), counted in 64 bits;
  // 0 for a drive that does not exist or cannot be read.
  std::uint64_t free_disk_space(std::string_view path = {});
  // The entry lines of the entries `pattern` ("C:\SITE\*.HTM") finds.
  Listing directory_listing(std::string_view pattern = "*.*", Listed listed = Listed::files);
  // The host file or folder a DOS path names; empty when there is none.
  std::optional<std::filesystem::path> host_path(std::string_view dos_path);

  // --- For tests -----------------------------------------------------------------------------
  // The 25 rows of the screen as UTF-8 text, 80 characters each.
  std::vector<std::string> screen_rows() const;
  // The steps a scripted set-up replays (std::logic_error for any other set-up).
  Script& script();

 private:
  detail::State& state() const;

  std::unique_ptr<detail::State> state_;
};

}  // namespace sylvanet::tools
