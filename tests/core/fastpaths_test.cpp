// The fast forms against the rules they stand for: lines ended by CR LF
// against ScanLine, the character rule against its statement, at every
// alignment and length. Each buffer holds no byte past its end, so that a look
// past it is a fault under AddressSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fastpaths.h"
#include "core/linerules.h"

namespace {

using namespace LineRules;
using FastPaths::CrLfLinesAtOnce;

// Six lines of eight bytes, each ended by CR LF at 6 and 7.
const std::string Lines = [] {
    std::string Text;
    for (int I = 0; I < 6; ++I) Text += "abcde\t\r\n";
    return Text;
}();

// Where the lines ended by CR LF from P stop, found by ScanLine line by line:
// before a line that does not end in CR LF, or at End.
const char* CrLfLinesByScan(const char* P, const char* End) {
    for (;;) {
        const TScan Scan = ScanLine(Cr, P, End);
        if (Scan.Stop != TStop::Line || !Scan.EndsInCrLf()) return P;
        P = Scan.Next;
    }
}

// Whether this processor takes many bytes at once (where the form is built for it).
bool TakesManyAtOnce() {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
    return __builtin_cpu_supports("sse2");
#else
    return false;  // not known here: only what is found is checked
#endif
}

// The lines found at once are lines ScanLine finds, and where the processor
// takes many bytes at once it leaves at most the lines of the last sixteen
// bytes and of the block with a stop.
void ExpectLinesAtOnce(const std::string& Text, std::size_t From) {
    const std::vector<char> Buffer(Text.begin(), Text.end());
    const char* const P = Buffer.data() + From;
    const char* const End = Buffer.data() + Buffer.size();
    const char* const Found = CrLfLinesAtOnce(Cr, P, End);
    const char* const ByScan = CrLfLinesByScan(P, End);
    ASSERT_GE(Found, P);
    ASSERT_LE(Found, ByScan);
    EXPECT_EQ(CrLfLinesByScan(P, Found), Found) << "not at a line's start";
    if (TakesManyAtOnce()) {
        EXPECT_LT(ByScan - Found, 2 * 16) << "found " << Found - P << " of " << ByScan - P;
    }
}

TEST(FastPaths, CrLfLinesAtOnceStopWhereScanLineSaysALineDoesNotEndInCrLf) {
    for (std::size_t From = 0; From < 8; ++From) {
        SCOPED_TRACE("from " + std::to_string(From));
        for (std::size_t Size = From; Size <= Lines.size(); ++Size) ExpectLinesAtOnce(Lines.substr(0, Size), From);
        ExpectLinesAtOnce(Lines + std::string(40, 'x'), From);
        for (std::size_t At = From; At < Lines.size(); ++At) {
            SCOPED_TRACE("at " + std::to_string(At));
            std::string Buffer = Lines + Lines;
            Buffer[At] = CtrlZ;
            ExpectLinesAtOnce(Buffer, From);
            Buffer = Lines + Lines;
            Buffer[At] = Cr;  // a lone CR, or (at 6) CR CR LF
            ExpectLinesAtOnce(Buffer, From);
            Buffer = Lines + Lines;
            Buffer[At] = Lf;  // text
            ExpectLinesAtOnce(Buffer, From);
        }
    }
    // With LF as the line end no line ends in CR LF.
    EXPECT_EQ(CrLfLinesAtOnce(Lf, Lines.data(), Lines.data() + Lines.size()), Lines.data());
}

// Every byte value at every place of a block: "." becomes the dot asked for,
// TAB ";", the rest stays; nothing past the bytes done is touched, and where
// the processor takes many at once it leaves fewer than sixteen.
TEST(FastPaths, CharsAtOnceFollowTheCharacterRule) {
    std::string Bytes;
    for (int C = 0; C < 256; ++C) Bytes += static_cast<char>(C);
    for (const char Dot : {',', '.'})
        for (std::size_t From = 0; From < 16; ++From)
            for (std::size_t Count :
                 {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{47}, Bytes.size() - From}) {
                SCOPED_TRACE(std::string("dot ") + Dot + ", from " + std::to_string(From) + ", count " +
                             std::to_string(Count));
                const std::vector<char> In(Bytes.begin() + From, Bytes.begin() + From + Count);
                std::vector<char> Out(Count, '#');
                const std::size_t Done = FastPaths::CharsAtOnce(Out.data(), In.data(), Count, Dot);
                ASSERT_LE(Done, Count);
                if (TakesManyAtOnce()) {
                    EXPECT_LT(Count - Done, 16u);
                }
                for (std::size_t I = 0; I < Count; ++I) {
                    const char Want = I >= Done ? '#' : In[I] == '.' ? Dot : In[I] == '\t' ? ';' : In[I];
                    ASSERT_EQ(Out[I], Want) << "byte " << static_cast<int>(static_cast<unsigned char>(In[I]));
                }
            }
}

}  // namespace
