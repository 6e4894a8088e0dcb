// Runs of lines ended by CR LF in a read buffer, found many bytes at a time
// where the processor has SSE2: by the rule, and as the plain code finds them.
#include <gtest/gtest.h>

#include <string>

#include "core/linerules.h"

namespace {

using namespace LineRules;

// Six lines of eight bytes, each ended by CR LF at 6 and 7.
const std::string Lines = [] {
    std::string Text;
    for (int I = 0; I < 6; ++I) Text += "abcde\t\r\n";
    return Text;
}();

void ExpectRun(const std::string& Buffer, std::size_t From, std::size_t End, bool Stopped) {
    const char* const Start = Buffer.data();
    const char* const P = Start + From;
    const char* const Stop = Start + Buffer.size();
    const TRun Found = CrLfRun(P, Stop), Plain = CrLfRunOf(P, Stop);
    EXPECT_EQ(Found.End - Start, static_cast<std::ptrdiff_t>(End));
    EXPECT_EQ(Found.Stopped, Stopped);
    EXPECT_EQ(Plain.End, Found.End) << "compiled for any processor";
    EXPECT_EQ(Plain.Stopped, Found.Stopped) << "compiled for any processor";
}

TEST(LineRules, RunsEndAtTheLastCrLfBeforeTheBuffersEnd) {
    // A CR at the buffer's edge waits for the next buffer and stops nothing.
    for (std::size_t Size = 0; Size <= Lines.size(); ++Size) {
        SCOPED_TRACE("buffer of " + std::to_string(Size));
        ExpectRun(Lines.substr(0, Size), 0, Size / 8 * 8, false);
    }
    // A last line without its end that is longer than a block, or text without any CR.
    for (std::size_t Tail : {15u, 16u, 17u, 32u, 40u}) {
        SCOPED_TRACE("open line of " + std::to_string(Tail));
        ExpectRun(Lines + std::string(Tail, 'x'), 0, 48, false);
        ExpectRun("ab\r\n" + std::string(Tail, 'x'), 0, 4, false);
        ExpectRun(std::string(Tail, 'x'), 0, 0, false);
        ExpectRun(std::string(Tail, 'x') + "\r\nab", 0, Tail + 2, false);
    }
    // From within a line, its rest counts as a line.
    for (std::size_t From = 0; From < Lines.size(); ++From) {
        SCOPED_TRACE("from " + std::to_string(From));
        ExpectRun(Lines, From, From == 47 ? 47 : 48, false);
    }
}

TEST(LineRules, ALoneCrOrCtrlZAmongTheLinesLeavesThemToBeTakenOneByOne) {
    for (std::size_t At = 0; At < Lines.size(); ++At) {
        if (At % 8 >= 6) continue;
        SCOPED_TRACE("Ctrl-Z at " + std::to_string(At));
        std::string Buffer = Lines;
        Buffer[At] = CtrlZ;
        ExpectRun(Buffer, 0, 0, true);
        // After the last of them, it stops nothing.
        ExpectRun(Buffer.substr(0, At + 1), 0, At / 8 * 8, false);
    }
    for (std::size_t Line = 0; Line < 6; ++Line) {
        SCOPED_TRACE("lone CR in line " + std::to_string(Line));
        std::string Buffer = Lines;
        Buffer[Line * 8 + 7] = 'x';
        ExpectRun(Buffer, 0, 0, true);
        // An LF alone is text: only a CR needs one after it.
        Buffer[Line * 8 + 7] = '\n';
        Buffer[Line * 8 + 2] = '\n';
        ExpectRun(Buffer, 0, 48, false);
    }
}

}  // namespace
