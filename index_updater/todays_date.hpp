#pragma once
// Today's date for the pages of a genealogical site.
#include <string>

#include "platform/clock.hpp"

namespace index_updater {

// The system date as dd/mm/yyyy, e.g. 05/11/1999 for the fifth of November 1999.
std::string todays_date(platform::Clock& clock);

}  // namespace index_updater
