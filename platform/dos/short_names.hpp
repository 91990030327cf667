#pragma once
// DOS 8.3 names of host entries: the one place for short-name generation and for the rule that
// gives every entry of a folder exactly one DOS name.
//
// Only regular files and folders, and symbolic links that lead to one of them within the drive
// (anywhere with wide links), are seen by DOS. Any other entry (a pipe, a socket, a device, a
// link that leads out of the drive or nowhere) is not there at all and takes no name.
//
// A host name that is a valid 8.3 name apart from case is a plain name: it shows as itself in
// upper case. When several seen entries share a plain name, the all-upper spelling keeps it,
// else the all-lower one, else the first of them in byte order of the host names, so the
// folder's own order never decides. Every other entry gets a hash-based short name (two
// characters of the name, "~", five hash digits, and the first three characters of its
// extension): the same in every run, whatever else the folder holds.
//
// Hashes can collide: then, taking the colliding host names in byte order, the first keeps the
// hashed name unless a plain name holds it, and each other takes the first of its second hashes
// that no entry of the folder has; so the names stay the same for as long as the folder's names
// do.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/fcb_name.hpp"

namespace platform::dos {

// A short name built without allocating: a listing names every entry it passes.
struct ShortName {
  std::array<char, max_name_length> text{};
  std::size_t length = 0;
  std::string_view view() const { return {text.data(), length}; }
  operator std::string() const { return std::string(view()); }
  friend bool operator==(const ShortName& name, std::string_view text) {
    return name.view() == text;
  }
};

// The upper-case form of a host name that is a valid 8.3 name apart from case.
std::optional<ShortName> plain_short_name(std::string_view host_name);

// The hash-based short name of a host name; a `tie` above 0 gives its second hashes, the same
// shape with other digits.
ShortName hashed_short_name(std::string_view host_name, unsigned tie = 0);

// How a plain name is spelt on the host, in the order in which spellings keep the name.
enum class Spelling : std::uint8_t { upper, lower, mixed };
Spelling spelling_of(std::string_view host_name);

// Whether host name `a` keeps the plain name it shares with `b` before `b` does.
bool keeps_plain_name_before(std::string_view a, std::string_view b);

// Whether `dos_name` may be some entry's hashed name: those have their "~" within their first
// three characters.
bool of_hashed_form(std::string_view dos_name);

}  // namespace platform::dos
