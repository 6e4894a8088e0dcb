// The line rules of the input, for the text files' own use: how the bytes of
// a read buffer make lines. ScanLine decides them; the text files go through
// it on every way through the input.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace LineRules {

constexpr char CtrlZ = 26;
constexpr char Cr = 13;
constexpr char Lf = 10;

// The first byte of P..End that is A or B, a machine word at a time: lines
// are too short for a library call. A word is tested for bytes below both at
// once, which holds while both lie below 128; such a byte that is neither (a
// TAB, say) costs a second look, not a miss.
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

// Where a scan of the input buffer stopped.
enum class TStop {
    Open,   // at the buffer's end, within a line
    Line,   // at a line end
    Edge,   // at a CR that is the buffer's last byte: its LF may come with the next buffer
    Input,  // at Ctrl-Z, the end of the input
};

struct TScan {
    const char* TextEnd;  // where the line's text stops
    const char* Next;     // where the next line begins: past the line end, else TextEnd (End at the edge)
    TStop Stop;
    // The line ended in CR LF, as every written line does.
    bool EndsInCrLf() const { return Next - TextEnd == 2; }
};

// The line from P, with LineEnd the line end in force: where it is CR, CR LF
// or a CR alone ends a line and an LF is text; where it is LF, LF alone ends
// a line and a CR is text. Ctrl-Z ends the input, whatever follows it.
inline TScan ScanLine(char LineEnd, const char* P, const char* End) {
    const char* const Q = FindEither(P, End, LineEnd, CtrlZ);
    if (Q == End) return {Q, Q, TStop::Open};
    if (*Q == CtrlZ) return {Q, Q, TStop::Input};
    if (LineEnd != Cr) return {Q, Q + 1, TStop::Line};
    if (Q + 1 == End) return {Q, End, TStop::Edge};
    return {Q, Q + 1 + (Q[1] == Lf), TStop::Line};
}

}  // namespace LineRules
