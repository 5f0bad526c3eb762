#pragma once
#include <string>

#include <string_view>

namespace sf {

/// How amounts of 1,000 and more read, the player's choice (kept with the preferences):
/// Standard is the game's compact form (K, M, B, T, then 5000.00T); Letters goes on
/// past T with aa, ab, ... (one pair per factor of 1,000); Scientific reads 5.60e16 and
/// Engineering 56.0e15 (three significant digits, exponents in steps of three).
/// Amounts under 1,000 read the same in every notation.
enum class Notation { Standard, Letters, Scientific, Engineering };
void SetNotation(Notation notation);
Notation CurrentNotation();
/// Its name as the settings show it and the preferences keep it ("Standard", ...).
std::string_view NotationName(Notation notation);
/// The notation of a name, false when it names none.
bool NotationFromName(std::string_view name, Notation& out);
/// Counts notation changes, so labels that skip rewriting an unchanged amount know
/// when the same amount must read differently.
unsigned NotationGeneration();

/// Every number and money text of the game, in the device's number format (its decimal
/// separator, no group separators; see platform/NumberFormat.h).

/// Money text: two decimals under 100, none under 1,000, then K, M, B, T with two
/// decimals. The unit is chosen before rounding: 999.6 reads "1000", 999999 "1000.00K".
std::string MoneyText(double money);

/// Money per second from the 10-second buffer: the figure is buffer / 10 and the unit
/// is chosen by the buffer itself ("$5.00 / sec", "$500 / sec", "$5.00K / sec").
std::string MoneyPerSecondText(double moneyBuffer);

/// An offline payment: "$" and, under 1,000, the sum with no decimals, else the sum
/// in K, M, B or T with two decimals. `factor` multiplies the figure but not the
/// choice of unit, which the sum alone makes: 999,999 doubled reads "$2000.00K".
std::string OfflineRevenueText(double revenue, double factor = 1);

/// Compact amount form of prices and points: under 1,000 no decimals, then K, M, B, T
/// with two decimals (999, "1.50K", "2.50M").
std::string CompactAmountText(double amount);

/// General number form of a single-precision value: shortest text with up to seven
/// significant digits ("10", "9.5", "0.9", "1000").
std::string GeneralNumberText(float value);

/// Fixed-point text with `decimals` decimals: with decimals, the value as it reads in
/// full rounded half away from zero (2.25 reads "2.3" at one decimal, 1.005 "1.01" at
/// two); with none, the nearest whole number, ties to even. Prices are whole numbers
/// by the time they get here (rounded down where they are made).
std::string FixedText(double value, int decimals);
/// The same for a single-precision value, read from its own shortest digits.
std::string FixedText(float value, int decimals);

}  // namespace sf
