#include "platform/dos/dos.hpp"

namespace platform::dos {

Dos::Dos(const Environment&) {}

}  // namespace platform::dos
