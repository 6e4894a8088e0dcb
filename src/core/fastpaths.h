// The two loops every byte of a large file goes through, many bytes at a time
// where the processor can (SSE2), the form chosen once per process, and the
// number forms of every point of a block file. Each says how far it got; the
// caller's plain form does the rest, and all of it where there is no such form.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FastPaths {

// From P, past the lines ended by CR LF that stand whole before End, as
// LineRules::ScanLine would find them (else P): it stops before a lone CR or
// a Ctrl-Z and may leave the last lines to ScanLine. With LF as the line end,
// no line ends in CR LF.
const char* CrLfLinesAtOnce(char LineEnd, const char* P, const char* End);

// The conversion's character rule on the first bytes of From, into To: "."
// becomes Dot, TAB ";", every other byte stays. The count of bytes done.
std::size_t CharsAtOnce(char* To, const char* From, std::size_t Count, char Dot);

// Value with six decimals, correctly rounded, as std::to_chars(fixed, 6)
// writes it; the end of the text, or nullptr when a double's product cannot
// tell the rounding (a value at a tie or just beside one, or one of 2^31 or
// more) or the processor has no SSE2.
char* FixedSixAtOnce(char* To, double Value);

// Whether every x = First + i * Interval, i below Points, is a whole number
// that WholeSixAtOnce writes as std::to_chars would the double: both whole,
// neither a negative zero (so no x is one), every x of magnitude below 2^31
// (so the double's products and sums are exact, on x87 too).
bool WholeSteps(double First, double Interval, std::size_t Points);

// A whole number of magnitude below 2^31 with six decimals, ".000000".
char* WholeSixAtOnce(char* To, std::int64_t Value);
// The same in plain digits, as std::to_chars(general, 15) writes its double.
char* WholeAtOnce(char* To, std::int64_t Value);

// Whether every x of a grid weighted from both ends, (First * (Last - i) +
// LastX * i) / Last for whole i up to Last, is the whole number First + i *
// Step, and that Step: both ends whole and of magnitude below 2^31, neither a
// negative zero, their difference a whole multiple of Last, and every
// product and sum of the weights below 2^53, so exact, on x87 too.
bool WholeGrid(double First, double LastX, double Last, std::int64_t& Step);

// The k for which Factor is the double nearest 10^-k, k from 0 to 22; else -1.
int DecimalPlaces(double Factor);

// Whole times 10^-Places (DecimalPlaces), as std::to_chars(general, 15)
// writes the double product of Whole and that factor: the exact decimal, which
// that product's 15 digits always give, from Whole's digits and the place of
// the point. Nullptr where Whole is no whole number of magnitude below 2^31.
char* ShiftedWholeAtOnce(char* To, double Whole, int Places);

// Value in 15 significant digits, as std::to_chars(general, 15) writes it; the
// end of the text, or nullptr for a value it leaves to std::to_chars: one
// whose digits a double's product cannot tell (at a tie, beside a power of
// ten), one below 1e-8 or from 1e15 on, and a negative zero. On x87 the
// caller holds double precision (core/doubleprecision.h).
char* GeneralFifteenAtOnce(char* To, double Value);

}  // namespace FastPaths
