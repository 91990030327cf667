#include "platform/dos/dos.hpp"

#include "platform/dos/drive.hpp"
#include "platform/dos/open_file.hpp"

namespace platform::dos {

Dos::Dos(const Environment&) {}

Dos::~Dos() = default;

}  // namespace platform::dos
