#include "tests/e2e/example_copy.hpp"

#include <sys/xattr.h>

#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {
// Hidden and archive, as the script sets it.
constexpr std::string_view hidden_page_attribute = "0x22";

// The build's program and example, or those an installed package put in place, named by the
// variable of the same name (scripts/check-install.sh runs these tests on a package).
fs::path built_or_installed(const char* variable, const char* built) {
  const char* installed = std::getenv(variable);
  return installed && *installed ? installed : built;
}
}  // namespace

fs::path index_updater_program() {
  return built_or_installed("INDEX_UPDATER_PROGRAM", INDEX_UPDATER_PROGRAM);
}

ExampleCopy::ExampleCopy() {
  fs::copy(built_or_installed("EXAMPLE_FOLDER", EXAMPLE_FOLDER), root(),
           fs::copy_options::recursive);
  fs::remove(root() / ".gitattributes");
  const auto hidden = root() / "site" / "PATRO" / "LETTRED.HTM";
  if (setxattr(hidden.c_str(), "user.DOSATTRIB", hidden_page_attribute.data(),
               hidden_page_attribute.size(), 0) != 0)
    throw std::runtime_error("cannot mark " + hidden.string() + " hidden");
}

test_support::ProcessResult ExampleCopy::run(const std::vector<std::string>& arguments,
                                             std::vector<std::string> environment) const {
  environment.insert(environment.begin(), "DOS_DRIVE_C=" + root().string());
  return test_support::run_process(index_updater_program(), arguments, environment, root());
}

}  // namespace e2e
