/*
 * Turns a Unicode glyph into one byte for a terminal that cannot be sent UTF-8 glyphs as they are,
 * and works out which bytes a terminal takes. glyph_encoding decides from how far the probe glyph
 * moved the cursor, and asks the locale only when that distance does not point to UTF-8. stand_in
 * takes such an encoding with a glyph and tries plain ASCII, ISO 8859-1, the line-drawing set and
 * the ASCII look-alike, in that order. Nothing is remembered between calls, as the mapping table
 * is constant.
 */
#include "platform/terminal/glyph_stand_ins.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "platform/letter_case.hpp"

namespace platform::terminal {

namespace {

constexpr char32_t first_printable = 0x20;
constexpr char32_t last_ascii = 0x7E;
// 0x80 to 0x9F are control codes in ISO 8859-1, so the bytes that may be sent as themselves start
// here.
constexpr char32_t first_latin1_graphic = 0xA0;
constexpr char32_t last_latin1 = 0xFF;
constexpr char unknown = '?';
constexpr int utf8_cells = 1;
constexpr int ambiguous_wide_cells = 2;

// A glyph's place in the DEC special graphics set (0 when it has none) and its ASCII
// look-alike. Double lines become single ones and every shade the checkerboard, as curses
// falls back for them.
struct Mapping {
  char32_t glyph;
  // Zero doubles as the "no" answer in stand_in's test, so a real entry must be nonzero.
  char line_drawing;
  // Used when the line-drawing set has no such glyph or may not be used; here a double horizontal
  // line still differs from a single one ('=' against '-'), while both are 'q' in the set.
  char ascii;
};

// clang-format off
constexpr std::array mappings = std::to_array<Mapping>({
    // Lines and corners, single and double.
    {U'\u2500', 'q', '-'}, {U'\u2502', 'x', '|'}, {U'\u250C', 'l', '+'}, {U'\u2510', 'k', '+'},
    {U'\u2514', 'm', '+'}, {U'\u2518', 'j', '+'}, {U'\u251C', 't', '+'}, {U'\u2524', 'u', '+'},
    {U'\u252C', 'w', '+'}, {U'\u2534', 'v', '+'}, {U'\u253C', 'n', '+'},
    {U'\u2550', 'q', '='}, {U'\u2551', 'x', '|'}, {U'\u2552', 'l', '+'}, {U'\u2553', 'l', '+'},
    {U'\u2554', 'l', '+'}, {U'\u2555', 'k', '+'}, {U'\u2556', 'k', '+'}, {U'\u2557', 'k', '+'},
    {U'\u2558', 'm', '+'}, {U'\u2559', 'm', '+'}, {U'\u255A', 'm', '+'}, {U'\u255B', 'j', '+'},
    {U'\u255C', 'j', '+'}, {U'\u255D', 'j', '+'}, {U'\u255E', 't', '+'}, {U'\u255F', 't', '+'},
    {U'\u2560', 't', '+'}, {U'\u2561', 'u', '+'}, {U'\u2562', 'u', '+'}, {U'\u2563', 'u', '+'},
    {U'\u2564', 'w', '+'}, {U'\u2565', 'w', '+'}, {U'\u2566', 'w', '+'}, {U'\u2567', 'v', '+'},
    {U'\u2568', 'v', '+'}, {U'\u2569', 'v', '+'}, {U'\u256A', 'n', '+'}, {U'\u256B', 'n', '+'},
    {U'\u256C', 'n', '+'},
    // Shades and blocks.
    {U'\u2591', 'a', '#'}, {U'\u2592', 'a', '#'}, {U'\u2593', 'a', '#'}, {U'\u2588', 0, '#'},
    {U'\u2584', 0, '_'}, {U'\u2580', 0, '"'}, {U'\u258C', 0, '|'}, {U'\u2590', 0, '|'},
    {U'\u25A0', 0, '#'}, {U'\u25AC', 0, '_'},
    // What else the set has: diamond, degree, plus-minus, less and greater or equal, pi, pound,
    // middle dot.
    {U'\u2666', '`', '*'}, {U'\u00B0', 'f', 'o'}, {U'\u00B1', 'g', '+'}, {U'\u2264', 'y', '<'},
    {U'\u2265', 'z', '>'}, {U'\u03C0', '{', 'p'}, {U'\u00A3', '}', 'L'}, {U'\u00B7', '~', '.'},
    {U'\u2219', '~', '.'}, {U'\u2022', '~', '*'},
    // The ROM font's symbols.
    {U'\u263A', 0, 'o'}, {U'\u263B', 0, 'o'}, {U'\u2665', 0, '*'}, {U'\u2663', 0, '*'},
    {U'\u2660', 0, '*'}, {U'\u25D8', 0, '#'}, {U'\u25CB', 0, 'o'}, {U'\u25D9', 0, '#'},
    {U'\u2642', 0, '*'}, {U'\u2640', 0, '*'}, {U'\u266A', 0, '*'}, {U'\u266B', 0, '*'},
    {U'\u263C', 0, '*'}, {U'\u25BA', 0, '>'}, {U'\u25C4', 0, '<'}, {U'\u2195', 0, '|'},
    {U'\u203C', 0, '!'}, {U'\u00B6', 0, 'P'}, {U'\u00A7', 0, 'S'}, {U'\u21A8', 0, '|'},
    {U'\u2191', 0, '^'}, {U'\u2193', 0, 'v'}, {U'\u2192', 0, '>'}, {U'\u2190', 0, '<'},
    {U'\u221F', 0, 'L'}, {U'\u2194', 0, '-'}, {U'\u25B2', 0, '^'}, {U'\u25BC', 0, 'v'},
    {U'\u2302', 0, '^'},
    // Letters and signs, without their accents.
    {U'\u00C7', 0, 'C'}, {U'\u00FC', 0, 'u'}, {U'\u00E9', 0, 'e'}, {U'\u00E2', 0, 'a'},
    {U'\u00E4', 0, 'a'}, {U'\u00E0', 0, 'a'}, {U'\u00E5', 0, 'a'}, {U'\u00E7', 0, 'c'},
    {U'\u00EA', 0, 'e'}, {U'\u00EB', 0, 'e'}, {U'\u00E8', 0, 'e'}, {U'\u00EF', 0, 'i'},
    {U'\u00EE', 0, 'i'}, {U'\u00EC', 0, 'i'}, {U'\u00C4', 0, 'A'}, {U'\u00C5', 0, 'A'},
    {U'\u00C9', 0, 'E'}, {U'\u00E6', 0, 'a'}, {U'\u00C6', 0, 'A'}, {U'\u00F4', 0, 'o'},
    {U'\u00F6', 0, 'o'}, {U'\u00F2', 0, 'o'}, {U'\u00FB', 0, 'u'}, {U'\u00F9', 0, 'u'},
    {U'\u00FF', 0, 'y'}, {U'\u00D6', 0, 'O'}, {U'\u00DC', 0, 'U'}, {U'\u00A2', 0, 'c'},
    {U'\u00A5', 0, 'Y'}, {U'\u20A7', 0, 'P'}, {U'\u0192', 0, 'f'}, {U'\u00E1', 0, 'a'},
    {U'\u00ED', 0, 'i'}, {U'\u00F3', 0, 'o'}, {U'\u00FA', 0, 'u'}, {U'\u00F1', 0, 'n'},
    {U'\u00D1', 0, 'N'}, {U'\u00AA', 0, 'a'}, {U'\u00BA', 0, 'o'}, {U'\u00BF', 0, '?'},
    {U'\u2310', 0, '-'}, {U'\u00AC', 0, '-'}, {U'\u00BD', 0, '%'}, {U'\u00BC', 0, '%'},
    {U'\u00A1', 0, '!'}, {U'\u00AB', 0, '<'}, {U'\u00BB', 0, '>'},
    {U'\u03B1', 0, 'a'}, {U'\u00DF', 0, 's'}, {U'\u0393', 0, 'G'}, {U'\u03A3', 0, 'S'},
    {U'\u03C3', 0, 's'}, {U'\u00B5', 0, 'u'}, {U'\u03C4', 0, 't'}, {U'\u03A6', 0, 'F'},
    {U'\u0398', 0, 'O'}, {U'\u03A9', 0, 'O'}, {U'\u03B4', 0, 'd'}, {U'\u221E', 0, '8'},
    {U'\u03C6', 0, 'f'}, {U'\u03B5', 0, 'e'}, {U'\u2229', 0, 'n'}, {U'\u2261', 0, '='},
    {U'\u2320', 0, '|'}, {U'\u2321', 0, '|'}, {U'\u00F7', 0, '/'}, {U'\u2248', 0, '~'},
    {U'\u221A', 0, 'v'}, {U'\u207F', 0, 'n'}, {U'\u00B2', 0, '2'}, {U'\u00A0', 0, ' '},
});
// clang-format on

// An ISO 8859-1 locale, however its name is spelt (ISO-8859-1, iso88591, ISO8859-15, latin1).
bool latin1_locale(std::string_view locale) {
  // The character set follows the dot, so a name without one, such as "C" or "de_DE", does not
  // count as ISO 8859-1.
  const auto dot = locale.find('.');
  if (dot == std::string_view::npos)
    return false;
  std::string charset = lower_case(locale.substr(dot + 1));
  // Cuts off a modifier: "de_DE.ISO-8859-15@euro" has become "iso-8859-15@euro" and is now
  // "iso-8859-15", which the next step shortens to "iso885915". Without an '@', find gives npos
  // and the whole text stays.
  charset = charset.substr(0, charset.find('@'));
  std::erase_if(charset, [](char c) { return c == '-' || c == '_'; });
  return charset == "iso88591" || charset == "iso885915" || charset == "latin1";
}

}  // namespace

StandIn stand_in(char32_t glyph, GlyphEncoding encoding) {
  if (glyph >= first_printable && glyph <= last_ascii)
    return StandIn{static_cast<char>(glyph), false};
  // Tested before the table, so with this encoding the degree sign goes out as its own byte 0xB0
  // and not as 'f' of the line-drawing set.
  if (encoding == GlyphEncoding::stand_ins_latin1 && glyph >= first_latin1_graphic &&
      glyph <= last_latin1)
    return StandIn{static_cast<char>(glyph), false};
  // The first match wins, so a second entry for the same glyph would have no effect.
  const auto found = std::find_if(mappings.begin(), mappings.end(),
                                  [glyph](const Mapping& m) { return m.glyph == glyph; });
  // Glyph 0 is shown as a blank; other control codes, and glyphs the table lacks, become '?'.
  if (found == mappings.end())
    return StandIn{glyph == 0 ? ' ' : unknown, false};
  // U+2554 gives 'l' in the line-drawing set here, but '+' under ascii_only. U+2588 has no place
  // in the set and gives '#' under every encoding.
  if (found->line_drawing && encoding != GlyphEncoding::ascii_only)
    return StandIn{found->line_drawing, true};
  return StandIn{found->ascii, false};
}

GlyphEncoding glyph_encoding(int cells_moved, std::optional<std::string_view> locale) {
  if (cells_moved == utf8_cells)
    return GlyphEncoding::utf8;
  // Drawn two cells wide, the terminal is UTF-8 all the same: ISO 8859-1 bytes would be
  // invalid there.
  if (cells_moved == ambiguous_wide_cells)
    return GlyphEncoding::ascii_only;
  // Reached for a movement of three cells, and equally for any other distance than one or two. An
  // unset locale gives plain ASCII, the choice that assumes least about the terminal's bytes above
  // 0x7F.
  return locale && latin1_locale(*locale) ? GlyphEncoding::stand_ins_latin1
                                          : GlyphEncoding::stand_ins_ascii;
}

}  // namespace platform::terminal
