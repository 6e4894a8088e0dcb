// The line rules on one read buffer: where a line's text stops, where the
// next line begins and what stopped the scan, under either line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/linerules.h"

namespace {

using namespace LineRules;

struct TScanCase {
    const char* Title;
    char LineEnd;
    std::string Buffer;
    std::ptrdiff_t TextEnd, Next;
    TStop Stop;
};

TEST(LineRules, ScanLineFindsTheLineEndInForceAndCtrlZ) {
    const std::string Z(1, CtrlZ);
    const std::vector<TScanCase> Cases = {
        {"cr lf", Cr, "ab\r\ncd", 2, 4, TStop::Line},
        {"lone cr", Cr, "ab\rcd", 2, 3, TStop::Line},
        {"cr cr lf: the first cr is alone", Cr, "ab\r\r\n", 2, 3, TStop::Line},
        {"an lf is text", Cr, "a\nb\r\n", 3, 5, TStop::Line},
        {"cr at the edge", Cr, "ab\r", 2, 3, TStop::Edge},
        {"no line end", Cr, "abc", 3, 3, TStop::Open},
        {"empty buffer", Cr, "", 0, 0, TStop::Open},
        {"ctrl-z ends the input", Cr, "ab" + Z + "\r\n", 2, 2, TStop::Input},
        {"ctrl-z after the line end stops nothing yet", Cr, "ab\r\n" + Z, 2, 4, TStop::Line},
        {"lf alone", Lf, "ab\ncd", 2, 3, TStop::Line},
        {"lf: a cr is text", Lf, "a\rb\ncd", 3, 4, TStop::Line},
        {"lf: cr lf ends in the lf", Lf, "ab\r\n", 3, 4, TStop::Line},
        {"lf: a cr at the edge is text", Lf, "ab\r", 3, 3, TStop::Open},
        {"lf: ctrl-z", Lf, "a\r" + Z + "\n", 2, 2, TStop::Input},
        // The word-wise search: bytes just below the ones sought, and their
        // twins with the high bit set, must not be taken for them.
        {"near bytes", Cr, "\t\x0C\x19\x8D\x9A\xFF\x0E\x1B\t\x8D\r\n", 10, 12, TStop::Line},
        {"near bytes, ctrl-z", Cr, "\x8D\x9A\x0C\x19\x8D\x9A\x0C\x19" "\x1A\r", 8, 8, TStop::Input},
    };
    for (const TScanCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        const char* const P = Case.Buffer.data();
        const TScan Scan = ScanLine(Case.LineEnd, P, P + Case.Buffer.size());
        EXPECT_EQ(Scan.TextEnd - P, Case.TextEnd);
        EXPECT_EQ(Scan.Next - P, Case.Next);
        EXPECT_EQ(Scan.Stop, Case.Stop);
        EXPECT_EQ(Scan.EndsInCrLf(), Case.Next - Case.TextEnd == 2);
    }
}

// The search goes a machine word at a time: the line end found at every
// place of a word, in every alignment, and a second one never first.
TEST(LineRules, ScanLineFindsTheFirstLineEndAtEveryPlace) {
    for (std::size_t Start = 0; Start < 8; ++Start)
        for (std::size_t At = 0; At < 24; ++At) {
            SCOPED_TRACE("from " + std::to_string(Start) + ", line end at " + std::to_string(At));
            std::string Buffer(Start + 40, 'x');
            for (std::size_t I = Start; I < Buffer.size(); I += 3) Buffer[I] = '\t';
            Buffer[Start + At] = Cr;
            Buffer[Start + At + 1] = Lf;
            Buffer[Start + At + 2] = Cr;
            Buffer[Start + 30] = CtrlZ;
            const char* const P = Buffer.data() + Start;
            const TScan Scan = ScanLine(Cr, P, Buffer.data() + Buffer.size());
            EXPECT_EQ(Scan.TextEnd - P, static_cast<std::ptrdiff_t>(At));
            EXPECT_EQ(Scan.Next - P, static_cast<std::ptrdiff_t>(At + 2));
            EXPECT_EQ(Scan.Stop, TStop::Line);
        }
}

}  // namespace
