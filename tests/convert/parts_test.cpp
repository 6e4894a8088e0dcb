// The batch converter's own rules, on the functions that make them.
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/folder.h"
#include "convert/summary.h"

namespace {

TEST(SpFileNames, KeepsNamesEndingInSpInNameOrder) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> Table = {
        {{"b.sp", "A.SP", "c.Sp", "d.sP"}, {"A.SP", "b.sp", "c.Sp", "d.sP"}},
        {{"notes.txt", "x.sp.bak", "sp", "x.spx", "y.csv", "z.sp"}, {"z.sp"}},
        {{"probe10.sp", "probe2.sp", "Probe1.sp"}, {"Probe1.sp", "probe10.sp", "probe2.sp"}},
        {{"a.sp", "A.sp"}, {"A.sp", "a.sp"}},  // same letters: a fixed order all the same
        {{".sp", "\xE4.sp", "a b.sp"}, {".sp", "a b.sp", "\xE4.sp"}},
        {{}, {}},
    };
    for (const auto& [Names, Kept] : Table) EXPECT_EQ(SpFileNames(Names), Kept);
}

TEST(ShowsSummary, OnlyInAShownConsoleOfItsOwnAndOnlyWhenSomethingWentWrong) {
    struct TCase {
        std::uint32_t ConsoleProcesses;
        bool ConsoleShown;
        int ExitStatus;
        bool Shown;
    };
    const std::vector<TCase> Table = {
        {1, true, 1, true},   {1, true, 2, true},   {1, true, 0, false},  // Explorer: drop, double-click, all converted
        {2, true, 1, false},  {3, true, 2, false},  {0, false, 1, false}, // a prompt or script, or no console at all
        {1, false, 1, false}, {1, false, 2, false},                       // a console without a window: nobody sees
    };
    for (const TCase& Case : Table)
        EXPECT_EQ(ShowsSummary(Case.ConsoleProcesses, Case.ConsoleShown, Case.ExitStatus), Case.Shown)
            << Case.ConsoleProcesses << " processes, shown " << Case.ConsoleShown << ", status " << Case.ExitStatus;
}

TEST(SummaryText, CountsAndNamesEachFailureWithItsMessage) {
    std::string Text = SummaryText(1, {{"C:\\Messungen\\fehlt.sp", "Datei nicht gefunden (code 2)"}});
    EXPECT_EQ(Text,
              "Converted: 1 file.\nFailed: 1 file:\n\n"
              "C:\\Messungen\\fehlt.sp:\n    Datei nicht gefunden (code 2)\n");
    EXPECT_EQ(SummaryText(0, {{"a.sp", "x"}, {"b.sp", "y"}}).rfind("Converted: 0 files.\nFailed: 2 files:\n", 0), 0u);
}

TEST(SummaryText, LongListIsCutAndSaysHowManyAreLeft) {
    std::vector<TFailedFile> Failures;
    for (int I = 1; I <= 40; ++I) Failures.push_back({std::string("f").append(std::to_string(I)).append(".sp"), "Keine Zeile #DATA gefunden"});
    std::string Text = SummaryText(7, Failures);
    EXPECT_NE(Text.find("Failed: 40 files:"), std::string::npos);
    EXPECT_NE(Text.find("\nf12.sp:"), std::string::npos);
    EXPECT_EQ(Text.find("\nf13.sp:"), std::string::npos);
    EXPECT_NE(Text.find("... and 28 files more."), std::string::npos) << Text;
    EXPECT_LT(std::count(Text.begin(), Text.end(), '\n'), 45);
}

}  // namespace
