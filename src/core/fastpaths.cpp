// SSE2 forms: every x86-64 has SSE2; the 32-bit programs ask the processor
// once, as they must also start on processors without it, and their compiler
// makes no vectors of the plain loops. This is the only file that names SSE2.
#include "core/fastpaths.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

char* WholeSixAtOnce(char* To, std::int64_t Value) {
    *To = '-';
    To += Value < 0 ? 1 : 0;
    To = PutInteger(To, static_cast<std::uint32_t>(Value < 0 ? -Value : Value));
    std::memcpy(To, ".000000", 7);
    return To + 7;
}

}  // namespace FastPaths
