// The batch converter's own rules, on the functions that make them.
#include <gtest/gtest.h>

#include <algorithm>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include "convert/folder.h"
#include "convert/paths.h"
#include "convert/summary.h"
#include "core/textfiles.h"
#include "support/tempfolder.h"

namespace {

TEST(SpFileNames, KeepsSpAndJcampNamesInNameOrder) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> Table = {
        {{"b.sp", "A.SP", "c.Sp", "d.sP"}, {"A.SP", "b.sp", "c.Sp", "d.sP"}},
        {{"notes.txt", "x.sp.bak", "sp", "x.spx", "y.csv", "z.sp"}, {"z.sp"}},
        {{"probe10.sp", "probe2.sp", "Probe1.sp"}, {"Probe1.sp", "probe10.sp", "probe2.sp"}},
        {{"a.sp", "A.sp"}, {"A.sp", "a.sp"}},  // same letters: a fixed order all the same
        {{".sp", "\xE4.sp", "a b.sp"}, {".sp", "a b.sp", "\xE4.sp"}},
        {{"c.JDX", "b.dx", "a.jcamp", "d.sp", "e.jdx.bak", "f.dxx", "g.jcam"}, {"a.jcamp", "b.dx", "c.JDX", "d.sp"}},
        {{}, {}},
    };
    for (const auto& [Names, Kept] : Table) EXPECT_EQ(SpFileNames(Names), Kept);
}

// A folder's listing as a test wants it: a failure, or a few names.
std::int32_t DeniedListing(const std::string&, std::vector<std::string>&) { return ErrorAccessDenied; }
std::int32_t NotReadyListing(const std::string&, std::vector<std::string>&) { return ErrorNotReady; }
std::int32_t ExportsListing(const std::string&, std::vector<std::string>& Names) {
    Names = {"b.sp", "x.ASC", "A.SP", "notes.txt"};
    return 0;
}
std::int32_t AscOnlyListing(const std::string&, std::vector<std::string>& Names) {
    Names = {"a.ASC", "b.asc", "c.Asc", "readme.txt"};
    return 0;
}

// A listing that fails says why, as a file would; it is never "no SP-file".
TEST(SpFilesIn, FailedListingRaisesItsOwnCode) {
    struct TCase {
        TFolderLister Listing;
        std::int32_t Code;
        const char* Message;
    } Cases[] = {{DeniedListing, ErrorAccessDenied, "Dateizugriff verweigert"},
                 {NotReadyListing, ErrorNotReady, "E/A-Fehler 21"}};
    for (const TCase& Case : Cases) {
        try {
            SpFilesIn("data", Case.Listing);
            ADD_FAILURE() << "no failure for code " << Case.Code;
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.IoCode, Case.Code);
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
}

TEST(SpFilesIn, GivesTheNamesOrSaysWhichOtherExportsItSaw) {
    EXPECT_EQ(SpFilesIn("data", ExportsListing), (std::vector<std::string>{"A.SP", "b.sp"}));
    try {
        SpFilesIn("data", AscOnlyListing);
        ADD_FAILURE();
    } catch (const EInOutError&) {
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Der Ordner enthält keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp), aber 3 Dateien *.ASC; diese bitte einzeln angeben");
    }
}

// The folder's part made once must give each file the path FullPath gives it
// alone, whatever way the folder is spelt.
TEST(FullFolderPart, AndANameGiveTheFullPathOfTheFile) {
    TTempFolder Folder;
    std::filesystem::create_directories(Folder.Root() / "sub");
    std::filesystem::create_directories(Folder.Root() / "x");
    const std::string Root = Utf8Path(Folder.Root());
    const std::vector<std::string> Folders = {
        ".", "sub/../x", "x/", "x//", "./x/.", "x ", "x.", Root, Root + "/", Root + "/sub/../x", Root + "/x/.", Root + "/sub/..", "/",
    };
    const std::vector<std::string> Names = {"a.b.sp", "\xC3\xA4.sp", "M b.SP", "...sp"};
    for (const std::string& Each : Folders)
        for (const std::string& Name : Names)
            EXPECT_EQ(FullFolderPart(Each) + Name, FullPath(InFolder(Each, Name))) << Each << " + " << Name;
#ifdef _WIN32
    const std::string Separator = "\\";
#else
    const std::string Separator = "/";
#endif
    EXPECT_EQ(FullFolderPart(Root + "/x/."), Root + Separator + "x" + Separator);
}

TEST(NoSpFileMessage, CountsTheSpLikeFilesByEnding) {
    const std::string None = "Der Ordner enthält keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp)";
    const std::vector<std::pair<std::vector<std::string>, std::string>> Table = {
        {{}, None},
        {{"readme.txt", "probe.csv", "asc", "x.asc.bak"}, None},
        {{"probe.asc"}, None + ", aber 1 Datei *.ASC; diese bitte einzeln angeben"},
        {{"a.ASC", "b.asc", "c.txt"}, None + ", aber 2 Dateien *.ASC; diese bitte einzeln angeben"},
    };
    for (const auto& [Names, Message] : Table) EXPECT_EQ(NoSpFileMessage(Names), Message);
}

#ifdef __linux__
// Root reads every folder through two capabilities: this thread goes without
// them while the object lives, so that a folder's rights count for it too.
class TFolderRightsCount {
public:
    TFolderRightsCount() {
        if (syscall(SYS_capget, &Header, Saved) != 0) return;
        __user_cap_data_struct Fewer[2] = {Saved[0], Saved[1]};
        Fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Dropped = syscall(SYS_capset, &Header, Fewer) == 0;
    }
    ~TFolderRightsCount() {
        if (Dropped) syscall(SYS_capset, &Header, Saved);
    }
    TFolderRightsCount(const TFolderRightsCount&) = delete;
    TFolderRightsCount& operator=(const TFolderRightsCount&) = delete;

private:
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2] = {};
    bool Dropped = false;
};
#endif

// The real listing's failures, where a test can make them.
TEST(FileNamesIn, MissingFolderAndAFolderThatMayNotBeRead) {
    TTempFolder Folder;
    std::vector<std::string> Names;
    EXPECT_EQ(FileNamesIn(Folder.Path("gone"), Names), ErrorPathNotFound);
    EXPECT_TRUE(Names.empty());
#ifndef _WIN32
    ASSERT_EQ(mkdir(Folder.Path("closed").c_str(), 0), 0);
    {
#ifdef __linux__
        TFolderRightsCount AsAnyUser;
#endif
        if (faccessat(AT_FDCWD, Folder.Path("closed").c_str(), R_OK, AT_EACCESS) == 0) {
            chmod(Folder.Path("closed").c_str(), 0700);
            GTEST_SKIP() << "this user reads every folder; the injected listings above stand in";
        }
        EXPECT_EQ(FileNamesIn(Folder.Path("closed"), Names), ErrorAccessDenied);
    }
    chmod(Folder.Path("closed").c_str(), 0700);
#endif
}

// Two inputs whose CSV names differ only in the case of letters write one file
// on Windows, whose file systems fold case; elsewhere they are two files.
TEST(OutputNameKey, FoldsCaseAsTheFileSystemDoesAndOnlyThere) {
    struct TCase {
        const char8_t* A;
        const char8_t* B;
        bool SameOnWindows;
    } Table[] = {
        {u8"D:\\\u00d6l.csv", u8"d:\\\u00f6L.CSV", true},                  // O-umlaut, Latin letters
        {u8"\u00c41.csv", u8"\u00e41.csv", true},                           // A-umlaut
        {u8"\u0391\u03bb\u03c6\u03b1.csv", u8"\u03b1\u039b\u03a6\u0391.csv", true},  // Greek
        {u8"\u0141\u0104KA.csv", u8"\u0142\u0105ka.csv", true},             // Polish
        {u8"\u042f.csv", u8"\u044f.csv", true},                             // Cyrillic
        {u8"\u00ff.csv", u8"\u0178.csv", true},                             // y-diaeresis and its capital
        {u8"\uff21.csv", u8"\uff41.csv", true},                             // full-width A and a
        {u8"Ma\u00df.csv", u8"MASS.csv", false},                           // sharp s is no SS to a file system
        {u8"\u00df.csv", u8"\u1e9e.csv", false},                            // nor its capital, U+1E9E
        {u8"kinetik.csv", u8"KINETIK.CSV", true},                          // i and I, in every language
        {u8"Z\u0130NN.csv", u8"zinn.csv", false},                          // dotted capital I is no I
        {u8"a.csv", u8"b.csv", false},
        {u8"\u00e4.csv", u8"a.csv", false},
        {u8"\u8bd5.csv", u8"\u6837.csv", false},
    };
    for (const TCase& Case : Table) {
        const std::string A(reinterpret_cast<const char*>(Case.A)), B(reinterpret_cast<const char*>(Case.B));
        SCOPED_TRACE(A + " / " + B);
#ifdef _WIN32
        const bool Same = Case.SameOnWindows;
#else
        const bool Same = false;
#endif
        EXPECT_EQ(OutputNameKey(A) == OutputNameKey(B), Same);
    }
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

// A table's box names the table written, or that none was, and each spectrum left out.
TEST(SummaryText, OfATableNamesItAndTheSpectraLeftOut) {
    EXPECT_EQ(TableSummaryText("D:\\Lauf 3\\Lauf 3 - Tabelle.csv", 2, {{"Lauf 3\\map.sp", "keine Karte"}}),
              "Tabelle geschrieben: D:\\Lauf 3\\Lauf 3 - Tabelle.csv (2 Spektren).\n"
              "Nicht in der Tabelle: 1 Datei:\n\nLauf 3\\map.sp:\n    keine Karte\n");
    EXPECT_EQ(TableSummaryText("", 0, {{"a.sp", "x"}, {"b.sp", "y"}}).rfind(
                  "Keine Tabelle geschrieben.\nNicht in der Tabelle: 2 Dateien:\n", 0),
              0u);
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
