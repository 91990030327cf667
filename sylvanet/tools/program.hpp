#pragma once
// The outermost frame of a program on the library.
#include <functional>
#include <ostream>
#include <string_view>

namespace sylvanet::tools {

// Runs `body`, which makes its Tools object, writes its results to the stream it is given and
// answers the program's exit status. The results are printed once `body` is over, its terminal
// given back, so they never mix with the screen. An error of the library ends the program: what
// `body` wrote so far, then "NAME: message" (and the file a run-time error met) on standard
// error, and the error's exit status.
int run_program(std::string_view name, const std::function<int(std::ostream& results)>& body);

}  // namespace sylvanet::tools
