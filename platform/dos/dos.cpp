/*
 * Answers DOS drive, directory, search and attribute calls from host folders. A path is parsed,
 * its drive chosen (the one named, else the current one), and its folders walked by DOS name, with
 * the drive's current directory put in front of a relative path. host_path builds on
 * resolve_folder and serves the attribute calls; find_first stops at resolve_folder, because its
 * last name may be a pattern. The current drive and the drives' current directories are the state
 * these calls share. Most failures come back as DosError values, but change_drive and
 * get_current_directory throw RuntimeError.
 */
#include "platform/dos/dos.hpp"

#include <algorithm>

#include "platform/dos/dos_path.hpp"
#include "platform/dos/dos_place.hpp"
#include "platform/dos/drive.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/find.hpp"
#include "platform/dos/folder_walk.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/open_file.hpp"
#include "platform/errors.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

// The host folder `host` as a path from `root`, when it is `root` or lies below it, by their
// names alone.
std::optional<std::filesystem::path> path_within(const std::filesystem::path& host,
                                                 const std::filesystem::path& root) {
  // With root /srv/c, the host folder /srv/c/GAMES gives GAMES, /srv/c itself gives a single dot,
  // and /srv/d gives ../d, which is refused. An empty result means no relative path exists, as
  // between an absolute and a relative one.
  auto relative = host.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..")
    return std::nullopt;
  return relative;
}

// The DOS names of the host folder `host` on a drive whose folder is `root` (both without
// links), when it lies there and DOS can name every folder on the way.
std::optional<std::vector<std::string>> names_of(const Drive& drive,
                                                 const std::filesystem::path& root,
                                                 const std::filesystem::path& host) {
  const auto relative = path_within(host, root);
  if (!relative)
    return std::nullopt;
  DriveFolders& folders = drive.folders();
  auto folder = folders.root();
  std::vector<std::string> names;
  for (const auto& part : *relative) {
    // The step at the end of a round may find no folder; that is caught here before the next name
    // is asked for, and after the loop for the last one.
    if (!folder)
      return std::nullopt;
    if (part == ".")
      continue;
    auto name = folders.dos_name_of(*folder, part.native());
    if (!name)
      return std::nullopt;
    folder = folders.step(*folder, *name);
    names.push_back(std::move(*name));
  }
  if (!folder || directory_text(names).size() > max_directory_length)
    return std::nullopt;
  return names;
}

// The drive's folder without links, for comparing with the host folder `here` (which has none):
// a folder that already holds `here` as written has none either, and the host is not asked.
std::optional<std::filesystem::path> unlinked_folder(const Drive& drive,
                                                     const std::filesystem::path& here) {
  const auto& folder = drive.folder();
  if (!folder.empty() && path_within(here, folder))
    return folder;
  if (!drive.ready())
    return std::nullopt;
  std::error_code failed;
  auto root = std::filesystem::canonical(folder, failed);
  if (failed)
    return std::nullopt;
  return root;
}

}  // namespace

Dos::Dos(const Environment& environment) : drives_(drives_from_environment(environment)) {
  // The default drive is preferred, then the lowest letter that exists. With no drive at all the
  // default stays current although it does not exist, so later calls must test drive_exists before
  // using drives_.
  current_drive_ = drive_exists(default_drive) ? default_drive : -1;
  for (int drive = 0; current_drive_ < 0 && drive < drive_letters; ++drive)
    if (drive_exists(drive))
      current_drive_ = drive;
  if (current_drive_ < 0)
    current_drive_ = default_drive;

  // The DOS current directory starts where the host's current folder lies, on the drive whose
  // folder holds it most closely. The host names its current folder without links.
  std::error_code failed;
  const auto here = std::filesystem::current_path(failed);
  if (failed)
    return;
  int best = -1;
  std::size_t best_depth = 0;
  std::vector<std::string> best_names;
  for (int drive = 0; drive < drive_letters; ++drive) {
    if (!drive_exists(drive))
      continue;
    const auto root = unlinked_folder(*drives_[drive], here);
    if (!root)
      continue;
    auto names = names_of(*drives_[drive], *root, here);
    // The longest root path wins: with drives on /home/dos and /home/dos/work, a start in
    // /home/dos/work/a picks the second. Equal lengths keep the lower letter.
    if (!names || (best >= 0 && root->native().size() <= best_depth))
      continue;
    best = drive;
    best_depth = root->native().size();
    best_names = std::move(*names);
  }
  if (best < 0)
    return;
  current_drive_ = best;
  drives_[best]->set_current_directory(std::move(best_names));
}

Dos::~Dos() = default;

// --- Drives and directories ---

bool Dos::drive_exists(int drive) const {
  return drive >= 0 && drive < drive_letters && drives_[drive] != nullptr;
}

bool Dos::drive_ready(int drive) const {
  return drive_exists(drive) && drives_[drive]->ready();
}

int Dos::select_disk(int drive) {
  if (drive_exists(drive))
    current_drive_ = drive;
  return drive_letters;
}

void Dos::change_drive(char letter) {
  letter = upper_case(letter);
  const int drive = letter - 'A';
  // The run-time checks that select disk took: a letter DOS does not know leaves the drive
  // as it was, and the statement fails.
  if (letter < 'A' || letter > 'Z' || !drive_exists(drive))
    throw RuntimeError(ErrorKind::illegal_function_call);
  select_disk(drive);
}

std::vector<std::string> Dos::walked_names(const Drive& drive, const DosPath& path) const {
  std::vector<std::string> names;
  // A path not from the root continues from the current directory of the drive it names: GAMES,
  // while that drive stands in DOS, gives DOS, GAMES.
  if (!path.from_root)
    names = drive.current_directory();
  names.insert(names.end(), path.names.begin(), path.names.end());
  return names;
}

DosError Dos::change_directory(std::string_view path) {
  auto parsed = parse_dos_path(path);
  if (!parsed)
    return DosError::path_not_found;
  const int drive = parsed->drive.value_or(current_drive_);
  if (!drive_exists(drive))
    return DosError::invalid_drive;
  // An empty last name adds no folder and is dropped: a path that is just the root then selects
  // the root, while one with neither root nor names is refused.
  if (!parsed->names.empty() && parsed->names.back().empty())
    parsed->names.pop_back();
  if (parsed->names.empty() && !parsed->from_root)
    return DosError::path_not_found;
  Drive& target = *drives_[drive];
  // Nothing is stored until the walk and the length check have passed, so a refused path leaves
  // the old directory in force. The names kept are those the walk returns, not the typed ones.
  const auto folder = walk_folders(target.folders(), walked_names(target, *parsed));
  if (!folder)
    return folder.error();
  if (directory_text(folder->dos).size() > max_directory_length)
    return DosError::path_not_found;
  target.set_current_directory(folder->dos);
  return DosError::none;
}

std::string Dos::get_current_directory(int drive) const {
  // Drive numbers count from 1 here, with 0 for the current drive: 3 becomes index 2 and the
  // answer starts with C:.
  const int index = drive == 0 ? current_drive_ : drive - 1;
  if (!drive_exists(index))
    throw RuntimeError(ErrorKind::illegal_function_call);
  if (!drive_ready(index))
    throw RuntimeError(ErrorKind::disk_not_ready);
  return std::string(1, static_cast<char>('A' + index)) + ":" +
         directory_text(drives_[index]->current_directory());
}

std::optional<std::string> Dos::current_host_folder() const {
  if (!drive_exists(current_drive_))
    return std::nullopt;
  const Drive& drive = *drives_[current_drive_];
  const auto folder = walk_folders(drive.folders(), drive.current_directory());
  if (!folder)
    return std::nullopt;
  return folder->host;
}

void Dos::let_go_of_folders() {
  for (const auto& drive : drives_)
    if (drive)
      drive->folders().let_go();
}

void Dos::get_free_disk_space(FreeSpaceRegisters& registers) const {
  // The low byte of dx picks the drive, so 0x0203 asks for number 3, index 2. An unknown drive
  // changes ax alone; for a known one all the registers are replaced, even when it is not ready.
  const int requested = registers.dx & 0xFF;
  const int drive = requested == 0 ? current_drive_ : requested - 1;
  if (!drive_exists(drive)) {
    registers.ax = invalid_drive_answer;
    return;
  }
  registers =
      drive_ready(drive) ? host_free_space(drives_[drive]->folder()) : free_space_factors(0, 0);
}

// --- Paths ---

DosResult<DosPlace> Dos::resolve_folder(std::string_view path) const {
  auto parsed = parse_dos_path(path);
  if (!parsed)
    return DosError::path_not_found;
  const int drive = parsed->drive.value_or(current_drive_);
  if (!drive_exists(drive))
    return DosError::invalid_drive;
  // The last name is split off unwalked, because it may be empty, a file or a pattern. For
  // GAMES\SAVE\*.DAT the walk covers GAMES and SAVE, and *.DAT is handed back.
  std::string name = std::move(parsed->names.back());
  parsed->names.pop_back();
  const Drive& on = *drives_[drive];
  // A path from the root walks its own names, with nothing to copy first.
  auto folder = parsed->from_root ? walk_folders(on.folders(), parsed->names)
                                  : walk_folders(on.folders(), walked_names(on, *parsed));
  if (!folder)
    return folder.error();
  return DosPlace{drive, std::move(*folder), std::move(name)};
}

DosResult<HostLocation> Dos::host_path(std::string_view path) const {
  const auto place = resolve_folder(path);
  if (!place)
    return place.error();
  const std::string& name = place->name;
  const Drive& drive = *drives_[place->drive];
  const DriveRoot& root = drive.folders().drive_root();
  if (name.empty())
    return HostLocation{place->folder.host, root};
  // Dot names are not looked up as entries but walked as one more step: GAMES\SAVE\.. walks GAMES,
  // SAVE and .. and yields the folder where that ends.
  if (name == "." || name == "..") {
    auto names = place->folder.dos;
    names.push_back(name);
    const auto folder = walk_folders(drive.folders(), names);
    if (!folder)
      return folder.error();
    return HostLocation{folder->host, root};
  }
  if (has_wildcards(name))
    return DosError::file_not_found;
  const auto found = drive.folders().look_up(place->folder, name).entry;
  if (!found)
    return DosError::file_not_found;
  return HostLocation{host_entry_path(place->folder.host, found->host_name), root};
}

// --- Directory search ---

DosError Dos::find_first(std::string_view pattern, std::uint8_t attribute_mask, FindData& data) {
  // Clearing comes first, so that a failed search leaves no state of an earlier one for find_next
  // to continue.
  data = FindData{};
  const auto place = resolve_folder(pattern);
  if (!place)
    return place.error();
  if (place->name.empty())
    return DosError::no_more_files;
  return find_first_in(*drives_[place->drive], place->folder, place->name, attribute_mask, data);
}

DosError Dos::find_next(FindData& data) {
  return find_next_in(data);
}

// --- Attributes ---

DosResult<std::uint8_t> Dos::get_file_attributes(std::string_view path) const {
  const auto found = host_path(path);
  if (!found)
    return found.error();
  // The name was found, but the host's status call can still fail, which is reported as a missing
  // file.
  const auto bits = read_dos_attributes(found->path);
  if (!bits)
    return DosError::file_not_found;
  return *bits;
}

DosError Dos::set_file_attributes(std::string_view path, std::uint8_t attributes) {
  const auto found = host_path(path);
  if (!found)
    return found.error();
  // Whatever made the host refuse, the caller gets access_denied.
  return write_dos_attributes(found->path, attributes) ? DosError::none : DosError::access_denied;
}

}  // namespace platform::dos
