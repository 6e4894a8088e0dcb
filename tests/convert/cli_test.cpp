// End-to-end runs of the batch converter, compared with the window's conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#ifdef _WIN32
#include <windows.h>

#include "support/capturedrun.h"
#else
#include <sys/stat.h>
#include <sys/wait.h>
#endif
#include <vector>

#include "conversion/quandilp.h"
#include "support/blockfilewriter.h"
#include "support/jcampwriter.h"
#include "support/namecases.h"
#include "support/tempfolder.h"
#include "texts/utf16.h"

namespace {

struct TRun {
    int Status;
    std::string Output;  // stdout and stderr together
};

#ifdef _WIN32
// Messages go out in the Windows code page there, in UTF-8 elsewhere.
const std::string UUmlaut = "\xFC";
const char Separator = '\\';
// Text as the program gets and gives it: in the ANSI code page.
std::string Native(const std::string& Utf8) {
    const std::wstring Wide = Utf16FromUtf8(Utf8);
    std::string Ansi(WideCharToMultiByte(CP_ACP, 0, Wide.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, Wide.c_str(), -1, Ansi.data(), static_cast<int>(Ansi.size()), nullptr, nullptr);
    Ansi.pop_back();
    return Ansi;
}
// The output as a script reading it in text mode sees it: lines end in "\n".
TRun AsText(const TCapturedRun& Run) {
    std::string Text;
    for (std::size_t I = 0; I < Run.Output.size(); ++I)
        if (Run.Output.compare(I, 2, "\r\n") != 0) Text += Run.Output[I];
    return {Run.Ended ? static_cast<int>(Run.ExitCode) : -1, Text};
}
// The build puts a copy of the converter beside this test.
TRun RunConverterWide(const std::filesystem::path& Folder, const std::wstring& Args) {
    const std::wstring Exe = BesideTestExe("quandil-convert.exe").wstring();
    return AsText(RunCaptured(L"cmd.exe /c \"\"" + Exe + L"\" " + Args + L" 2>&1\"", Folder.wstring()));
}
// Args in the ANSI code page, as a script hands them over.
TRun RunConverter(const std::string& Folder, const std::string& Args) {
    return RunConverterWide(PathFromUtf8(Folder), Utf16FromAnsi(Args));
}
void MakeFolder(const std::string& Path) { ASSERT_TRUE(CreateDirectoryW(Utf16FromUtf8(Path).c_str(), nullptr)) << Path; }
// The working folder as the converter names it in a message, in the ANSI code page.
std::string AsTheConverterSeesIt(const std::filesystem::path& Folder) { return Native(Utf8Path(Folder)); }
#else
const std::string UUmlaut = "\xC3\xBC";
const char Separator = '/';
std::string Native(const std::string& Utf8) { return Utf8; }
// Before: shell commands run first, in the converter's shell.
std::string ShellCommand(const std::string& Folder, const std::string& Args, const std::string& Before) {
    return "cd '" + Folder + "' && " + Before + "'" QUANDIL_CONVERT "' " + Args + " 2>&1";
}
void MakeFolder(const std::string& Path) { ASSERT_EQ(mkdir(Path.c_str(), 0777), 0) << Path; }
// The shell's "cd" leaves the converter the folder with its links resolved.
std::string AsTheConverterSeesIt(const std::filesystem::path& Folder) { return std::filesystem::canonical(Folder).string(); }
TRun RunConverter(const std::string& Folder, const std::string& Args, const std::string& Before = "") {
    FILE* Pipe = popen(ShellCommand(Folder, Args, Before).c_str(), "r");
    TRun Run{-1, ""};
    if (Pipe == nullptr) return Run;
    char Buf[512];
    std::size_t N;
    while ((N = std::fread(Buf, 1, sizeof Buf, Pipe)) > 0) Run.Output.append(Buf, N);
    int Raw = pclose(Pipe);
    Run.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    return Run;
}
#endif

// Text in UTF-8, as the tests name files, from a u8"" literal.
std::string Utf8Text(const char8_t* Text) { return reinterpret_cast<const char*>(Text); }
std::string Native(const char8_t* Utf8) { return Native(Utf8Text(Utf8)); }

void ExpectSaidInOrder(const std::string& Output, const std::vector<std::string>& Pieces) {
    std::size_t At = 0;
    for (const std::string& Piece : Pieces) {
        std::size_t Found = Output.find(Piece, At);
        EXPECT_NE(Found, std::string::npos) << "missing: " << Piece << "\nin: " << Output;
        At = Found == std::string::npos ? At : Found + Piece.size();
    }
}

// What the window writes for the same input.
std::string WindowCsv(const std::string& SpFile, bool Comma) {
    TTempFolder Reference;
    std::string Copy = Reference.Path("ref.sp");
    WriteBytes(Copy, ReadBytes(SpFile));
    ConvertSpFile(Copy, Comma);
    return ReadBytes(Reference.Path("ref.csv"));
}

class ConvertCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Long = "#DATA\r\n";
        for (int I = 0; I < 5000; ++I) Long += std::to_string(190 + I) + ".000000\t0.0" + std::to_string(I) + "\r\n";
        WriteBytes(Folder.Path("a.sp"), "title\r\nslit 2.0\r\n#DATA\r\n350.0\t0.1\r\n349.0\t0.2\r\n");
        WriteBytes(Folder.Path("long.sp"), Long + std::string(70000, '.') + "\r\n");
        WriteBytes(Folder.Path("nomarker.sp"), "header only\r\n");
        WriteBytes(Folder.Path("blocked.sp"), "#DATA\r\n1.0\r\n");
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
    bool Comma;
};

TEST_F(ConvertCli, RunsAndExitStatuses) {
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
        {"help", "--help", 0, {"Usage: quandil-convert [--table] [--no-comma] [--] FILE|FOLDER..."}, {}, true},
        {"version", "--version", 0, {"quandil-convert 1."}, {}, true},
    };
    for (const TCliCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        for (const char* Csv : {"a.csv", "long.csv"}) std::filesystem::remove(Folder.Root() / Csv);
        TRun Run = RunConverter(Utf8Path(Folder.Root()), Case.Args);
        EXPECT_EQ(Run.Status, Case.Status) << Run.Output;
        ExpectSaidInOrder(Run.Output, Case.Said);
        if (Case.Said.empty() && Case.Status == 0) {
            EXPECT_EQ(Run.Output, "");
        }
        for (const std::string& In : Case.Converted) {
            std::string Csv = Folder.Path(In.substr(0, In.find('.')) + ".csv");
            EXPECT_EQ(ReadBytes(Csv), WindowCsv(Folder.Path(In), Case.Comma)) << In;
        }
    }
}

// The instrument software's block files are a folder's SP-files too: a
// spectrum gives the lines of its text export; a cut one, a map and any other
// binary file each get their line and no CSV, and the others go on.
TEST_F(ConvertCli, BlockFilesConvertAndThoseThatCannotAreRefused) {
    const std::string S(1, Separator);
    MakeFolder(Folder.Path("series"));
    const std::string Series = Folder.Path("series") + S;
    const std::string Spectrum = BlockFile::SpectrumFile({350, -1, {0.0412, -0.0015}});
    WriteBytes(Series + "a.sp", Spectrum);
    WriteBytes(Series + "b.sp", Spectrum.substr(0, Spectrum.size() - 40));
    WriteBytes(Series + "c.sp", BlockFile::File(BlockFile::Entry(5100, "map"), BlockFile::Map));
    WriteBytes(Series + "d.sp", "#DATA\r\n1.5\r\n");
    WriteBytes(Series + "e.sp", std::string("GIF89a\0\r\n", 9));
    TRun Run = RunConverter(Utf8Path(Folder.Root()), "series");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Output,
              "quandil-convert: series" + S + Native(u8"b.sp: Die Bin\u00e4rdatei der Photometer-Software ist "
              u8"besch\u00e4digt oder unvollst\u00e4ndig: die Datei bitte neu kopieren oder das Spektrum mit der "
              u8"Photometer-Software im ASCII-Format speichern\n") +
              "quandil-convert: series" + S + Native(u8"c.sp: Die Datei ist eine Bin\u00e4rdatei der "
              u8"Photometer-Software, enth\u00e4lt aber kein einzelnes Spektrum (etwa eine Karte oder ein Bild): "
              u8"jedes Spektrum bitte einzeln im ASCII-Format speichern\n") +
              "quandil-convert: series" + S + "e.sp: Die Datei ist kein Textexport (keine Zeile #DATA gefunden): "
              "das Spektrum bitte mit der Photometer-Software im ASCII-Format speichern\n");
    EXPECT_EQ(ReadBytes(Series + "a.csv"), "350,000000;0,041200\r\n349,000000;-0,001500\r\n");
    EXPECT_EQ(ReadBytes(Series + "d.csv"), "1,5\r\n");
    for (const char* Refused : {"b.csv", "c.csv", "e.csv"}) EXPECT_FALSE(FileExists(Series + Refused)) << Refused;
    EXPECT_EQ(ReadBytes(Series + "a.sp"), Spectrum);
    Run = RunConverter(Utf8Path(Folder.Root()), "--no-comma series" + S + "a.sp");
    EXPECT_EQ(Run.Status, 0) << Run.Output;
    EXPECT_EQ(ReadBytes(Series + "a.csv"), "350.000000;0.041200\r\n349.000000;-0.001500\r\n");
}

// probe1.sp and probe1.SP (or probe1.s) name one CSV: the second must not overwrite the first's.
TEST_F(ConvertCli, SecondInputWithTheSameOutputNameFails) {
    // Where names ignore case these two are one file, and "first" is written last.
    WriteBytes(Folder.Path("probe1.SP"), "#DATA\r\nsecond\r\n");
    WriteBytes(Folder.Path("probe1.sp"), "#DATA\r\nfirst\r\n");
    WriteBytes(Folder.Path("probe1.s"), "#DATA\r\nthird\r\n");
    TRun Run = RunConverter(Utf8Path(Folder.Root()), "probe1.sp ./probe1.SP probe1.s");
    EXPECT_EQ(Run.Status, 1);
    // The CSV named by its full path, as the converter made it of the working folder.
    const std::string Csv = AsTheConverterSeesIt(Folder.Root()) + Separator + "probe1.csv";
    const std::string Refused = ": Ausgabedatei " + Csv + " wurde in diesem Aufruf schon geschrieben und bleibt unver" +
                                Native(u8"\u00e4") + "ndert\n";
    EXPECT_EQ(Run.Output, "quandil-convert: ./probe1.SP" + Refused + "quandil-convert: probe1.s" + Refused);
    EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), "first\r\n");
}

// A folder's file is the file it names however it is given, and a CSV name
// counts as written only once its conversion has succeeded.
TEST_F(ConvertCli, ACsvNameIsTakenByItsFullPathOnceWritten) {
    const std::string S(1, Separator);
    MakeFolder(Folder.Path("data"));
    WriteBytes(Folder.Path("data") + S + "b.sp", "#DATA\r\nb\r\n");
    WriteBytes(Folder.Path("nomarker.s"), "#DATA\r\nfrom s\r\n");
    const struct {
        std::string Args;
        std::string Said;  // the whole output
        std::string Csv;   // and what it holds
        std::string Bytes;
    } Cases[] = {
        {"data data" + S + "b.sp", "data" + S + "b.sp: Ausgabedatei", "data" + S + "b.csv", "b\r\n"},
        {"data ." + S + "data" + S + "b.sp", "." + S + "data" + S + "b.sp: Ausgabedatei", "data" + S + "b.csv", "b\r\n"},
        {"nomarker.sp nomarker.s", "quandil-convert: nomarker.sp: Keine Zeile #DATA gefunden\n", "nomarker.csv",
         "from s\r\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Args);
        std::filesystem::remove(PathFromUtf8(Folder.Path(Case.Csv)));
        TRun Run = RunConverter(Utf8Path(Folder.Root()), Case.Args);
        EXPECT_EQ(Run.Status, 1);
        EXPECT_NE(Run.Output.find(Case.Said), std::string::npos) << Run.Output;
        EXPECT_EQ(std::count(Run.Output.begin(), Run.Output.end(), '\n'), 1) << Run.Output;
        EXPECT_EQ(ReadBytes(Folder.Path(Case.Csv)), Case.Bytes);
    }
}

// JCAMP-DX files are a folder's spectra too, each into a CSV named without its
// last extension, a LINK into a table whose blocks left out get a line each;
// a name that two inputs would share is refused for the second, as any other;
// and in a run's table each joins as any spectrum does.
TEST_F(ConvertCli, JcampFilesConvertFromFoldersAndIntoATable) {
    using namespace Jcamp;
    const std::string S(1, Separator);
    auto Spectrum = [](const std::string& Title, const std::string& Data) {
        return Block(Title, Record("FIRSTX", "350") + Record("LASTX", "349") + Record("NPOINTS", "2") +
                                Record("XYDATA", "(X++(Y..Y))") + Data);
    };
    MakeFolder(Folder.Path("dx"));
    const std::string Dx = Folder.Path("dx") + S;
    WriteBytes(Dx + "a.jdx", Spectrum("A", "350 1.5 2.5\n"));
    WriteBytes(Dx + "b.DX", WithLineEnds(Spectrum("B", "350 3 4\n"), "\r\n"));
    WriteBytes(Dx + "c.jcamp", Block("nmr", Record("NTUPLES", "NMR SPECTRUM")));
    WriteBytes(Dx + "link.jdx", Link("Kinetik", {Spectrum("t0", "350 5 6\n"), Spectrum("t1", "350 7 8\n"),
                                                 Block("peaks", Record("PEAKASSIGNMENTS", "(XYA)"))}));
    WriteBytes(Dx + "notes.txt", Spectrum("not taken", "350 9 9\n"));
    WriteBytes(Folder.Path("toluene.sp"), "#DATA\r\n1.5\t2\r\n");
    WriteBytes(Folder.Path("toluene.jdx"), Spectrum("T", "350 1 2\n"));

    TRun Run = RunConverter(Utf8Path(Folder.Root()), "dx toluene.sp toluene.jdx");
    EXPECT_EQ(Run.Status, 1);
    ExpectSaidInOrder(Run.Output, {"quandil-convert: dx" + S + "c.jcamp: Die JCAMP-DX-Datei ",
                                   "quandil-convert: dx" + S + "link.jdx: Block \"peaks\": Peakzuordnungen",
                                   "quandil-convert: toluene.jdx: Ausgabedatei "});
    EXPECT_EQ(std::count(Run.Output.begin(), Run.Output.end(), '\n'), 3) << Run.Output;
    EXPECT_EQ(ReadBytes(Dx + "a.csv"), "350;1,5\r\n349;2,5\r\n");
    EXPECT_EQ(ReadBytes(Dx + "b.csv"), "350;3\r\n349;4\r\n");
    EXPECT_EQ(ReadBytes(Dx + "link.csv"), "\xEF\xBB\xBF;t0;t1\r\n350;5;7\r\n349;6;8\r\n");
    EXPECT_EQ(ReadBytes(Folder.Path("toluene.csv")), "1,5;2\r\n");
    for (const char* Refused : {"c.csv", "notes.csv"}) EXPECT_FALSE(FileExists(Dx + Refused)) << Refused;

    Run = RunConverter(Utf8Path(Folder.Root()), "--table --no-comma dx");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(ReadBytes(Dx + "dx - Tabelle.csv"), "\xEF\xBB\xBF;a;b;t0;t1\r\n350;1.5;3;5;7\r\n349;2.5;4;6;8\r\n");
}

// Names as laboratories give them. Each CSV lands beside its SP-file, with the
// window's content.
TEST_F(ConvertCli, NamesWithUmlautsBlanksAndDottedFolders) {
    struct TNameCase {
        const char* Title;
        std::string Folder;  // made first when not empty
        std::string File;    // inside the test folder
        std::string Prefix;  // put before File on the command line
        std::string Csv;     // inside the test folder; all four in UTF-8
    };
    const std::string Here = std::string(".") + Separator;
    const std::vector<TNameCase> Cases = {
        {"a-umlaut and a blank", "", Utf8Text(u8"Messung \u00e4.sp"), "", Utf8Text(u8"Messung \u00e4.csv")},
        {"o- and u-umlaut", "", Utf8Text(u8"\u00d6l \u00fcber.sp"), "", Utf8Text(u8"\u00d6l \u00fcber.csv")},
        {"sharp s, named from here", "", Utf8Text(u8"Ma\u00df.sp"), Here, Utf8Text(u8"Ma\u00df.csv")},
        {"dot in a folder name", "v1.2", "v1.2" + std::string(1, Separator) + "probe.sp", "",
         "v1.2" + std::string(1, Separator) + "probe.csv"},
        {"umlaut folder", Utf8Text(u8"L\u00f6sungen"), Utf8Text(u8"L\u00f6sungen") + Separator + "x.sp", Here,
         Utf8Text(u8"L\u00f6sungen") + Separator + "x.csv"},
    };
    const std::string Root = Utf8Path(Folder.Root()) + Separator;
    for (const TNameCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        if (!Case.Folder.empty()) MakeFolder(Root + Case.Folder);
        WriteBytes(Root + Case.File, "header\r\n#DATA\r\n1.5\t0.25\r\n");
        TRun Run = RunConverter(Utf8Path(Folder.Root()), std::string(1, '"').append(Native(Case.Prefix + Case.File)).append(1, '"'));
        EXPECT_EQ(Run.Status, 0) << Run.Output;
        EXPECT_EQ(Run.Output, "");
        std::string Csv = Root + Case.Csv;
        ASSERT_TRUE(FileExists(Csv)) << Csv;
        EXPECT_EQ(ReadBytes(Csv), "1,5;0,25\r\n");
    }
}

// A folder stands for the files directly inside it that end in ".sp", in name order.
TEST_F(ConvertCli, FolderArguments) {
    const std::string Data = Utf8Path(Folder.Root()) + Separator + "data" + Separator;
    MakeFolder(Folder.Path("data"));
    MakeFolder(Data + "inner.sp");  // a folder, not a file
    MakeFolder(Data + "sub");
    MakeFolder(Folder.Path("empty"));
    WriteBytes(Folder.Path("empty") + Separator + "readme.txt", "nothing\r\n");
    for (const char* Name : {"b.sp", "A.SP", "c.Sp", "sub/deep.sp"})
        WriteBytes(Data + Name, "#DATA\r\n1.5\r\n");
    WriteBytes(Data + "notes.txt", "#DATA\r\n1.5\r\n");
    WriteBytes(Data + "x.sp.bak", "#DATA\r\n1.5\r\n");
    MakeFolder(Folder.Path("asc"));
    for (const char* Name : {"Probe.ASC", "probe2.asc"}) WriteBytes(Folder.Path("asc") + Separator + Name, "#DATA\r\n1\r\n");
    MakeFolder(Folder.Path("bad"));
    for (const char* Name : {"b.sp", "A.sp", "C.sp"}) WriteBytes(Folder.Path("bad") + Separator + Name, "no marker\r\n");

    struct TFolderCase {
        const char* Title;
        std::string Args;
        int Status;
        std::vector<std::string> Said;  // in order
    };
    const std::string S(1, Separator);
    const std::vector<TFolderCase> Cases = {
        {"its SP-files only", "data", 0, {}},
        {"trailing separator", "data" + S, 0, {}},
        {"no SP-file is one failure", "empty a.sp", 1,
         {"quandil-convert: empty: Der Ordner enth" + std::string(Native(u8"\u00e4")) + "lt keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp)\n"}},
        {"exports of another ending are named", "asc", 1,
         {"quandil-convert: asc: Der Ordner enth" + std::string(Native(u8"\u00e4")) +
          "lt keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp), aber 2 Dateien *.ASC; diese bitte einzeln angeben\n"}},
        {"name order, case aside", "bad", 1,
         {"bad" + S + "A.sp: Keine Zeile #DATA", "bad" + S + "b.sp: Keine Zeile #DATA", "bad" + S + "C.sp: Keine Zeile #DATA"}},
    };
    for (const TFolderCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        for (const char* In : {"A.SP", "b.sp", "c.Sp"}) std::filesystem::remove(PathFromUtf8(CsvFileName(Data + In)));
        TRun Run = RunConverter(Utf8Path(Folder.Root()), Case.Args);
        EXPECT_EQ(Run.Status, Case.Status) << Run.Output;
        ExpectSaidInOrder(Run.Output, Case.Said);
        if (Case.Status == 0) {
            EXPECT_EQ(Run.Output, "");
        }
    }
    // After the last run of "data": its three SP-files converted, nothing else touched.
    RunConverter(Utf8Path(Folder.Root()), "data");
    for (const char* In : {"A.SP", "b.sp", "c.Sp"}) EXPECT_EQ(ReadBytes(CsvFileName(Data + In)), "1,5\r\n") << In;
    for (const char* In : {"sub/deep.sp", "notes.txt", "x.sp.bak", "inner.sp"})
        EXPECT_FALSE(FileExists(CsvFileName(Data + In))) << In;
}

namespace fs = std::filesystem;

// The converter given UTF-8 arguments, as a shell with Unicode arguments starts it.
#ifdef _WIN32
TRun RunConverterUtf8(const fs::path& Folder, const std::string& Args) {
    return RunConverterWide(Folder, Utf16FromUtf8(Args));
}
#else
TRun RunConverterUtf8(const fs::path& Folder, const std::string& Args) { return RunConverter(Utf8Path(Folder), Args); }
#endif

// Makes File read-only (Windows' attribute; natively no write permission), or writable again.
void SetReadOnly(const std::string& File, bool ReadOnly) {
#ifdef _WIN32
    ASSERT_TRUE(SetFileAttributesW(Utf16FromUtf8(File).c_str(), ReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
#else
    const auto Write = std::filesystem::perms::owner_write | std::filesystem::perms::group_write;
    std::filesystem::permissions(File, Write, ReadOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
#endif
}

// The table the window's own CSVs make: an empty cell and the names, then
// the x of the first and the y of each, split at their ";".
std::string TableOfCsvs(const std::vector<std::string>& Csvs, const std::string& Head) {
    std::vector<std::vector<std::string>> Lines;
    for (std::size_t Column = 0; Column < Csvs.size(); ++Column) {
        std::size_t At = 0;
        for (std::size_t Line = 0; At < Csvs[Column].size(); ++Line) {
            const std::size_t End = Csvs[Column].find("\r\n", At);
            const std::string Text = Csvs[Column].substr(At, End - At);
            if (Column == 0) Lines.push_back({Text.substr(0, Text.find(';'))});
            Lines.at(Line).push_back(Text.substr(Text.find(';') + 1));
            At = End + 2;
        }
    }
    std::string Table = "\xEF\xBB\xBF" + Head + "\r\n";
    for (const auto& Fields : Lines) {
        for (std::size_t I = 0; I < Fields.size(); ++I) Table += (I == 0 ? "" : ";") + Fields[I];
        Table += "\r\n";
    }
    return Table;
}

// A run's spectra in one table: binary and exported, the decimal comma or
// not; a spectrum whose x differ anywhere, or that cannot be read, is left out
// and named. No CSV of its own is written for any.
class ConvertTable : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder(Folder.Path("Lauf 3"));
        WriteBytes(Spectrum("a1.sp"), BlockFile::SpectrumFile({350, -1, {0.1, 0.25, -0.0000004}}));
        WriteBytes(Spectrum("a2.sp"), BlockFile::SpectrumFile({350, -1, {1.5, 2.125, 3}}));
        WriteBytes(Spectrum("e1.sp"), "title\r\n#DATA\r\n350.000000\t0.5\r\n349.000000\t0.6\r\n348.000000\t0.7\r\n");
        WriteBytes(Spectrum(Semicolon), "h\n#DATA\n350.000000\t7\n349.000000\t8\n348.000000\t9\n");
        WriteBytes(Spectrum("lastx.sp"), "#DATA\r\n350.000000\t1\r\n349.000000\t1\r\n348.000001\t1\r\n");
        WriteBytes(Spectrum("count.sp"), BlockFile::SpectrumFile({350, -1, {1, 2, 3, 4}}));
        WriteBytes(Spectrum("map.sp"), BlockFile::File(BlockFile::Entry(5100, "map"), BlockFile::Map));
        WriteBytes(Spectrum("notxy.sp"), "#DATA\r\n350.000000\t1\r\n349.000000 1\r\n348.000000\t1\r\n");
    }
    std::string Spectrum(const std::string& Name) const { return Folder.Path("Lauf 3") + Separator + Name; }
    std::string Table() const { return Spectrum("Lauf 3 - Tabelle.csv"); }
    // The CSVs in the run's folder.
    std::vector<std::string> Csvs() const {
        std::vector<std::string> Found;
        for (const auto& Entry : fs::directory_iterator(PathFromUtf8(Folder.Path("Lauf 3"))))
            if (Entry.path().extension() == ".csv") Found.push_back(Utf8Path(Entry.path().filename()));
        return Found;
    }
    TTempFolder Folder;
    const std::string Semicolon = Utf8Text(u8"L\u00f6sung;1.sp");
};

TEST_F(ConvertTable, ColumnsOfTheSpectraThatBelongTogether) {
    struct TTableCase {
        const char* Title;
        std::vector<std::string> Files;  // inside "Lauf 3"; none: the folder itself
        bool Comma;
        int Status;
        std::vector<std::string> Said;     // in order
        std::vector<std::string> Columns;  // whose CSVs make the table; none: no table
        std::string Head;                  // its first line
    };
    const std::string S(1, Separator);
    const std::string In = "quandil-convert: Lauf 3" + S;
    const std::string Out = ": das Spektrum fehlt in der Tabelle\n";
    const std::string Quoted = Utf8Text(u8"\"L\u00f6sung;1\"");
    const std::vector<TTableCase> Cases = {
        {"a run of binaries", {"a1.sp", "a2.sp"}, true, 0, {}, {"a1.sp", "a2.sp"}, ";a1;a2"},
        {"a run of exports, one of LF lines", {"e1.sp", Semicolon}, true, 0, {}, {"e1.sp", Semicolon}, ";e1;" + Quoted},
        {"the folder: mixed, in name order, those that differ left out", {}, true, 1,
         {In + "count.sp: Andere Punktzahl: 4 Punkte, das erste Spektrum der Tabelle hat 3" + Out,
          In + "lastx.sp: Anderes x am Punkt 3: \"348.000001\", im ersten Spektrum der Tabelle \"348.000000\"" + Out,
          In + "map.sp: Die Datei ist eine Bin",
          In + "notxy.sp: Die Datenzeile 2 ist nicht x TAB y" + Out},
         {"a1.sp", "a2.sp", "e1.sp", Semicolon}, ";a1;a2;e1;" + Quoted},
        {"no comma", {"e1.sp", "a1.sp"}, false, 0, {}, {"e1.sp", "a1.sp"}, ";e1;a1"},
        {"a first that cannot be read", {"map.sp", "a2.sp"}, true, 1, {In + "map.sp: Die Datei ist eine Bin"},
         {"a2.sp"}, ";a2"},
        {"none that can be read", {"map.sp"}, true, 1, {"Tabelle.csv: Kein Spektrum lie"}, {}, ""},
        {"the table itself named", {"a1.sp", "Lauf 3 - Tabelle.csv"}, true, 1,
         {In + "Lauf 3 - Tabelle.csv: Die Datei ist die Tabelle dieses Aufrufs"}, {"a1.sp"}, ";a1"},
    };
    for (const TTableCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        WriteBytes(Table(), "an older table\r\n");
        std::string Args = Case.Comma ? "--table" : "--table --no-comma";
        for (const std::string& File : Case.Files) Args += " \"Lauf 3" + S + File + "\"";
        if (Case.Files.empty()) Args += " \"Lauf 3\"";
        TRun Run = RunConverterUtf8(Folder.Root(), Args);
        EXPECT_EQ(Run.Status, Case.Status) << Run.Output;
        ExpectSaidInOrder(Run.Output, Case.Said);
        if (Case.Status == 0) {
            EXPECT_EQ(Run.Output, "");
        }
        std::vector<std::string> Csvs;
        for (const std::string& Column : Case.Columns) Csvs.push_back(WindowCsv(Spectrum(Column), Case.Comma));
        EXPECT_EQ(ReadBytes(Table()), Case.Columns.empty() ? "an older table\r\n" : TableOfCsvs(Csvs, Case.Head));
        EXPECT_EQ(this->Csvs(), std::vector<std::string>{"Lauf 3 - Tabelle.csv"});
    }
    // The binary numbers as the export prints them, "-0,000000" too.
    EXPECT_EQ(TableOfCsvs({WindowCsv(Spectrum("a1.sp"), true)}, ";a1"),
              "\xEF\xBB\xBF;a1\r\n350,000000;0,100000\r\n349,000000;0,250000\r\n348,000000;-0,000000\r\n");
}

// An existing table that may not be replaced is refused as a CSV is, and
// kept; no CSV is written in its place.
TEST_F(ConvertTable, AReadOnlyTableIsRefusedAndKept) {
    WriteBytes(Table(), "kept\r\n");
    SetReadOnly(Table(), true);
    TRun Run = RunConverterUtf8(Folder.Root(), "--table \"Lauf 3\"");
    SetReadOnly(Table(), false);
    EXPECT_EQ(Run.Status, 1);
    ExpectSaidInOrder(Run.Output, {"Lauf 3 - Tabelle.csv: Dateizugriff verweigert (code 5)\n"});
    EXPECT_EQ(ReadBytes(Table()), "kept\r\n");
    EXPECT_EQ(Csvs(), std::vector<std::string>{"Lauf 3 - Tabelle.csv"});
}

// Each name converts into the CSV of its own name; every other file, the
// best-fit twin above all, stays byte for byte as it was.
class ConvertNames : public ::testing::Test {
protected:
    TTempFolder Folder;
    TNameCases Cases{Folder.Root()};
};

TEST_F(ConvertNames, EachFileArgumentGivesTheCsvOfItsOwnName) {
    for (std::size_t I = 0; I < Cases.Count(); ++I) {
        SCOPED_TRACE(Utf8Path(Cases.Input(I)));
        TFileBytes Before = FilesBelow(Folder.Root());
        const std::string Quoted = std::string(1, '"').append(Utf8Path(Cases.Input(I))).append(1, '"');
        TRun Run = RunConverterUtf8(Folder.Root(), Quoted);
        EXPECT_EQ(Run.Status, 0) << Run.Output;
        EXPECT_EQ(Run.Output, "");
        TFileBytes After = FilesBelow(Folder.Root());
        EXPECT_EQ(After[Cases.Csv(I)], Cases.CsvBytes(I));
        After.erase(Cases.Csv(I));
        EXPECT_EQ(After, Before);
        fs::remove(Cases.Csv(I));
    }
}

TEST_F(ConvertNames, FolderArgumentsConvertEveryNameIntoItsOwnCsv) {
    TFileBytes Expected = FilesBelow(Folder.Root());
    // A folder stands for its "*.sp" files: "Messung 😀" is left alone.
    for (std::size_t I = 0; I < Cases.Count(); ++I)
        if (Cases.Input(I).extension() == ".sp") Expected[Cases.Csv(I)] = Cases.CsvBytes(I);
    std::string Folders;
    for (const fs::path& Each : Cases.Folders()) Folders += " \"" + Utf8Path(Each) + "\"";
    TRun Run = RunConverterUtf8(Folder.Root(), Folders);
    EXPECT_EQ(Run.Status, 0) << Run.Output;
    EXPECT_EQ(Run.Output, "");
    EXPECT_EQ(FilesBelow(Folder.Root()), Expected);
}

// Where the file system folds case (Windows), two inputs that differ in the case
// of any letter name one CSV, and the second is refused; elsewhere each has its own.
TEST_F(ConvertCli, SameOutputNameFoldsTheCaseOfEveryLetter) {
    MakeFolder(Folder.Path("oil"));
    const fs::path Root = Folder.Root();
    const std::u8string Names[] = {u8"oil/\u00d6l.1.sp", u8"oil/\u00f6l.2.sp", u8"\u00c41.sp", u8"\u00e41.xy"};
    for (std::size_t I = 0; I < std::size(Names); ++I) WriteBytes(Root / Names[I], "#DATA\r\n" + std::to_string(I) + "\r\n");
    TRun Run = RunConverterUtf8(Root, Utf8Path(u8"oil \u00c41.sp \u00e41.xy"));
#ifdef _WIN32
    EXPECT_EQ(Run.Status, 1);
    ExpectSaidInOrder(Run.Output, {Native(u8"\u00f6l.2.sp: Ausgabedatei"), Native(u8": \u00e41.xy: Ausgabedatei")});
    EXPECT_EQ(ReadBytes(Root / u8"oil/\u00d6lsp.csv"), "0\r\n");
    EXPECT_EQ(ReadBytes(Root / u8"\u00c41.csv"), "2\r\n");
#else
    EXPECT_EQ(Run.Status, 0) << Run.Output;
    EXPECT_EQ(ReadBytes(Root / u8"oil/\u00f6lsp.csv"), "1\r\n");
    EXPECT_EQ(ReadBytes(Root / u8"\u00e41.csv"), "3\r\n");
#endif
}

// The fold is the file system's, whatever the user's language: to a Turkish
// Windows "i" and "I" are no pair, yet NTFS takes them for one, and "İ" for a
// letter of its own. CTest runs this once more as a Turkish user
// (LC_ALL=tr_TR.UTF-8), where a fold in the user's language fails both rows.
TEST_F(ConvertCli, SameOutputNameFoldsAlikeInEveryLanguage) {
#ifdef _WIN32
    char Locale[64] = {};
    GetEnvironmentVariableA("LC_ALL", Locale, sizeof Locale);
    if (std::string(Locale).rfind("tr_TR", 0) == 0) {
        EXPECT_EQ(GetACP(), 1254u) << "no Turkish run";
    }
#endif
    const struct {
        const char8_t* First;
        const char8_t* Second;
        const char8_t* SecondCsv;
        bool OneCsvOnWindows;
    } Cases[] = {
        {u8"kinetik.sp", u8"KINETIK.SP", u8"KINETIK.csv", true},
        {u8"zinn.sp", u8"Z\u0130NN.SP", u8"Z\u0130NN.csv", false},
    };
    const fs::path Root = Folder.Root();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Utf8Path(Case.Second));
        fs::remove_all(Root / "c");
        MakeFolder(Utf8Path(Root / "c"));
        // Where the two names are one file, it holds the second's bytes.
        WriteBytes(Root / "c" / Case.First, "#DATA\r\n1\r\n");
        WriteBytes(Root / "c" / Case.Second, "#DATA\r\n2\r\n");
        const std::string Second = Utf8Path(fs::path("c") / Case.Second);
        const std::string FirstCsv = CsvFileName(Utf8Path(Root / "c" / Case.First));
        TRun Run = RunConverterUtf8(Root, Utf8Path(fs::path("c") / Case.First) + " " + Second);
#ifdef _WIN32
        const bool One = Case.OneCsvOnWindows;
#else
        const bool One = false;
#endif
        if (One) {
            EXPECT_EQ(Run.Status, 1);
            EXPECT_NE(Run.Output.find(Second + ": Ausgabedatei"), std::string::npos) << Run.Output;
            EXPECT_EQ(ReadBytes(FirstCsv), "2\r\n");
        } else {
            EXPECT_EQ(Run.Status, 0) << Run.Output;
            EXPECT_EQ(ReadBytes(FirstCsv), "1\r\n");
            EXPECT_EQ(ReadBytes(Root / "c" / Case.SecondCsv), "2\r\n");
        }
    }
}

#ifndef _WIN32
// "link/.." is the folder above the link's target, as the shell and the
// file system take it, not the folder the text seems to name.
TEST_F(ConvertCli, DotDotAfterASymbolicLinkIsTheFileSystems) {
    MakeFolder(Folder.Path("real"));
    MakeFolder(Folder.Path("real/sub"));
    fs::create_directory_symlink(Folder.Root() / "real" / "sub", Folder.Root() / "ly");
    WriteBytes(Folder.Path("real/f.sp"), "#DATA\r\n1.5\r\n");
    WriteBytes(Folder.Path("f.sp"), "#DATA\r\n2.5\r\n");
    // A folder's files too, whose full path is made once, from the folder's.
    for (const char* Arg : {"ly/../f.sp", "ly/.."}) {
        SCOPED_TRACE(Arg);
        std::filesystem::remove(Folder.Path("real/f.csv"));
        TRun Run = RunConverter(Utf8Path(Folder.Root()), Arg);
        EXPECT_EQ(Run.Status, 0) << Run.Output;
        EXPECT_EQ(ReadBytes(Folder.Path("real/f.csv")), "1,5\r\n");
        EXPECT_FALSE(FileExists(Folder.Path("f.csv")));
        EXPECT_EQ(ReadBytes(Folder.Path("f.sp")), "#DATA\r\n2.5\r\n");
    }
}

// A CSV that grows past the file-size limit: the failure has no message of its
// own, only its number (EFBIG, Windows' 223), and the CSV holds what was written.
TEST_F(ConvertCli, FileSizeLimitFailsWithItsNumber) {
    TRun Run = RunConverter(Folder.Root().string(), "long.sp", "trap '' XFSZ && ulimit -f 2 && ");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Output, "quandil-convert: long.sp: E/A-Fehler 223 (code 223)\n");
    const std::string Written = ReadBytes(Folder.Path("long.csv"));
    EXPECT_FALSE(Written.empty());
    EXPECT_LT(Written.size(), 4096u);
    EXPECT_EQ(WindowCsv(Folder.Path("long.sp"), true).rfind(Written, 0), 0u);
}
#endif

}  // namespace
