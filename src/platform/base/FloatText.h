#pragma once
#include <string>

namespace sf::float_text {

// Plain decimal texts of floating-point values, always with "." as the point and the
// same digits on every platform and in every process locale. They rely only on the C
// library's printf and strtod (exact and correctly rounded in every C library we build
// with), so the desktop and the browser write the same text for the same value.
//
// Infinities read "inf" and "-inf"; not-a-number reads "nan" or "-nan" by its sign.

/// The shortest digits that read back as exactly `value`, in fixed notation:
/// 0.1f is "0.1", 1e-7 is "0.0000001", -0.0 is "-0". A whole value whose shortest
/// digits would end in zeros that are not its own is written out exactly instead
/// (1e23 is "99999999999999991611392"), so a fixed text never shows a value other
/// than the one it stands for. The float overload uses a float's own digits (2.675f
/// is "2.675", not the "2.674999952316284" of its double).
std::string ShortestFixed(double value);
std::string ShortestFixed(float value);

/// `value` rounded to the nearest whole number, ties to even on its exact binary
/// value (0.5 is "0", 2.5 is "2", -0.4 is "-0"), all digits written out.
std::string Whole(double value);

/// `value` rounded to `significant` significant decimal digits (1 to 17), ties to
/// even on its exact binary value, as the nearest double: 123456.0 at 3 digits is
/// 123000.0, 0.125 at 2 is 0.12. Infinities and not-a-number stay as they are.
double RoundedToSignificant(double value, int significant);

}  // namespace sf::float_text
