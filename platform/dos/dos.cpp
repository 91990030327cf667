#include "platform/dos/dos.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/append_file.hpp"
#include "platform/dos/descriptor.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/drive.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/find.hpp"
#include "platform/dos/folder_index.hpp"
#include "platform/dos/folder_stream.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/input_file.hpp"
#include "platform/dos/short_names.hpp"
#include "platform/errors.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

// How the run-time reports a path that DOS would not resolve.
ErrorKind run_time_kind(DosError error) {
  return error == DosError::drive_not_ready ? ErrorKind::disk_not_ready : ErrorKind::path_not_found;
}

// The place of the host folder `host` on a drive whose folder is `root` (both canonical), when
// it lies there.
std::optional<DirectoryPlace> place_of(const Drive& drive, const std::filesystem::path& root,
                                       const std::filesystem::path& host) {
  const auto relative = host.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..")
    return std::nullopt;
  DirectoryPlace place = drive.root();
  for (const auto& part : relative) {
    if (part == ".")
      continue;
    FolderStream folder(open_in_drive(place.root, place.host, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.is_open())
      return std::nullopt;
    place.dos.push_back(FolderShortNames(folder.fd()).of(part.string()));
    place.host = host_entry_path(place.host, part.native());
  }
  if (directory_text(place).size() > max_directory_length)
    return std::nullopt;
  return place;
}

}  // namespace

struct Dos::Place {
  int drive = 0;
  DirectoryPlace folder;
  std::string name;  // the path's last name, possibly empty or with wildcards
  // The folder held open by the kept walk that found it as it was, if one did.
  std::shared_ptr<const Descriptor> reached;
};

Dos::Dos(const Environment& environment)
    : drives_(drives_from_environment(environment)),
      folder_indexes_(std::make_unique<FolderIndexes>()) {
  current_drive_ = drive_exists(default_drive) ? default_drive : -1;
  for (int drive = 0; current_drive_ < 0 && drive < drive_letters; ++drive)
    if (drive_exists(drive))
      current_drive_ = drive;
  if (current_drive_ < 0)
    current_drive_ = default_drive;

  // The DOS current directory starts where the host's current folder lies, on the drive whose
  // folder holds it most closely.
  std::error_code failed;
  const auto here = std::filesystem::canonical(std::filesystem::current_path(failed), failed);
  if (failed)
    return;
  int best = -1;
  std::size_t best_depth = 0;
  std::optional<DirectoryPlace> best_place;
  for (int drive = 0; drive < drive_letters; ++drive) {
    if (!drive_ready(drive))
      continue;
    const auto root = std::filesystem::canonical(drives_[drive]->folder(), failed);
    if (failed)
      continue;
    auto place = place_of(*drives_[drive], root, here);
    if (!place || (best >= 0 && root.native().size() <= best_depth))
      continue;
    best = drive;
    best_depth = root.native().size();
    best_place = std::move(place);
  }
  if (best < 0)
    return;
  current_drive_ = best;
  drives_[best]->set_current_directory(std::move(*best_place));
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

DosError Dos::change_directory(std::string_view path) {
  const auto parsed = parse_dos_path(path);
  if (!parsed)
    return DosError::path_not_found;
  const int drive = parsed->drive.value_or(current_drive_);
  if (!drive_exists(drive))
    return DosError::invalid_drive;
  if (!drive_ready(drive))
    return DosError::drive_not_ready;
  std::vector<std::string> names = parsed->names;
  if (!names.empty() && names.back().empty())
    names.pop_back();
  if (names.empty() && !parsed->from_root)
    return DosError::path_not_found;
  Drive& target = *drives_[drive];
  DosError error = DosError::none;
  auto place = walk_directories(parsed->from_root ? target.root() : target.current_directory(),
                                names, error, folder_indexes_.get());
  if (!place)
    return error;
  if (directory_text(*place).size() > max_directory_length)
    return DosError::path_not_found;
  target.set_current_directory(std::move(*place));
  return DosError::none;
}

std::string Dos::get_current_directory(int drive) const {
  const int index = drive == 0 ? current_drive_ : drive - 1;
  if (!drive_exists(index))
    throw RuntimeError(ErrorKind::illegal_function_call);
  if (!drive_ready(index))
    throw RuntimeError(ErrorKind::disk_not_ready);
  return std::string(1, static_cast<char>('A' + index)) + ":" +
         directory_text(drives_[index]->current_directory());
}

void Dos::get_free_disk_space(FreeSpaceRegisters& registers) const {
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

std::optional<Dos::Place> Dos::resolve_folder(std::string_view path, DosError& error) const {
  const auto parsed = parse_dos_path(path);
  if (!parsed) {
    error = DosError::path_not_found;
    return std::nullopt;
  }
  Place place;
  place.drive = parsed->drive.value_or(current_drive_);
  if (!drive_exists(place.drive)) {
    error = DosError::invalid_drive;
    return std::nullopt;
  }
  const Drive& drive = *drives_[place.drive];
  const std::span<const std::string> names = parsed->names;
  const auto directories = names.first(names.size() - 1);
  const DirectoryPlace start = parsed->from_root ? drive.root() : drive.current_directory();
  const auto walk = [&](const BeforeLookup& before_lookup) {
    return walk_directories(start, directories, error, folder_indexes_.get(), before_lookup);
  };
  // A walk from the root by plain names (the site folder of each letter page probe) may be kept.
  const bool keepable = parsed->from_root && !directories.empty() &&
                        std::none_of(directories.begin(), directories.end(),
                                     [](const auto& name) { return name == "." || name == ".."; });
  std::optional<DirectoryPlace> folder;
  if (!drive.folder().empty())
    folder = keepable ? folder_indexes_->walk(start, directories, walk, &place.reached) : walk({});
  // A drive with no folder has nothing to walk. A folder the walk found below the root shows
  // the drive ready, which saves each letter page probe a stat; other paths ask the drive.
  const bool shown_ready = folder && parsed->from_root && !folder->dos.empty();
  if (!shown_ready && !drive.ready()) {
    error = DosError::drive_not_ready;
    return std::nullopt;
  }
  if (!folder)
    return std::nullopt;
  place.folder = std::move(*folder);
  place.name = names.back();
  return place;
}

HostLookup Dos::host_path(std::string_view path) const {
  DosError error = DosError::none;
  auto place = resolve_folder(path, error);
  if (!place)
    return {error, {}, {}};
  const std::string& name = place->name;
  const DriveRoot& root = place->folder.root;
  if (name.empty())
    return {DosError::none, place->folder.host, root};
  if (name == "." || name == "..") {
    const std::string names[] = {name};
    auto folder = walk_directories(place->folder, names, error, folder_indexes_.get());
    return {error, folder ? folder->host : std::string(), root};
  }
  const auto host_name = has_wildcards(name)
                             ? std::nullopt
                             : find_host_name(place->folder, name, folder_indexes_.get());
  if (!host_name)
    return {DosError::file_not_found, {}, root};
  return {DosError::none, host_entry_path(place->folder.host, *host_name), root};
}

// --- Directory search ---

DosError Dos::find_first(std::string_view pattern, std::uint8_t attribute_mask, FindData& data) {
  data = FindData{};
  DosError error = DosError::none;
  const auto place = resolve_folder(pattern, error);
  if (!place)
    return error;
  if (place->name.empty())
    return DosError::no_more_files;
  // The walk just found the folder as it was: the lookup in it asks it no more by its path.
  const FolderIndexes::Vouched vouched(*folder_indexes_, place->folder.host, place->reached);
  return find_first_in(*drives_[place->drive], place->folder, place->name, attribute_mask, data,
                       *folder_indexes_);
}

DosError Dos::find_next(FindData& data) {
  return find_next_in(data);
}

// --- Attributes ---

DosError Dos::get_file_attributes(std::string_view path, std::uint8_t& attributes) const {
  const auto found = host_path(path);
  if (found.error != DosError::none)
    return found.error;
  const auto bits = read_dos_attributes(found.path);
  if (!bits)
    return DosError::file_not_found;
  attributes = *bits;
  return DosError::none;
}

DosError Dos::set_file_attributes(std::string_view path, std::uint8_t attributes) {
  const auto found = host_path(path);
  if (found.error != DosError::none)
    return found.error;
  return write_dos_attributes(found.path, attributes) ? DosError::none : DosError::access_denied;
}

// --- Files ---

namespace {
std::string joined(const std::vector<std::string>& names, char separator) {
  std::string text;
  for (const auto& name : names) (text += separator) += name;
  return text;
}
}  // namespace

std::string Dos::file_description(std::string_view path) const {
  const auto parsed = parse_dos_path(path);
  const int drive = parsed ? parsed->drive.value_or(current_drive_) : current_drive_;
  if (!parsed || !drive_exists(drive))
    return std::string(path);
  const std::string letter = std::string(1, static_cast<char>('A' + drive)) + ':';
  DosError error = DosError::none;
  if (const auto place = resolve_folder(path, error)) {
    std::vector<std::string> names = place->folder.dos;
    names.push_back(place->name);
    const auto host_name = find_host_name(place->folder, place->name);
    return letter + joined(names, '\\') + " (" +
           host_entry_path(place->folder.host, host_name.value_or(place->name)) + ")";
  }
  const Drive& on = *drives_[static_cast<std::size_t>(drive)];
  const DirectoryPlace start = parsed->from_root ? on.root() : on.current_directory();
  std::vector<std::string> names = start.dos;
  names.insert(names.end(), parsed->names.begin(), parsed->names.end());
  return letter + joined(names, '\\') + " (" + start.host + joined(parsed->names, '/') + ")";
}

FileHandle Dos::open_for_append(std::string_view path) {
  return naming_file([&] { return open_append_file(path); },
                     [&] { return file_description(path); });
}

FileHandle Dos::open_for_input(std::string_view path) {
  return naming_file([&] { return open_input_file(path); }, [&] { return file_description(path); });
}

FileHandle Dos::open_append_file(std::string_view path) {
  if (open_file_count() >= max_open_files)
    throw RuntimeError(ErrorKind::too_many_files);
  DosError error = DosError::none;
  const auto place = resolve_folder(path, error);
  if (!place)
    throw RuntimeError(run_time_kind(error));
  const std::string& name = place->name;
  if (name == "." || name == "..")
    throw RuntimeError(ErrorKind::path_file_access_error);
  if (name.empty() || has_wildcards(name))
    throw RuntimeError(ErrorKind::bad_file_name);
  const auto found = look_up_short_name(place->folder, name, folder_indexes_.get());
  // A new file takes its DOS name on the host.
  const auto host = host_entry_path(place->folder.host, found.entry ? found.entry->name : name);
  if (const auto status =
          found.entry ? followed_status(place->folder, *found.entry) : std::nullopt) {
    // The read-only attribute is the owner's write permission, which a process running as
    // root would otherwise write through; DOS refuses, and so do we.
    if (S_ISDIR(status->st_mode) || !(status->st_mode & S_IWUSR))
      throw RuntimeError(ErrorKind::path_file_access_error);
  }
  return add_file(std::make_unique<AppendFile>(place->folder.root, host, host_file_calls_), path);
}

FileHandle Dos::open_input_file(std::string_view path) {
  if (open_file_count() >= max_open_files)
    throw RuntimeError(ErrorKind::too_many_files);
  const auto found = host_path(path);
  if (found.error == DosError::file_not_found)
    throw RuntimeError(ErrorKind::file_not_found);
  if (found.error != DosError::none)
    throw RuntimeError(run_time_kind(found.error));
  const auto status = status_in_drive(found.root, found.path.native(), true);
  if (!status)
    throw RuntimeError(ErrorKind::file_not_found);
  if (S_ISDIR(status->st_mode))
    throw RuntimeError(ErrorKind::path_file_access_error);
  return add_file(std::make_unique<InputFile>(found.root, found.path), path);
}

FileHandle Dos::add_file(std::unique_ptr<OpenFile> file, std::string_view path) {
  FileHandle handle = first_file_handle;
  while (files_.count(handle)) ++handle;
  files_.emplace(handle, OpenedFile{std::move(file), file_description(path)});
  return handle;
}

Dos::OpenedFile& Dos::file(FileHandle handle) {
  const auto found = files_.find(handle);
  if (found == files_.end())
    throw RuntimeError(ErrorKind::bad_file_number);
  return found->second;
}

void Dos::write(FileHandle handle, std::string_view bytes) {
  OpenedFile& opened = file(handle);
  naming_file([&] { opened.file->write(bytes); }, [&] { return opened.description; });
}

std::string Dos::read(FileHandle handle, std::size_t count) {
  OpenedFile& opened = file(handle);
  return naming_file([&] { return opened.file->read(count); }, [&] { return opened.description; });
}

void Dos::close(FileHandle handle) {
  file(handle);
  // Out of the table first: the handle is free even when the close reports a full disk.
  const OpenedFile closing = std::move(files_.extract(handle).mapped());
  naming_file([&] { closing.file->close(); }, [&] { return closing.description; });
}

void Dos::close_all_files() {
  std::optional<RuntimeError> failure;
  while (!files_.empty()) {
    const OpenedFile closing = std::move(files_.extract(files_.begin()).mapped());
    // Every file is closed before the first failure is reported.
    try {
      naming_file([&] { closing.file->close(); }, [&] { return closing.description; });
    } catch (const RuntimeError& error) {
      if (!failure)
        failure = error;
    }
  }
  if (failure)
    throw *failure;
}

}  // namespace platform::dos
