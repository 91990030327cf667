/* The floors' append to the index page, made durable as the index updater makes its own: the
 * data synced before the close, and the folder too when the append created the page. */
#ifndef BENCHMARKS_FLOOR_APPEND_H
#define BENCHMARKS_FLOOR_APPEND_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Appends the `size` bytes of `text` to `page`, a file of `folder` (paths from the current
 * folder); 0 when all of it is on the disk. */
int floor_append(const char* folder, const char* page, const char* text, size_t size);

#ifdef __cplusplus
}
#endif

#endif
