// Number text of the fixed-column parameter files and of the windows.
// All conversions are independent of the C/C++ locale.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Blank (or minus) first, no zero before the point below 1, at most 15
// significant digits, no trailing zeros; exponent form outside 1e-15..1e15
// (" 1.5E-16", "-2E+20"). NaN gives " NaN", infinities " Inf" and "-Inf".
std::string NumberText(double x);
// The same with 7 significant digits, for single-precision values.
std::string NumberTextSingle(double x);

// "General text": as NumberText without the leading blank and with a zero
// before the point below 1 ("0.03", "-1", "5").
std::string GeneralText(double x);
std::string GeneralTextSingle(double x);

// Lenient conversion: blanks skipped, leading number counts, rest ignored,
// E or D exponent, "." as the point. Never fails; a value beyond the double
// range sets *overflow (when given) and returns +-HUGE_VAL clipped to max.
// *overflow is written on every call (false when the value fits); a value
// below the smallest double gives 0 without overflow.
double NumberValue(std::string_view text, bool* overflow = nullptr);
// How many characters at the start of text form a number by the same
// grammar, blanks not skipped (0 when it begins with none).
size_t NumberPrefixLength(std::string_view text);

// A text that reads entirely as a number (optional sign, digits with an
// optional point, optional E or D exponent; nothing else, not even blanks)
// within the double range; false for anything else, out then unchanged.
bool StrictNumber(std::string_view s, double& out);

// The number a window's box holds, for the writers and the dialogs' OK:
// blanks around it are allowed and an empty box is 0 (as an empty file
// field is), but anything else must read wholly as a number, so that a typo
// ("9o", ",5") is refused instead of being saved as another value.
enum class BoxNumberKind { Number, NotANumber, BeyondRange };
struct BoxNumber {
  BoxNumberKind kind = BoxNumberKind::Number;
  double value = 0;
  bool ok() const { return kind == BoxNumberKind::Number; }
};
BoxNumber ReadBoxNumber(std::string_view text);
// The refusal of a box whose text is not a number it can take, naming the
// box by `name` ("Period", "Sigma of row 1"); empty for a number.
std::string BoxNumberProblem(const std::string& name, std::string_view text, const BoxNumber& n);

// Round to the nearest integer, halves to even; nullopt outside -32768..32767
// (and for NaN or infinities).
std::optional<int16_t> RoundInt16(double v);
// The 16-bit integer a box's text stands for: its strict number
// (ReadBoxNumber), rounded so; nullopt also for a text that is not a number.
inline std::optional<int16_t> BoxInt16(std::string_view text) {
  const BoxNumber n = ReadBoxNumber(text);
  return n.ok() ? RoundInt16(n.value) : std::nullopt;
}

std::string FormatFixed(double x, int16_t width, int16_t decimals);
// NumberText without the exponent form: every magnitude written out in fixed
// point (" .00000000000000015", " 1230000000000000000").
std::string FixedNumberText(double x);
// FormatFixed from FixedNumberText: a value whose number text has an
// exponent is not cut into a text that reads as another number.
std::string FormatFixedNoExponent(double x, int16_t width, int16_t decimals);
// digits is clipped to width - 6 and written back.
std::string FormatDExp(double x, int16_t width, int16_t& digits);
// Convenience for callers that do not need the write-back.
inline std::string FormatDExpV(double x, int16_t width, int16_t digits) {
  return FormatDExp(x, width, digits);
}
std::string PadInt(int16_t n, int16_t width, std::string_view pad);
std::string& DExpToE(std::string& s);
std::string& AlignFirstField(std::string& s, int16_t column);

// An item of a fixed-column line as it stands in the file (leading blanks
// kept): its leading blanks dropped and its first field re-aligned to end at
// `column`, as the item input and AlignFirstField give it. When the first
// field, its blanks dropped, runs past the column or holds two numbers, two
// fields touch (a value that fills its field right after another one): the
// line is then taken as it stands, which keeps the writer's columns.
std::string AlignItemFirstField(std::string_view raw, int16_t column);

// Whether the text FormatFixed(x, width, decimals) writes reads back as x to
// the decimals it shows: false for a value that is not finite, whose text
// is in exponent form (too wide for the field, or 1e15 and beyond), or whose
// text the field cuts into another number (an exponent or integer digits
// cut off).
bool FixedFieldHolds(double x, int16_t width, int16_t decimals);
// Whether FormatDExp(x, width, digits) is a finite value's text that fits
// the width (a three-digit exponent can make it wider) and reads back
// within the double range.
bool DExpFieldHolds(double x, int16_t width, int16_t digits);

// Columns from..to (1-based, both included) of a fixed-column line; a short
// line gives what it has, or nothing.
std::string CutColumns(std::string_view s, int from, int to);

// Left- and right-trimmed copies (blanks only), used by readers and windows.
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);

}  // namespace vm
