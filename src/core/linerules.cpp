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

QUANDIL_SSE2 unsigned BytesEqual(__m128i Bytes, char C) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, _mm_set1_epi8(C))));
}

// ScanLine's rule for a CR as the line end, sixteen bytes at a time: a
// CR without its LF and a Ctrl-Z stop the lines, and the bytes of the last
// block, whose last CR waits for the byte after it, are left to ScanLine.
QUANDIL_SSE2 const char* CrLfLinesSse2(const char* P, const char* End) {
    const char* Reached = P;
    for (const char* Block = P; End - Block > 16; Block += 16) {
        const __m128i Here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block));
        const __m128i Next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block + 1));
        const unsigned Crs = BytesEqual(Here, Cr), Lfs = BytesEqual(Next, Lf);
        const unsigned Stops = (Crs & ~Lfs) | BytesEqual(Here, CtrlZ);
        // The CRs with their LF before the first stop, if any.
        const unsigned Ends = Crs & Lfs & ((Stops & (0u - Stops)) - 1);
        if (Ends != 0) Reached = Block + (31 - std::countl_zero(Ends)) + 2;
        if (Stops != 0) break;
    }
    return Reached;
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
