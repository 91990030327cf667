/* What the C floors of the index updater's run share: the run around the letter page checks
 * (the index sections appended to the index page, the exec of SYLVANET.EXE), which each floor
 * program completes with its own way of finding the pages. */
#ifndef BENCHMARKS_C_FLOOR_H
#define BENCHMARKS_C_FLOOR_H

enum { letter_count = 27 };
/* The letter of each page, LETTREA.HTM to LETTRE0.HTM. */
extern const char page_letters[letter_count + 1];

/* Sets present[k] to 1 when the page of page_letters[k] is an ordinary file in `folder` (a path
 * from the drive's folder: "site/PATRO"); leaves the others as they are. */
void find_letter_pages(const char* folder, int present[letter_count]);

#endif
