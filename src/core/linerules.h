// The line rules of the input, for the text files' own use: how the bytes of
// a read buffer make lines. ScanLines finds every line end and Ctrl-Z; the
// text files go through it on every way through the input.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/cpu.h"
#include "core/textfiles.h"

#if QUANDIL_X86
#include <emmintrin.h>
#endif

namespace LineRules {

constexpr char CtrlZ = 26;
constexpr char Cr = 13;
constexpr char Lf = 10;

// The first byte of P..End that is A or B, a machine word at a time: the
// 32-bit programs run without SIMD, and lines are too short for a library
// call. A word is tested for bytes below both at once, which holds while both
// lie below 128; such a byte that is neither (a TAB, say) costs a second look,
// not a miss.
inline const char* FindEither(const char* P, const char* End, char A, char B) {
    using TWord = std::uintptr_t;
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    constexpr TWord Ones = ~TWord{0} / 255, Highs = Ones << 7;
    const TWord Below = Ones * (std::max(static_cast<unsigned char>(A), static_cast<unsigned char>(B)) + 1u);
    while (End - P >= static_cast<std::ptrdiff_t>(sizeof(TWord))) {
        TWord Word;
        std::memcpy(&Word, P, sizeof Word);
        // The high bit of each byte below the bound; a wrong mark can only
        // follow a right one, so the lowest mark is such a byte.
        const TWord Marks = (Word - Below) & ~Word & Highs;
        if (Marks == 0) {
            P += sizeof(TWord);
            continue;
        }
        P += std::countr_zero(Marks) / 8;
        if (*P == A || *P == B) return P;
        ++P;
    }
    while (P != End && *P != A && *P != B) ++P;
    return P;
}

// How far lines ended by CR LF reach from a point of the buffer.
struct TRun {
    const char* End;  // past the last CR LF before any stop
    bool Stopped;     // a CR without its LF or a Ctrl-Z came before the buffer's end
};

// The same a byte at a time, from P on, with the lines reaching to RunEnd so far.
inline TRun CrLfRunBytes(const char* P, const char* End, const char* RunEnd) {
    for (; P != End; ++P) {
        if (*P == CtrlZ) return {RunEnd, true};
        if (*P != Cr) continue;
        if (End - P < 2) break;  // its LF may come with the next buffer
        if (P[1] != Lf) return {RunEnd, true};
        RunEnd = ++P + 1;
    }
    return {RunEnd, false};
}

#if QUANDIL_X86
// Sixteen bytes at a time, each CR against the byte after it; the last block
// ends a byte before End and may overlap the one before, whose bytes stopped
// nothing.
QUANDIL_SSE2 inline TRun CrLfRunSse2(const char* P, const char* End) {
    if (End - P <= 16) return CrLfRunBytes(P, End, P);
    const __m128i Crs = _mm_set1_epi8(Cr), Lfs = _mm_set1_epi8(Lf), Zs = _mm_set1_epi8(CtrlZ);
    const char* const LastBlock = End - 17;
    const char* RunEnd = P;
    for (const char* Q = P;; Q = std::min(Q + 16, LastBlock)) {
        const __m128i Here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Q));
        const __m128i After = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Q + 1));
        const auto CrAt = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Here, Crs)));
        const auto LfAfter = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(After, Lfs)));
        const unsigned Stops = (CrAt & ~LfAfter) | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Here, Zs)));
        unsigned Ends = CrAt & LfAfter;
        if (Stops != 0) Ends &= (Stops & (0u - Stops)) - 1;  // those before the first stop
        if (Ends != 0) RunEnd = Q + std::bit_width(Ends) + 1;
        if (Stops != 0) return {RunEnd, true};
        if (Q == LastBlock) break;
    }
    // The last byte: a CR there waits for its LF.
    return {RunEnd, End[-1] == CtrlZ};
}
#endif

// As fast as the processor can.
inline TRun CrLfRun(const char* P, const char* End) {
#if QUANDIL_X86
    if (HasSse2()) return CrLfRunSse2(P, End);
#endif
    return CrLfRunBytes(P, End, P);
}

// Where a scan of the input buffer stopped.
enum class TStop {
    Open,   // at the buffer's end, within a line
    Line,   // at a line end
    Edge,   // at a CR that is the buffer's last byte: its LF may come with the next buffer
    Input,  // at Ctrl-Z, the end of the input
};

struct TScan {
    const char* TextEnd;  // where the line's text stops
    const char* Next;     // where the next line begins: past the line end, else TextEnd
    TStop Stop;
    bool CrEnd = false;   // LineHead: the text stopped at a CR
    bool Lf = false;      // LineHead: an LF stood in the text
    bool Stopped = false; // CrLfRun: a CR without its LF or a Ctrl-Z ended the run
};

enum class TScanFor {
    Line,      // one line's text and what ends it
    LineHead,  // the same, and whether a CR ended it and an LF stood in it
    CrLfRun,   // the lines ended by CR LF that stand whole from P on, Next past
               // them, and whether something other than the buffer's end ended them
    EdgeLf,    // P follows a CR at the edge: Next past P's byte when it is that CR's LF
};

// The line rules, for every way through the input: in a file of CR lines, CR
// LF or a CR alone ends a line and an LF is text; in an LF file LF alone ends
// a line and a CR is text; Ctrl-Z ends the input, whatever follows it.
template <TScanFor For>
inline TScan ScanLines(const TTextFile& F, const char* P, const char* End) {
    const char EndByte = F.LfLineEnds ? Lf : Cr;
    if constexpr (For == TScanFor::EdgeLf) return {P, P + (EndByte == Cr && P != End && *P == Lf), TStop::Line};
    if constexpr (For == TScanFor::CrLfRun) {
        if (EndByte != Cr) return {P, P, TStop::Line};
        const TRun Run = CrLfRun(P, End);
        TScan Scan{Run.End, Run.End, TStop::Line};
        Scan.Stopped = Run.Stopped;
        return Scan;
    }
    const char* Q = FindEither(P, End, EndByte, CtrlZ);
    TScan Scan{Q, Q, TStop::Open};
    if constexpr (For == TScanFor::LineHead) {
        Scan.CrEnd = Q != End && *Q == Cr;
        Scan.Lf = EndByte == Cr && std::memchr(P, Lf, static_cast<std::size_t>(Q - P)) != nullptr;
    }
    if (Q == End) return Scan;
    if (*Q == CtrlZ) {
        Scan.Stop = TStop::Input;
    } else if (EndByte == Cr && Q + 1 == End) {
        Scan.Stop = TStop::Edge;
        Scan.Next = End;
    } else {
        Scan.Stop = TStop::Line;
        Scan.Next = Q + 1 + (EndByte == Cr && Q[1] == Lf);
    }
    return Scan;
}

}  // namespace LineRules
