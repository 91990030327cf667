#pragma once
// Brings a date as someone wrote it to the date text dd/mm/yyyy, "??" or "????" for a part that
// is missing or not valid.
#include <string>

namespace tool_library {

// Always ten characters; never fails. A three-letter month name right after a one- or
// two-digit day is rewritten in the caller's text itself: "12 Jan 1850" becomes "12/01/ 1850".
std::string normalise_date(std::string& text);

}  // namespace tool_library
