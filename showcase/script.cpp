#include "showcase/script.hpp"

#include "sylvanet/tools/script.hpp"
#include "tool_library/face/state.hpp"

namespace showcase {

void read_script(std::string_view text, platform::ScriptedInput& input, platform::FakeClock& clock,
                 const Shoot& shoot) {
  sylvanet::tools::detail::ScriptTarget target{input, clock};
  sylvanet::tools::Script script(target);
  const auto shot = [&](std::string_view verb, std::string_view path) {
    if (verb != "shot")
      return false;
    if (path.empty())
      throw std::invalid_argument("expected: shot PATH");
    script.then([shoot, path = std::string(path)] { shoot(path); });
    return true;
  };
  try {
    script.read(text, shot);
  } catch (const std::invalid_argument& error) {
    throw ScriptError(error.what());
  }
}

}  // namespace showcase
