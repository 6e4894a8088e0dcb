// What the processor offers beyond the programs' baseline: SSE2, which every
// x86-64 has, but which the 32-bit programs ask for at run time, as they must
// start on processors without it too.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#define QUANDIL_X86 1
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <emmintrin.h>
#endif
#else
#define QUANDIL_X86 0
#endif

// QUANDIL_SSE2 marks a function that may use SSE2 and is called only when
// HasSse2(); where the compiler was told that SSE2 is there, it marks nothing.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUANDIL_SSE2_ALWAYS 1
#define QUANDIL_SSE2
#else
#define QUANDIL_SSE2_ALWAYS 0
#if defined(_MSC_VER)
#define QUANDIL_SSE2
#else
#define QUANDIL_SSE2 __attribute__((target("sse2")))
#endif
#endif

// For a body written once that is compiled into both kinds of function.
#if defined(_MSC_VER)
#define QUANDIL_ALWAYS_INLINE __forceinline
#else
#define QUANDIL_ALWAYS_INLINE inline __attribute__((always_inline))
#endif

// Body(I) for I = 0, 16, 32 ... and last Count - 16, so that blocks of sixteen
// cover every index below Count (at least 16), the last one overlapping the
// one before: for a body whose result is the same when it takes a byte twice.
// A block of a fixed size is what the compiler makes one SIMD step of, and the
// overlap saves the loop of single bytes that would end it.
constexpr std::size_t SimdBlock = 16;
template <class TBody>
QUANDIL_ALWAYS_INLINE void ForBlocks(std::size_t Count, TBody Body) {
    for (std::size_t I = 0;; I += SimdBlock) {
        if (I + SimdBlock >= Count) return Body(Count - SimdBlock);
        Body(I);
    }
}

// The compiler's vector operations on sixteen bytes at once, in a function
// marked QUANDIL_SSE2: with GCC and Clang on x86.
#if QUANDIL_X86 && defined(__GNUC__)
#define QUANDIL_SIMD_BYTES 1
using TSimdBytes = signed char __attribute__((vector_size(SimdBlock)));

QUANDIL_SSE2 QUANDIL_ALWAYS_INLINE TSimdBytes SimdBytesAt(const char* P) {
    TSimdBytes Bytes;
    std::memcpy(&Bytes, P, SimdBlock);
    return Bytes;
}

// A bit for each byte that is set.
QUANDIL_SSE2 QUANDIL_ALWAYS_INLINE unsigned SetBytes(TSimdBytes Bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(Bytes)));
}
#else
#define QUANDIL_SIMD_BYTES 0
#endif

inline bool HasSse2() {
#if !QUANDIL_X86
    return false;
#elif QUANDIL_SSE2_ALWAYS
    return true;
#elif defined(_MSC_VER)
    static const bool Has = [] {
        int Regs[4];
        __cpuid(Regs, 1);
        return (Regs[3] & (1 << 26)) != 0;
    }();
    return Has;
#else
    static const bool Has = __builtin_cpu_supports("sse2");
    return Has;
#endif
}
