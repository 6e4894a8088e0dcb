// SSE2 forms: every x86-64 has SSE2; the 32-bit programs ask the processor
// once, as they must also start on processors without it, and their compiler
// makes no vectors of the plain loops. This is the only file that names SSE2.
#include "core/fastpaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/linerules.h"

// Compiled for SSE2, or (GCC, Clang) marked for it and called only where the
// processor has it; else there is no such form.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUANDIL_SSE2_FORM 1
#define QUANDIL_SSE2
#elif defined(__GNUC__) && defined(__i386__)
#define QUANDIL_SSE2_FORM 1
#define QUANDIL_SSE2 __attribute__((target("sse2")))
#else
#define QUANDIL_SSE2_FORM 0
#endif

#if QUANDIL_SSE2_FORM
#include <emmintrin.h>
#endif

namespace FastPaths {

using LineRules::Cr;
using LineRules::CtrlZ;
using LineRules::Lf;

namespace {

#if QUANDIL_SSE2_FORM
bool HasSse2() {
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2__)
    __builtin_cpu_init();  // this runs among the constructors, maybe before the runtime's own
    return __builtin_cpu_supports("sse2");
#else
    return true;
#endif
}

QUANDIL_SSE2 __m128i Load(const char* P) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P)); }

// The bytes of the sixteen at Block that stop the lines: a CR without its LF, a Ctrl-Z.
QUANDIL_SSE2 __m128i StopsAt(const char* Block) {
    const __m128i Here = Load(Block);
    const __m128i LoneCrs = _mm_andnot_si128(_mm_cmpeq_epi8(Load(Block + 1), _mm_set1_epi8(Lf)),
                                             _mm_cmpeq_epi8(Here, _mm_set1_epi8(Cr)));
    return _mm_or_si128(LoneCrs, _mm_cmpeq_epi8(Here, _mm_set1_epi8(CtrlZ)));
}

// The lines of the block that holds a stop, and of the last sixteen bytes,
// are left to ScanLine. Two blocks a step: one test for both halves the
// loop's own cost.
QUANDIL_SSE2 const char* CrLfLinesSse2(const char* P, const char* End) {
    const char* Block = P;
    for (; End - Block > 32; Block += 32)
        if (_mm_movemask_epi8(_mm_or_si128(StopsAt(Block), StopsAt(Block + 16))) != 0) break;
    for (; End - Block > 16; Block += 16)
        if (_mm_movemask_epi8(StopsAt(Block)) != 0) break;
    // Every CR before Block has its LF: the lines reach past the last of them.
    for (const char* Q = Block; Q != P;)
        if (*--Q == Cr) return Q + 2;
    return P;
}

// "." and TAB each flip the bits in which they differ from what they become.
QUANDIL_SSE2 std::size_t CharsSse2(char* To, const char* From, std::size_t Count, char Dot) {
    const __m128i DotFlips = _mm_set1_epi8(static_cast<char>('.' ^ Dot));
    const __m128i TabFlips = _mm_set1_epi8('\t' ^ ';');
    std::size_t Done = 0;
    for (; Count - Done >= 16; Done += 16) {
        const __m128i Chars = Load(From + Done);
        const __m128i Flips = _mm_xor_si128(_mm_and_si128(_mm_cmpeq_epi8(Chars, _mm_set1_epi8('.')), DotFlips),
                                            _mm_and_si128(_mm_cmpeq_epi8(Chars, _mm_set1_epi8('\t')), TabFlips));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(To + Done), _mm_xor_si128(Chars, Flips));
    }
    return Done;
}

const bool Sse2 = HasSse2();
#endif

}  // namespace

const char* CrLfLinesAtOnce(char LineEnd, const char* P, const char* End) {
#if QUANDIL_SSE2_FORM
    if (LineEnd == Cr && Sse2) return CrLfLinesSse2(P, End);
#endif
    return P;
}

std::size_t CharsAtOnce(char* To, const char* From, std::size_t Count, char Dot) {
#if QUANDIL_SSE2_FORM
    if (Sse2) return CharsSse2(To, From, Count, Dot);
#endif
    return 0;
}

namespace {

// Two decimal digits a step: half the divisions of one a step.
const char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void PutPair(char* To, std::uint32_t Pair) { std::memcpy(To, Pairs + 2 * Pair, 2); }

char* PutLongInteger(char* To, std::uint32_t Value) {
    int Count = 5;
    for (std::uint32_t Power = 100000; Count < 10 && Value >= Power; Power *= 10) ++Count;
    char* At = To + Count;
    for (; Value >= 100; Value /= 100) PutPair(At -= 2, Value % 100);
    if (Value >= 10) {
        PutPair(At - 2, Value);
    } else {
        At[-1] = static_cast<char>('0' + Value);
    }
    return To + Count;
}

// Spectra's numbers have up to four digits before the point: those without a
// loop or a call.
inline char* PutInteger(char* To, std::uint32_t Value) {
    if (Value >= 10000) return PutLongInteger(To, Value);
    if (Value >= 100) {
        const std::uint32_t High = Value / 100;
        if (High < 10) *To++ = static_cast<char>('0' + High);
        else PutPair(To, High), To += 2;
        Value %= 100;
    } else if (Value < 10) {
        *To = static_cast<char>('0' + Value);
        return To + 1;
    }
    PutPair(To, Value);
    return To + 2;
}

#if QUANDIL_SSE2_FORM
// Rounding is monotonic, and below 2^51 every half-integer is a double: the
// double product of the magnitude and 10^6 lies on the same side of each
// half-integer as the exact product, or on it. Only a product of exactly one
// half leaves the digits open, since the exact product may lie on either side
// or be a tie, which goes to even: std::to_chars decides those. Adding 2^52
// rounds the product to the nearest integer, which then stands in the low
// bits. The integer part comes from the magnitude, so no 64-bit division is
// needed, and the 32-bit programs stay off x87, whose conversions switch its
// rounding mode twice each.
QUANDIL_SSE2 bool SixDecimals(double Value, std::uint32_t& Integer, std::uint32_t& Decimals) {
    const __m128d NoSign = _mm_castsi128_pd(_mm_set_epi32(0, 0, 0x7fffffff, -1));
    const __m128d Magnitude = _mm_and_pd(_mm_set_sd(Value), NoSign);
    if (!_mm_comilt_sd(Magnitude, _mm_set_sd(0x1p31))) return false;  // NaN too
    const __m128d Scaled = _mm_mul_sd(Magnitude, _mm_set_sd(1e6));
    const __m128d Shifted = _mm_add_sd(Scaled, _mm_set_sd(0x1p52));
    const __m128d Off = _mm_sub_sd(Scaled, _mm_sub_sd(Shifted, _mm_set_sd(0x1p52)));
    if (_mm_comieq_sd(_mm_and_pd(Off, NoSign), _mm_set_sd(0.5))) return false;
    const auto Whole = static_cast<std::uint32_t>(_mm_cvttsd_si32(Magnitude));
    // The low 32 bits of the rounded product: what lies above Whole's millions is below 2^32.
    const auto Low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_castpd_si128(Shifted)));
    const std::uint32_t Rest = Low - Whole * 1000000u;
    const bool Carry = Rest == 1000000u;
    Integer = Whole + (Carry ? 1 : 0);
    Decimals = Carry ? 0 : Rest;
    return true;
}
#endif

}  // namespace

char* FixedSixAtOnce(char* To, double Value) {
#if QUANDIL_SSE2_FORM
    std::uint32_t Integer = 0, Decimals = 0;
    if (!Sse2 || !SixDecimals(Value, Integer, Decimals)) return nullptr;
    if (std::signbit(Value)) *To++ = '-';
    To = PutInteger(To, Integer);
    *To++ = '.';
    const std::uint32_t Low = Decimals % 10000;
    PutPair(To, Decimals / 10000);
    PutPair(To + 2, Low / 100);
    PutPair(To + 4, Low % 100);
    return To + 6;
#else
    (void)Value;
    (void)To;
    return nullptr;
#endif
}

bool WholeSteps(double First, double Interval, std::size_t Points) {
    constexpr double Limit = 0x1p31;
    const auto Whole = [](double Value) {
        return std::fabs(Value) < Limit && std::trunc(Value) == Value && !(Value == 0 && std::signbit(Value));
    };
    if (Points == 0 || Points - 1 > static_cast<std::size_t>(Limit) || !Whole(First) || !Whole(Interval)) return false;
    // Below 2^62: no wrap.
    const std::int64_t Last = static_cast<std::int64_t>(First) +
                              static_cast<std::int64_t>(Points - 1) * static_cast<std::int64_t>(Interval);
    return Last > -static_cast<std::int64_t>(Limit) && Last < static_cast<std::int64_t>(Limit);
}

bool WholeGrid(double First, double LastX, double Last, std::int64_t& Step) {
    constexpr double Limit = 0x1p31;
    const auto Whole = [](double Value) {
        return std::fabs(Value) < Limit && std::trunc(Value) == Value && !(Value == 0 && std::signbit(Value));
    };
    if (!Whole(First) || !Whole(LastX) || !(Last >= 1 && Last < 0x1p53 && std::trunc(Last) == Last)) return false;
    if (std::max(std::fabs(First), std::fabs(LastX)) * Last >= 0x1p53) return false;
    const auto Difference = static_cast<std::int64_t>(LastX) - static_cast<std::int64_t>(First);
    const auto Points = static_cast<std::int64_t>(Last);
    if (Difference % Points != 0) return false;
    Step = Difference / Points;
    return true;
}

char* WholeAtOnce(char* To, std::int64_t Value) {
    *To = '-';
    To += Value < 0 ? 1 : 0;
    return PutInteger(To, static_cast<std::uint32_t>(Value < 0 ? -Value : Value));
}

char* WholeSixAtOnce(char* To, std::int64_t Value) {
    To = WholeAtOnce(To, Value);
    std::memcpy(To, ".000000", 7);
    return To + 7;
}

namespace {

// 10^0 to 10^22, each a double exactly.
constexpr double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MostExponent = 14;   // the digits of a whole number below 10^15
constexpr int LeastExponent = -8;  // 10^(14 + 8): the largest exact power
// 10^-8 to 10^14, those below 1 rounded: only a guess at the exponent.
constexpr double Powers[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2, 1e3,
                             1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14};

// A whole number from 0 to 2^31 - 1 as an integer: added to 2^52 it stands in
// the double's low bits. No conversion instruction, which on x87 switches the
// rounding mode twice.
std::uint32_t WholeBits(double Whole) {
    const double Shifted = Whole + 0x1p52;
    std::uint64_t Bits = 0;
    std::memcpy(&Bits, &Shifted, sizeof Bits);
    return static_cast<std::uint32_t>(Bits);
}

// Whether Magnitude (not negative) is a whole number below 2^31.
bool IsSmallWhole(double Magnitude) { return Magnitude < 0x1p31 && (Magnitude + 0x1p52) - 0x1p52 == Magnitude; }

// Magnitude times the exact power 10^(14 - Exponent) is rounded once; as for
// six decimals, it lies on the same side of each half-integer as the exact
// product, or on it (a tie left open). From 10^14 on it has 15 digits before
// its point: an exact product a little below 10^14, of 14, rounds to 10^15 one
// place lower, the same digits. The Exponent guessed from rounded powers is
// only taken where the product says so. The digits come as their first seven
// and last eight, split in doubles, exact below 2^53, so that the 32-bit
// programs need no 64-bit division.
bool FifteenDigits(double Magnitude, int& Exponent, std::uint32_t& High, std::uint32_t& Low) {
    const double* Above = std::upper_bound(std::begin(Powers), std::end(Powers), Magnitude);
    Exponent = LeastExponent + static_cast<int>(Above == std::begin(Powers) ? 0 : Above - std::begin(Powers) - 1);
    const double Scaled = Magnitude * Tens[MostExponent - Exponent];
    if (!(Scaled >= 1e14 && Scaled < 1e15 - 0.5)) return false;  // NaN too
    // Below 2^52, adding 2^52 rounds to a whole number.
    const double Rounded = (Scaled + 0x1p52) - 0x1p52;
    if (std::fabs(Rounded - Scaled) == 0.5) return false;
    double Upper = (Rounded * 1e-8 + 0x1p52) - 0x1p52;  // the first seven, or one off
    double Lower = Rounded - Upper * 1e8;
    if (Lower < 0) Upper -= 1, Lower += 1e8;
    if (Lower >= 1e8) Upper += 1, Lower -= 1e8;
    High = WholeBits(Upper);
    Low = WholeBits(Lower);
    return true;
}

// The digits at To, seven and eight, those after the last one that is not
// zero left out; their count.
int PutFifteen(char* To, std::uint32_t High, std::uint32_t Low) {
    int Count = Low == 0 ? 7 : 15;  // values of few digits, as spectra mostly hold, end early
    std::memcpy(To + 7, "00000000", 8);
    char* At = To + Count;
    if (Low != 0)
        for (int I = 0; I < 4; ++I, Low /= 100) PutPair(At -= 2, Low % 100);
    for (int I = 0; I < 3; ++I, High /= 100) PutPair(At -= 2, High % 100);
    At[-1] = static_cast<char>('0' + High);
    while (To[Count - 1] == '0') --Count;
    return Count;
}

}  // namespace

// printf's %.15g: plain digits where the exponent lies from -4 to 14, else
// d.ddde-XX; no zeros after the last digit that is not one.
char* GeneralFifteenAtOnce(char* To, double Value) {
    if (Value == 0) {
        if (std::signbit(Value)) return nullptr;
        *To = '0';
        return To + 1;
    }
    const double Magnitude = std::fabs(Value);
    // Whole numbers, as evenly spaced x mostly are, in plain digits.
    if (IsSmallWhole(Magnitude)) {
        if (Value < 0) *To++ = '-';
        return PutInteger(To, WholeBits(Magnitude));
    }
    int Exponent = 0;
    std::uint32_t High = 0, Low = 0;
    if (!FifteenDigits(Magnitude, Exponent, High, Low)) return nullptr;
    if (Value < 0) *To++ = '-';
    char Text[16];
    const auto Count = static_cast<std::size_t>(PutFifteen(Text, High, Low));
    if (Exponent >= 0) {
        const auto Whole = static_cast<std::size_t>(Exponent) + 1;
        std::memcpy(To, Text, Whole);
        if (Count <= Whole) return To + Whole;
        To[Whole] = '.';
        std::memcpy(To + Whole + 1, Text + Whole, Count - Whole);
        return To + Count + 1;
    }
    if (Exponent >= -4) {
        const auto Zeros = static_cast<std::size_t>(1 - Exponent);  // "0." and up to three more
        std::memcpy(To, "0.000", Zeros);
        std::memcpy(To + Zeros, Text, Count);
        return To + Zeros + Count;
    }
    To[0] = Text[0];
    To[1] = '.';
    std::memcpy(To + 2, Text + 1, Count - 1);
    To += Count > 1 ? Count + 1 : 1;
    std::memcpy(To, "e-0", 3);
    To[3] = static_cast<char>('0' - Exponent);
    return To + 4;
}

int DecimalPlaces(double Factor) {
    static constexpr double Fractions[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                           1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                           1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    for (int Places = 0; Places <= 22; ++Places)
        if (Factor == Fractions[Places]) return Places;
    return -1;
}

// The factor and each product are rounded once, so the product lies within
// 2^-52 of the exact decimal, relative, and the decimals of 15 digits lie at
// least 10^-15 apart, relative: rounded to 15 digits, the product is the exact
// decimal (of at most 10 digits here), which %g then writes in the form its
// exponent asks.
char* ShiftedWholeAtOnce(char* To, double Whole, int Places) {
    const double Magnitude = std::fabs(Whole);
    if (!IsSmallWhole(Magnitude)) return nullptr;
    if (Magnitude == 0) {
        *To = '0';
        return To + 1;
    }
    if (Whole < 0) *To++ = '-';
    char Digits[16];
    const int Count = static_cast<int>(PutInteger(Digits, WholeBits(Magnitude)) - Digits);
    int Significant = Count;
    while (Digits[Significant - 1] == '0') --Significant;
    const int Exponent = Count - 1 - Places;
    const auto Copy = [&To](const char* From, int Bytes) {
        std::memcpy(To, From, static_cast<std::size_t>(Bytes));
        To += Bytes;
    };
    if (Exponent >= 0) {  // below 10^10: never the exponent form
        const int Before = Exponent + 1;
        Copy(Digits, Before);
        if (Significant > Before) {
            *To++ = '.';
            Copy(Digits + Before, Significant - Before);
        }
        return To;
    }
    if (Exponent >= -4) {
        Copy("0.000", 1 - Exponent);
        Copy(Digits, Significant);
        return To;
    }
    *To++ = Digits[0];
    if (Significant > 1) {
        *To++ = '.';
        Copy(Digits + 1, Significant - 1);
    }
    Copy(Exponent > -10 ? "e-0" : "e-", Exponent > -10 ? 3 : 2);
    return PutInteger(To, static_cast<std::uint32_t>(-Exponent));
}

}  // namespace FastPaths
