/*
 * Reports the version text the library itself was compiled with, whatever the caller's headers
 * say.
 */
#include "sylvanet/tools/version.hpp"

namespace sylvanet::tools {

std::string_view library_version() {
  return SYLVANET_TOOLS_VERSION;
}

}  // namespace sylvanet::tools
