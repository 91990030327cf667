/*
 * Returns the address that the build sets through a macro.
 */
#include "index_updater/site.hpp"

namespace index_updater {

std::string_view download_page_address() {
  return DOWNLOAD_PAGE_ADDRESS;
}

}  // namespace index_updater
