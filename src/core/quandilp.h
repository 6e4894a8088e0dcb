// The conversion of an SP-file into its CSV file.
#pragma once

#include <cstring>
#include <string>

#include "core/cpu.h"
#include "core/textfiles.h"

// The character rule: TAB becomes ";", and "." becomes "," with the decimal comma.
constexpr char ConvertedChar(char C, bool Comma) {
    const char Dot = Comma ? ',' : '.';
    return C == '.' ? Dot : C == '\t' ? ';' : C;
}

// What the conversion asks of the window that runs it. It is also the way the
// converted text reaches the CSV file: Put applies the character rule.
class TSpFileQueries : public TTextPutter {
public:
    // Full path of the file the user confirmed last.
    virtual std::string ChosenFile() = 0;
    // Whether "." becomes "," (the check box). Asked at every character,
    // since the window's answer is the one of the moment.
    virtual bool DecimalComma() = 0;
    // True when DecimalComma cannot change within one conversion; it is then
    // asked once, and whole buffers are converted at a time.
    virtual bool DecimalCommaFixed() { return false; }
    // The character rule on Count characters of a line, From into To, asking
    // DecimalComma at each position. A window that answers from a field
    // overrides it with ConvertCharsAsking on its own final type, so that the
    // question costs a load, not a call; it may then take whole lines with
    // their line ends (TakesLineEnds), as the rule leaves CR and LF alone.
    // Within one call of Put the answer of such a window cannot change.
    void Put(char* To, const char* From, std::size_t Count) override;
};

// ConvertedChar for every byte, without and with the decimal comma.
struct TConvertedChars {
    char With[2][256] = {};
    constexpr TConvertedChars() {
        for (int Comma = 0; Comma < 2; ++Comma)
            for (int C = 0; C < 256; ++C) With[Comma][C] = ConvertedChar(static_cast<char>(C), Comma != 0);
    }
};
inline constexpr TConvertedChars ConvertedChars;

// The character rule asking at each character, in turn; a look-up takes the
// place of the tests. To is no part of the window: with that said, the
// compiler may read an answer held in a field once for the whole run.
template <class TQueries>
void ConvertEachChar(char* __restrict To, const char* From, std::size_t Count, TQueries& Queries) {
    for (std::size_t I = 0; I < Count; ++I)
        To[I] = ConvertedChars.With[Queries.DecimalComma()][static_cast<unsigned char>(From[I])];
}

#if QUANDIL_X86
// With SSE2 the compiler tests a block of characters at once; Count is one
// block or more.
QUANDIL_SSE2 inline void ConvertCharsComparing(char* To, const char* From, std::size_t Count, bool Comma) {
    ForBlocks(Count, [&](std::size_t I) QUANDIL_SSE2 {
        char Block[SimdBlock];
        std::memcpy(Block, From + I, SimdBlock);
        for (char& C : Block) C = ConvertedChar(C, Comma);
        std::memcpy(To + I, Block, SimdBlock);
    });
}
#endif

// For a window that answers from a field, on its own final type. Where the
// processor tests many characters at once it is asked once, as its answer
// cannot change within the call; else at each character.
template <class TQueries>
void ConvertCharsAsking(char* To, const char* From, std::size_t Count, TQueries& Queries) {
#if QUANDIL_X86
    if (Count >= SimdBlock && HasSse2()) return ConvertCharsComparing(To, From, Count, Queries.DecimalComma());
#endif
    ConvertEachChar(To, From, Count, Queries);
}

// The CSV file's name, beside the SP-file: the first "." of the file's own
// name and the two characters (UTF-8) after it go, ".csv" is appended. Both
// "\\" and "/" end a folder, on every platform.
std::string CsvFileName(const std::string& SpFileName);

// A data line longer than this goes through in parts of it, each written as
// soon as it is read, so that no line takes more memory; a shorter line is
// read whole before it is written.
constexpr std::size_t LinePartSize = 1024 * 1024;

// Reads the chosen SP-file and writes its CSV file. Failures are raised as
// EInOutError (file steps) or Exception (no data marker); nothing is caught.
// PartSize 0 stands for LinePartSize; tests take small parts to reach them.
void ConvertSpFile(TSpFileQueries& Queries, std::uint32_t BufSize = DefaultTextBufSize,
                   std::size_t PartSize = LinePartSize);
