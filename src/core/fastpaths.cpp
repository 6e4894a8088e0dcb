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

// Spectra's numbers have up to four digits before the point: those without a loop.
char* PutInteger(char* To, std::uint32_t Value) {
    if (Value < 10) {
        *To = static_cast<char>('0' + Value);
        return To + 1;
    }
    if (Value < 100) {
        PutPair(To, Value);
        return To + 2;
    }
    if (Value < 10000) {
        const std::uint32_t High = Value / 100;
        if (High < 10) *To++ = static_cast<char>('0' + High);
        else PutPair(To, High), To += 2;
        PutPair(To, Value % 100);
        return To + 2;
    }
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

}  // namespace

// Rounding is monotonic, and below 2^51 every half-integer is a double: the
// double product of Value and 10^6 (x87's wider one too, rounded once more or
// not) lies on the same side of each half-integer as the exact product, or on
// it. Only a fraction of exactly one half leaves the digits open, since the
// exact product may lie on either side or be a tie, which goes to even:
// std::to_chars decides those, at six times the cost.
char* FixedSixAtOnce(char* To, double Value) {
    const double Scaled = std::fabs(Value) * 1e6;
    if (!(Scaled < 0x1p51)) return nullptr;
    const std::int64_t Whole = static_cast<std::int64_t>(Scaled);  // the floor, as Scaled is not negative
    const double Fraction = Scaled - static_cast<double>(Whole);  // exact: Whole is at least half of Scaled, or 0
    if (Fraction == 0.5) return nullptr;
    const std::uint64_t Units = static_cast<std::uint64_t>(Whole) + (Fraction > 0.5 ? 1 : 0);
    if (std::signbit(Value)) *To++ = '-';
    const std::uint32_t Integer = static_cast<std::uint32_t>(Units / 1000000);  // below 2^32, as Units is below 2^51
    const std::uint32_t Decimals = static_cast<std::uint32_t>(Units - Integer * std::uint64_t{1000000});
    To = PutInteger(To, Integer);
    *To++ = '.';
    const std::uint32_t Low = Decimals % 10000;
    PutPair(To, Decimals / 10000);
    PutPair(To + 2, Low / 100);
    PutPair(To + 4, Low % 100);
    return To + 6;
}

}  // namespace FastPaths
