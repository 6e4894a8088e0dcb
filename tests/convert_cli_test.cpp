// End-to-end runs of the batch converter, compared with the window's conversion.
#include <gtest/gtest.h>

#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif
#include <vector>

#include "quandilp.h"
#include "spfiletesting.h"
#include "tempfolder.h"

namespace {

// Runs the built converter through the system shell and checks its exit status, its messages and
// the CSV files it leaves. The fixture fills a folder with inputs, ShellCommand builds a line that
// first changes into that folder, and RunConverter collects status and text. The expected CSV is
// not spelt out for the table of runs: WindowCsv gets it from ConvertSpFile in this process, so
// both ways of converting must agree byte for byte.
struct TRun {
    int Status;
    std::string Output;  // stdout and stderr together
};

#ifdef _WIN32
// Messages go out in the Windows code page there, in UTF-8 elsewhere.
const std::string UUmlaut = "\xFC";
// The build puts a copy of the converter beside this test.
std::string Converter() {
    char Path[MAX_PATH];
    DWORD Length = GetModuleFileNameA(nullptr, Path, MAX_PATH);
    std::string Own(Path, Length);
    return Own.substr(0, Own.find_last_of('\\') + 1) + "quandil-convert.exe";
}
std::string ShellCommand(const std::string& Folder, const std::string& Args) {
    return "cd /d \"" + Folder + "\" && \"" + Converter() + "\" " + Args + " 2>&1";
}
FILE* OpenPipe(const std::string& Command) { return _popen(Command.c_str(), "r"); }
int ClosePipe(FILE* Pipe) { return _pclose(Pipe); }
#else
const std::string UUmlaut = "\xC3\xBC";
// Args stays outside the quotes so that the shell splits it: "a.sp long.sp" reaches the converter
// as two arguments. Folder must hold no single quote, which would end the quoting.
std::string ShellCommand(const std::string& Folder, const std::string& Args) {
    return "cd '" + Folder + "' && '" QUANDIL_CONVERT "' " + Args + " 2>&1";
}
FILE* OpenPipe(const std::string& Command) { return popen(Command.c_str(), "r"); }
// pclose gives a wait status, from which WEXITSTATUS takes the exit code. An end by a signal
// becomes -1, which no case expects.
int ClosePipe(FILE* Pipe) {
    int Raw = pclose(Pipe);
    return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
}
#endif

TRun RunConverter(const std::string& Folder, const std::string& Args) {
    FILE* Pipe = OpenPipe(ShellCommand(Folder, Args));
    TRun Run{-1, ""};
    if (Pipe == nullptr) return Run;
    char Buf[512];
    std::size_t N;
    while ((N = std::fread(Buf, 1, sizeof Buf, Pipe)) > 0) Run.Output.append(Buf, N);
    // Closed only after fread has returned 0: closing earlier could break off a converter that is
    // still writing.
    Run.Status = ClosePipe(Pipe);
    return Run;
}

// What the window writes for the same input.
std::string WindowCsv(const std::string& SpFile, bool Comma) {
    // The reference is made in a folder of its own, so that its CSV cannot replace the one under
    // test beside SpFile.
    TTempFolder Reference;
    std::string Copy = Reference.Path("ref.sp");
    WriteBytes(Copy, ReadBytes(SpFile));
    TSpFileQueriesStub Queries(Copy, Comma);
    ConvertSpFile(Queries);
    return ReadBytes(Reference.Path("ref.csv"));
}

class ConvertCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Long = "#DATA\r\n";
        for (int I = 0; I < 5000; ++I) Long += std::to_string(190 + I) + ".000000\t0.0" + std::to_string(I) + "\r\n";
        WriteBytes(Folder.Path("a.sp"), "title\r\nslit 2.0\r\n#DATA\r\n350.0\t0.1\r\n349.0\t0.2\r\n");
        // The rows run from x 190 to 5189, and the closing line of 70000 dots is longer than 64
        // KiB (65536 bytes).
        WriteBytes(Folder.Path("long.sp"), Long + std::string(70000, '.') + "\r\n");
        WriteBytes(Folder.Path("nomarker.sp"), "header only\r\n");
        WriteBytes(Folder.Path("blocked.sp"), "#DATA\r\n1.0\r\n");
        // A directory that already bears the output's name makes creating blocked.csv fail, while
        // the input itself is readable.
        std::filesystem::create_directory(Folder.Root() / "blocked.csv");
    }
    TTempFolder Folder;
};

struct TCliCase {
    const char* Title;
    std::string Args;
    int Status;
    std::vector<std::string> Said;       // pieces the output must hold, in order
    std::vector<std::string> Converted;  // inputs whose CSV must match the window's
    // Has to agree with Args: false goes with --no-comma, as it sets how the reference is made.
    bool Comma;
};

TEST_F(ConvertCli, RunsAndExitStatuses) {
    // Status 0 means that nothing failed, 1 that at least one input did, and 2 that the command
    // line itself was refused.
    const std::vector<TCliCase> Cases = {
        {"two files", "a.sp long.sp", 0, {}, {"a.sp", "long.sp"}, true},
        {"no comma", "--no-comma a.sp", 0, {}, {"a.sp"}, false},
        {"failures in the middle do not stop the others",
         "a.sp missing.sp nomarker.sp blocked.sp long.sp",
         1,
         {"quandil-convert: missing.sp: Datei nicht gefunden (code 2)\n",
          "quandil-convert: nomarker.sp: Keine Zeile #DATA gefunden\n",
          "quandil-convert: blocked.sp: Dateizugriff verweigert (code 5)\n"},
         {"a.sp", "long.sp"},
         true},
        {"missing folder", "gone/x.sp", 1, {"gone/x.sp: Ung" + UUmlaut + "ltiger Dateiname (code 3)"}, {}, true},
        {"double dash ends options", "-- --no-comma", 1, {"--no-comma: Datei nicht gefunden"}, {}, true},
        {"unknown option", "--fast a.sp", 2, {"unknown option --fast", "Usage: quandil-convert"}, {}, true},
        {"no file", "--no-comma", 2, {"no FILE given", "Usage: quandil-convert"}, {}, true},
        {"help", "--help", 0, {"Usage: quandil-convert [--no-comma] [--] FILE..."}, {}, true},
        {"version", "--version", 0, {"quandil-convert 1."}, {}, true},
    };
    for (const TCliCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        // Without this a CSV left by an earlier case could pass for the output of this one.
        for (const char* Csv : {"a.csv", "long.csv"}) std::filesystem::remove(Folder.Path(Csv));
        TRun Run = RunConverter(Folder.Root().string(), Case.Args);
        EXPECT_EQ(Run.Status, Case.Status) << Run.Output;
        std::size_t At = 0;
        for (const std::string& Piece : Case.Said) {
            // The search starts behind the previous piece, which is what enforces the order. A
            // missing piece leaves At alone, so the later ones are still looked for.
            std::size_t Found = Run.Output.find(Piece, At);
            EXPECT_NE(Found, std::string::npos) << "missing: " << Piece << "\nin: " << Run.Output;
            At = Found == std::string::npos ? At : Found + Piece.size();
        }
        // A successful run with no expected text must be silent.
        if (Case.Said.empty() && Case.Status == 0) {
            EXPECT_EQ(Run.Output, "");
        }
        for (const std::string& In : Case.Converted) {
            // Cuts at the first dot, so a.sp gives a.csv; the inputs listed must have no other
            // dot.
            std::string Csv = Folder.Path(In.substr(0, In.find('.')) + ".csv");
            EXPECT_EQ(ReadBytes(Csv), WindowCsv(Folder.Path(In), Case.Comma)) << In;
        }
    }
}

// probe1.sp and probe1.SP (or probe1.s) name one CSV: the second must not overwrite the first's.
TEST_F(ConvertCli, SecondInputWithTheSameOutputNameFails) {
    // Where names ignore case these two are one file, and "first" is written last.
    WriteBytes(Folder.Path("probe1.SP"), "#DATA\r\nsecond\r\n");
    WriteBytes(Folder.Path("probe1.sp"), "#DATA\r\nfirst\r\n");
    WriteBytes(Folder.Path("probe1.s"), "#DATA\r\nthird\r\n");
    // The "./" makes the second path differ in spelling too, so comparing the arguments as typed
    // would not find the clash.
    TRun Run = RunConverter(Folder.Root().string(), "probe1.sp ./probe1.SP probe1.s");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_NE(Run.Output.find("quandil-convert: ./probe1.SP: Ausgabedatei"), std::string::npos) << Run.Output;
    EXPECT_NE(Run.Output.find("quandil-convert: probe1.s: Ausgabedatei"), std::string::npos) << Run.Output;
    EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), "first\r\n");
}

}  // namespace
