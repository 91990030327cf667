#pragma once
// Name and date text helpers for what a genealogical site shows.
#include <string>
#include <string_view>

namespace index_updater {

std::string proper_case_name(std::string_view name);
std::string replace_characters(std::string_view text, std::string_view set,
                               std::string_view replacement);

}  // namespace index_updater
