/*
 * Appends with plain system calls, giving 0 only when every step through the last sync succeeded.
 */
#include "floor_append.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static int sync_folder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0)
    close(fd);
  return synced ? 0 : -1;
}

int floor_append(const char* folder, const char* page, const char* text, size_t size) {
  char path[256];
  snprintf(path, sizeof path, "%s/%s", folder, page);
  int created = 0;
  int fd = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    /* The first open, without O_CREAT, tells whether the page is new; O_EXCL makes this one fail
       if another process created it in between. */
    fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = 1;
  }
  if (fd < 0)
    return -1;
  const int written = write(fd, text, size) == (ssize_t)size && fdatasync(fd) == 0;
  close(fd);
  return written && (!created || sync_folder(folder) == 0) ? 0 : -1;
}
