#pragma once
// Numbers to text and text to numbers, once for every window: the leading
// number of a typed text, the strict number of an input-box answer, the
// numeric text with a leading blank, plain numeric text, digit and string
// patterns and the padded list columns.

#include <optional>
#include <string>
#include <string_view>

#include "crystal/numbers.h"

namespace qx {

// The number at the start of a text, blanks ignored anywhere; 0 when none.
double leadingNumber(std::string_view text);

// Exactly one number with optional blanks around it; nullopt otherwise.
std::optional<double> strictNumber(std::string_view text);

// The number a calculation reads from a box: its whole text must be one
// number (blanks aside).  Otherwise a LimitError whose message names the box
// by its caption and quotes the text, so the handler stops before it stores
// anything.  The live Change handlers keep the leading-number rule.
double boxNumber(std::string_view text, std::string_view caption);
// The same for a box whose emptiness has a meaning of its own (a default,
// the value in memory): nullopt when it holds only blanks.
std::optional<double> boxNumberIfAny(std::string_view text, std::string_view caption);

// A file item or a box text as a message quotes it: the first 40
// characters, each unprintable byte shown as "?", and "..." where the text
// was cut.  A huge or binary item must not swamp the message box.
std::string shownItem(std::string_view item);

// How a message gives the range of a value stored as a 32-bit real.
inline constexpr std::string_view kRealRangeText = "the range of a 32-bit real, from -3.4E+38 to 3.4E+38";
// Whether a text is exactly one number (blanks aside) that lies past that
// range, a number beyond a double's included.
bool pastRealRange(std::string_view text);
// What a file's message says of such an item: its text quoted, then the range.
std::string realRangeFault(std::string_view item);

// A box's number for a value stored as a 32-bit real: boxNumber, and beyond
// the real's range a LimitError that names the box, quotes its text and
// gives the range.
Real boxReal(std::string_view text, std::string_view caption);
// A value worked out from a box (a sum of steps) stored as a 32-bit real,
// with the same message beyond the real's range.
Real boxReal(double value, std::string_view text, std::string_view caption);
// The leading number a box's Change handler stores as a 32-bit real, with
// the same message beyond the real's range.
Real leadingReal(std::string_view text, std::string_view caption);

// Numeric text with a leading blank (" 5", "-12", " .5", " .3333333").
// A Real gives 7 significant digits, a double 15.
std::string numericText(Real x);
std::string numericText(double x);
std::string numericText(Int16 x);
std::string numericText(Int32 x);
std::string numericText(int x);
std::string numericText(long long x);

// Plain numeric text: no leading blank, a zero before the point ("0.5").
std::string plainText(Real x);
std::string plainText(double x);
std::string plainText(Int16 x);
std::string plainText(Int32 x);
std::string plainText(int x);
std::string plainText(long long x);

// Digit pattern ("##0.000", " ###0.00", "## " ...): halves away from zero,
// from the 7-digit (Real) or 15-digit (double) decimal form.
std::string digitPattern(Real x, std::string_view pattern);
std::string digitPattern(double x, std::string_view pattern);
std::string digitPattern(Int16 x, std::string_view pattern);
std::string digitPattern(Int32 x, std::string_view pattern);
std::string digitPattern(int x, std::string_view pattern);

// String pattern: the run of '&' is replaced by the whole text.
std::string stringPattern(std::string_view text, std::string_view pattern);

// p blanks then the text, of which the last w characters are kept; a text
// longer than w is kept whole (the line grows).
std::string rightColumn(std::string_view text, int padding, int width);
// The text padded with blanks to w characters; a longer text is kept whole.
std::string leftColumn(std::string_view text, int width);

}  // namespace qx
