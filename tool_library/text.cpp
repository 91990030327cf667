#include "tool_library/text.hpp"
