// The run-time's file statements over the handle table: OPEN ... FOR APPEND / FOR INPUT,
// PRINT #, CLOSE. Each failure is a RuntimeError naming the file.
#include <sys/stat.h>

#include "platform/dos/append_file.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/dos_place.hpp"
#include "platform/dos/drive.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/folder_walk.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/dos/input_file.hpp"
#include "platform/errors.hpp"

namespace platform::dos {

namespace {

// How the run-time reports a path that DOS would not resolve.
ErrorKind run_time_kind(DosError error) {
  return error == DosError::drive_not_ready ? ErrorKind::disk_not_ready : ErrorKind::path_not_found;
}

std::string joined(const std::vector<std::string>& names, char separator) {
  std::string text;
  for (const auto& name : names) (text += separator) += name;
  return text;
}

std::string drive_text(int drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ':';
}

// The description of entry `host_name` of the folder a path led to, its last name `name`.
std::string entry_description(int drive, const OpenFolder& folder, const std::string& name,
                              std::string_view host_name) {
  std::vector<std::string> names = folder.dos;
  names.push_back(name);
  return drive_text(drive) + joined(names, '\\') + " (" + host_entry_path(folder.host, host_name) +
         ")";
}
}  // namespace

std::string Dos::file_description(std::string_view path) const {
  const auto parsed = parse_dos_path(path);
  const int drive = parsed ? parsed->drive.value_or(current_drive_) : current_drive_;
  if (!parsed || !drive_exists(drive))
    return std::string(path);
  const Drive& on = *drives_[static_cast<std::size_t>(drive)];
  if (const auto place = resolve_folder(path)) {
    const auto found = place->name.empty() || has_wildcards(place->name)
                           ? std::nullopt
                           : on.folders().look_up(place->folder, place->name).entry;
    return entry_description(drive, place->folder, place->name,
                             found ? found->host_name : place->name);
  }
  // Where the folders do not lead, the path is mapped as written.
  const std::vector<std::string>& start =
      parsed->from_root ? std::vector<std::string>() : on.current_directory();
  const std::vector<std::string> names = walked_names(on, *parsed);
  std::string host = on.folder().native();
  if (!start.empty()) {
    const auto here = walk_folders(on.folders(), start);
    host = here ? here->host : host + joined(start, '/');
  }
  return drive_text(drive) + joined(names, '\\') + " (" + host + joined(parsed->names, '/') + ")";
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
  const auto place = resolve_folder(path);
  if (!place)
    throw RuntimeError(run_time_kind(place.error()));
  const std::string& name = place->name;
  if (name == "." || name == "..")
    throw RuntimeError(ErrorKind::path_file_access_error);
  if (name.empty() || has_wildcards(name))
    throw RuntimeError(ErrorKind::bad_file_name);
  const Drive& on = *drives_[static_cast<std::size_t>(place->drive)];
  const auto found = on.folders().look_up(place->folder, name).entry;
  // A new file takes its DOS name on the host.
  const std::string& host_name = found ? found->host_name : name;
  const auto host = host_entry_path(place->folder.host, host_name);
  if (found) {
    // The read-only attribute is the owner's write permission, which a process running as
    // root would otherwise write through; DOS refuses, and so do we.
    if (S_ISDIR(found->status.st_mode) || !(found->status.st_mode & S_IWUSR))
      throw RuntimeError(ErrorKind::path_file_access_error);
  }
  auto file = std::make_unique<AppendFile>(on.folders().drive_root(), host, host_file_calls_);
  appended_.insert(file->identity());
  return add_file(std::move(file), entry_description(place->drive, place->folder, name, host_name));
}

FileHandle Dos::open_input_file(std::string_view path) {
  if (open_file_count() >= max_open_files)
    throw RuntimeError(ErrorKind::too_many_files);
  const auto found = host_path(path);
  if (found.error() == DosError::file_not_found)
    throw RuntimeError(ErrorKind::file_not_found);
  if (!found)
    throw RuntimeError(run_time_kind(found.error()));
  const auto status = status_in_drive(found->root, found->path.native(), true);
  if (!status)
    throw RuntimeError(ErrorKind::file_not_found);
  if (S_ISDIR(status->st_mode))
    throw RuntimeError(ErrorKind::path_file_access_error);
  return add_file(std::make_unique<InputFile>(found->root, found->path), file_description(path));
}

FileHandle Dos::add_file(std::unique_ptr<OpenFile> file, std::string description) {
  FileHandle handle = first_file_handle;
  while (files_.count(handle)) ++handle;
  files_.emplace(handle, OpenedFile{std::move(file), std::move(description)});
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
