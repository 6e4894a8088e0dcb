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

}  // namespace FastPaths
