// Lines ended by CR LF found sixteen bytes at a time with SSE2: every x86-64
// has it, the 32-bit programs ask the processor once, as they must also start
// on processors without it. Only quandil-convert's large buffers gain from it.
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

namespace LineRules {

namespace {

#if QUANDIL_SSE2_FORM
bool HasSse2() {
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2__)
    return __builtin_cpu_supports("sse2");
#else
    return true;
#endif
}

// ScanLine's rule for a CR as the line end, sixteen bytes at a time: a CR
// without its LF and a Ctrl-Z stop the lines. The lines of the block that
// holds the stop, and of the last sixteen bytes, are left to ScanLine.
QUANDIL_SSE2 const char* CrLfLinesSse2(const char* P, const char* End) {
    const __m128i Crs = _mm_set1_epi8(Cr), Lfs = _mm_set1_epi8(Lf), CtrlZs = _mm_set1_epi8(CtrlZ);
    const char* Block = P;
    for (; End - Block > 16; Block += 16) {
        const __m128i Here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block));
        const __m128i Next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block + 1));
        const __m128i LoneCrs = _mm_andnot_si128(_mm_cmpeq_epi8(Next, Lfs), _mm_cmpeq_epi8(Here, Crs));
        if (_mm_movemask_epi8(_mm_or_si128(LoneCrs, _mm_cmpeq_epi8(Here, CtrlZs))) != 0) break;
    }
    // Every CR before Block has its LF: the lines reach past the last of them.
    for (const char* Q = Block; Q != P;)
        if (*--Q == Cr) return Q + 2;
    return P;
}
#endif

}  // namespace

const char* CrLfLinesAtOnce(char LineEnd, const char* P, const char* End) {
#if QUANDIL_SSE2_FORM
    static const bool Sse2 = HasSse2();
    if (LineEnd == Cr && Sse2) return CrLfLinesSse2(P, End);
#endif
    return P;
}

}  // namespace LineRules
