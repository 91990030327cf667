/*
 * Turns host names into DOS 8.3 names and ranks the host names that want the same one. A name that
 * the plain form refuses, or that loses its plain name to another, is given the hashed form.
 * Nothing here looks at a folder or keeps state, so each result depends on the arguments alone;
 * noticing a collision and raising the tie is left to the caller.
 */
#include "platform/dos/short_names.hpp"

#include <algorithm>

#include "platform/dos/dos_names.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

constexpr std::size_t hashed_prefix_length = 2;
constexpr std::size_t hash_digits = 5;
constexpr std::string_view hash_alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr unsigned hash_digit_bits = 5;
constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;
// What a second hash adds to the name before its number; no host name holds a NUL.
constexpr char tie_break_mark = '\0';

std::uint64_t name_hash_continued(std::uint64_t hash, std::string_view text) {
  for (unsigned char c : text) hash = (hash ^ c) * fnv_prime;
  return hash;
}

// Appends the field's DOS characters in upper case, the others dropped, at most `width`.
void add_dos_characters(ShortName& name, std::string_view field, std::size_t width) {
  std::size_t added = 0;
  for (char c : field) {
    if (added == width)
      break;
    if (const char kept = dos_name_byte(c); kept != refused_in_names) {
      name.text[name.length++] = kept;
      ++added;
    }
  }
}

}  // namespace

std::optional<ShortName> plain_short_name(std::string_view host_name) {
  const auto dot = host_name.find('.');
  const std::string_view base = host_name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : host_name.substr(dot + 1);
  if (base.empty() || base.size() > base_width || extension.size() > extension_width)
    return std::nullopt;
  // "READ." is not plain, so it does not compete with "READ" for one DOS name.
  if (dot != std::string_view::npos && extension.empty())
    return std::nullopt;
  ShortName name;
  for (std::size_t i = 0; i < host_name.size(); ++i) {
    name.text[i] = i == dot ? '.' : dos_name_byte(host_name[i]);
    if (name.text[i] == refused_in_names)
      return std::nullopt;
  }
  name.length = host_name.size();
  return name;
}

ShortName hashed_short_name(std::string_view host_name, unsigned tie) {
  // Leading dots go first, so ".profile" is a base without extension and its short name starts
  // "PR~".
  std::string_view stem = host_name;
  while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  const auto dot = stem.rfind('.');
  ShortName name;
  add_dos_characters(name, stem.substr(0, dot), hashed_prefix_length);
  name.text[name.length++] = '~';
  // The whole host name is hashed, dots and case included: "Notes.html" and "notes.html" both give
  // "NO~" and ".HTM", and only the digits can tell them apart.
  std::uint64_t hash = name_hash_continued(fnv_offset_basis, host_name);
  if (tie > 0) {
    // Tie 1 runs the hash on over a NUL and "1", input that no host name could give as its first
    // hash.
    const std::string number = std::string(1, tie_break_mark) + std::to_string(tie);
    hash = name_hash_continued(hash, number);
  }
  // Uses the low 25 bits, five a digit, lowest first: a hash of 33 gives "11000".
  for (std::size_t i = 0; i < hash_digits; ++i, hash >>= hash_digit_bits)
    name.text[name.length++] = hash_alphabet[hash % hash_alphabet.size()];
  if (dot != std::string_view::npos) {
    const std::size_t before = name.length;
    name.text[name.length++] = '.';
    add_dos_characters(name, stem.substr(dot + 1), extension_width);
    if (name.length == before + 1)
      name.length = before;  // no DOS character in the extension: no dot either
  }
  return name;
}

Spelling spelling_of(std::string_view host_name) {
  const bool has_lower =
      std::any_of(host_name.begin(), host_name.end(), [](char c) { return upper_case(c) != c; });
  const bool has_upper =
      std::any_of(host_name.begin(), host_name.end(), [](char c) { return lower_case(c) != c; });
  // A name without letters, such as "123", counts as upper.
  if (!has_lower)
    return Spelling::upper;
  return has_upper ? Spelling::mixed : Spelling::lower;
}

bool keeps_plain_name_before(std::string_view a, std::string_view b) {
  const Spelling first = spelling_of(a);
  const Spelling second = spelling_of(b);
  if (first != second)
    return first < second;
  return a < b;
}

// A plain name can pass too: "A~B" does, while "LONGNA~1" does not, its "~" coming too late.
bool of_hashed_form(std::string_view dos_name) {
  return dos_name.substr(0, hashed_prefix_length + 1).find('~') != std::string_view::npos;
}

}  // namespace platform::dos
