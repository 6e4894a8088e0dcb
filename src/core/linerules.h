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

namespace LineRules {

constexpr char CtrlZ = 26;
constexpr char Cr = 13;
constexpr char Lf = 10;

// The first byte of P..End that is A or B, a machine word at a time: it needs
// no SIMD, and lines are too short for a library call. A word is tested for bytes below both at once, which holds while both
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
    const char* End;  // past the lines, where they reach
    bool Stopped;     // a CR without its LF or a Ctrl-Z stood among them
};

// Marks Here, followed by Next, when it is a CR without its LF or a Ctrl-Z:
// a byte, or many bytes at once (each mark then 0 or -1). No vector passes
// by value, whose passing differs between 32-bit builds with and without SSE.
template <class TBytes, class TMarks>
QUANDIL_ALWAYS_INLINE void MarkStops(TMarks& Marks, const TBytes& Here, const TBytes& Next) {
    Marks |= ((Here == Cr) & (Next != Lf)) | (Here == CtrlZ);
}

// From P, the lines up to the last CR before End's last byte, if that CR has
// its LF and so has every CR before it and no Ctrl-Z comes first; else none.
inline TRun CrLfRunOf(const char* P, const char* End) {
    const char* Last = End;
    while (Last - P >= 2 && Last[-2] != Cr) --Last;
    if (Last - P < 2) return {P, false};
    // Each CR or Ctrl-Z before that CR's LF, found a machine word at a time.
    for (const char* Q = P; Q != Last; Q += 2) {
        Q = FindEither(Q, Last - 1, Cr, CtrlZ);
        int Stop = 0;
        MarkStops(Stop, Q[0], Q[1]);
        if (Stop != 0) return {P, true};
    }
    return {Last, false};
}

#if QUANDIL_SIMD_BYTES
// The same with SSE2, sixteen bytes at a time.
QUANDIL_SSE2 inline TRun CrLfRunSse2(const char* P, const char* End) {
    constexpr auto Block = static_cast<std::ptrdiff_t>(SimdBlock);
    if (End - P <= Block) return CrLfRunOf(P, End);
    // The last CR before End's last byte, from the back.
    const char* Before = End - 1;
    unsigned Crs = 0;
    while (Before - P >= Block &&
           (Crs = SetBytes(SimdBytesAt(Before - SimdBlock) == Cr)) == 0)
        Before -= SimdBlock;
    if (Crs == 0) return CrLfRunOf(P, Before + 1);
    const char* const Last = Before - SimdBlock + (31 - std::countl_zero(Crs)) + 2;
    const auto Count = static_cast<std::size_t>(Last - P) - 1;
    if (Count < SimdBlock) return CrLfRunOf(P, Last);
    TSimdBytes Stops = {};
    ForBlocks(Count, [&](std::size_t I) QUANDIL_SSE2 { MarkStops(Stops, SimdBytesAt(P + I), SimdBytesAt(P + I + 1)); });
    return SetBytes(Stops) != 0 ? TRun{P, true} : TRun{Last, false};
}
#endif

// As fast as the processor can.
inline TRun CrLfRun(const char* P, const char* End) {
#if QUANDIL_SIMD_BYTES
    if (HasSse2()) return CrLfRunSse2(P, End);
#endif
    return CrLfRunOf(P, End);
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
    bool Stopped = false; // CrLfRun: a CR without its LF or a Ctrl-Z stood there
};

enum class TScanFor {
    Line,      // one line's text and what ends it
    LineHead,  // the same, and whether a CR ended it and an LF stood in it
    CrLfRun,   // the lines ended by CR LF that stand whole from P on: Next past
               // them, or P and Stopped when a lone CR or a Ctrl-Z stands there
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
