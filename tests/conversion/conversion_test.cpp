// The SP-file to CSV conversion on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "conversion/quandilp.h"
#include "support/faultyfileapi.h"
#include "support/foldertest.h"

namespace {

// Only the file's own name is searched; the CSV always lands in the SP-file's folder.
TEST(CsvFileName, FirstDotOfTheNameAndTwoCharactersGoThenCsvIsAppended) {
    // The first dot and up to two characters after it are cut, the rest stays and ".csv" is added.
    // "Sample1.Sample.ASC" loses ".Sa" and becomes "Sample1mple.ASC.csv"; "probe.1.sp" loses ".1."
    // and becomes "probesp.csv". A name without a dot loses nothing. Rows with dotted folders, in
    // both kinds of slash, hold that the search starts after the last separator.
    const std::vector<std::pair<std::string, std::string>> Table = {
        {"D:\\spectra\\probe1.sp", "D:\\spectra\\probe1.csv"},
        {"D:\\spectra\\probe1.SP", "D:\\spectra\\probe1.csv"},
        {"D:\\spectra\\probe1.s", "D:\\spectra\\probe1.csv"},
        {"D:\\spectra\\probe1.", "D:\\spectra\\probe1.csv"},
        {"D:\\spectra\\probe1", "D:\\spectra\\probe1.csv"},
        {"D:\\spectra\\probe1.asc", "D:\\spectra\\probe1c.csv"},
        {"D:\\spectra\\Probe.ASC", "D:\\spectra\\ProbeC.csv"},  // the examples users are told
        {"D:\\spectra\\Sample1.Sample.ASC", "D:\\spectra\\Sample1mple.ASC.csv"},
        {"D:\\spectra\\probe1.csv", "D:\\spectra\\probe1v.csv"},
        {"D:\\spectra\\probe.1.sp", "D:\\spectra\\probesp.csv"},
        {"D:\\my.data\\probe1.sp", "D:\\my.data\\probe1.csv"},
        {"C:\\Users\\anna.mueller\\Desktop\\probe1.sp", "C:\\Users\\anna.mueller\\Desktop\\probe1.csv"},
        {"\\\\lab.example.org\\spectra\\probe.1.sp", "\\\\lab.example.org\\spectra\\probesp.csv"},
        {"\\\\10.0.0.5\\data\\probe1.sp", "\\\\10.0.0.5\\data\\probe1.csv"},
        {"D:\\run\\v1.2\\probe.sp", "D:\\run\\v1.2\\probe.csv"},
        {"D:\\v1.2\\probe", "D:\\v1.2\\probe.csv"},
        {"D:\\v1.2\\Probe.ASC", "D:\\v1.2\\ProbeC.csv"},
        {"D:/my.data/probe1.sp", "D:/my.data/probe1.csv"},
        {"/home/anna.mueller/v1.2/probe", "/home/anna.mueller/v1.2/probe.csv"},
        {"D:\\my.data/sub\\probe.1.sp", "D:\\my.data/sub\\probesp.csv"},
        {"D:\\my.data\\.sp", "D:\\my.data\\.csv"},
        {"probe1.sp", "probe1.csv"},
        {"", ".csv"},
    };
    for (const auto& [Chosen, Output] : Table) EXPECT_EQ(CsvFileName(Chosen), Output) << Chosen;
}

// Names are UTF-8: a character after the dot goes whole, never half of it.
TEST(CsvFileName, CountsCharactersNotBytes) {
    // In the third row the dot and two characters of three bytes each go, seven bytes in all, and
    // "x" stays. In the fourth, a character of four bytes and the "b" go. The last row has only
    // one character to cut.
    const std::vector<std::pair<std::u8string, std::u8string>> Table = {
        {u8"probe.\u00e4b", u8"probe.csv"},
        {u8"probe.\u03b1b", u8"probe.csv"},
        {u8"probe.\u8bd5\u6837x", u8"probex.csv"},
        {u8"probe.\U0001D11Eb1", u8"probe1.csv"},
        {u8"\u00df-Carotin.sp", u8"\u00df-Carotin.csv"},
        {u8"\u03b2.\u03b3", u8"\u03b2.csv"},
    };
    for (const auto& [Chosen, Output] : Table) {
        // The function takes plain char strings, and a u8 literal has its own character type, so
        // the bytes are copied over one by one.
        std::string Name(Chosen.begin(), Chosen.end());
        EXPECT_EQ(CsvFileName(Name), std::string(Output.begin(), Output.end())) << Name;
    }
    // A byte that starts no character counts as one.
    EXPECT_EQ(CsvFileName("probe.\xE4" "b1"), "probe1.csv");
    // This byte opens a two-byte character that the name ends in the middle of: the cut must stop
    // at the end of the string and not count on the second byte.
    EXPECT_EQ(CsvFileName("probe.\xCE"), "probe.csv");
}

// The table lies in the first spectrum's folder, named after it; in a root
// it is "Tabelle.csv". A column is named by its file's name without the extension.
TEST(TableFileName, TheFirstSpectrumsFolderNamesItAndItsColumnsAreTheFileNames) {
    // Only the innermost folder gives its name, dots included. The share in "\\\\lab\\spectra"
    // counts as a root just as "D:\\" does, so a spectrum directly in it gives the bare
    // "Tabelle.csv", while one folder further down the name comes back.
    const std::vector<std::pair<std::string, std::string>> Tables = {
        {"D:\\Messungen\\Lauf 3\\Probe 1.sp", "D:\\Messungen\\Lauf 3\\Lauf 3 - Tabelle.csv"},
        {"D:\\my.data\\probe1.sp", "D:\\my.data\\my.data - Tabelle.csv"},
        {"D:\\probe1.sp", "D:\\Tabelle.csv"},
        {"\\\\lab\\spectra\\probe1.sp", "\\\\lab\\spectra\\Tabelle.csv"},
        {"\\\\lab\\spectra\\L\xC3\xA4" "uf\\probe1.sp", "\\\\lab\\spectra\\L\xC3\xA4" "uf\\L\xC3\xA4" "uf - Tabelle.csv"},
        {"/home/anna/Lauf 3/p.sp", "/home/anna/Lauf 3/Lauf 3 - Tabelle.csv"},
        {"/p.sp", "/Tabelle.csv"},
        {"D:/run/v1.2\\p.sp", "D:/run/v1.2\\v1.2 - Tabelle.csv"},
    };
    for (const auto& [Spectrum, Table] : Tables) EXPECT_EQ(TableFileName(Spectrum), Table) << Spectrum;
    // Unlike CsvFileName, this cuts at the last dot: "Probe 1.Sample.Raw.sp" keeps both inner
    // dots. A dot in a folder is not taken for an extension, a semicolon passes unchanged, and
    // ".sp" leaves an empty name.
    const std::vector<std::pair<std::string, std::string>> Names = {
        {"D:\\Lauf 3\\Probe 1.Sample.Raw.sp", "Probe 1.Sample.Raw"},
        {"D:\\v1.2\\probe", "probe"},
        {"/a.b/Probe;1.SP", "Probe;1"},
        {"D:\\x\\.sp", ""},
    };
    for (const auto& [Spectrum, Name] : Names) EXPECT_EQ(SpectrumName(Spectrum), Name) << Spectrum;
}

// One row of the conversion table. Input and Output are whole files, compared byte for byte; they
// are std::string because some rows hold NUL bytes.
struct TConversionCase {
    const char* Title;
    std::string Input;
    bool Comma;
    std::string Output;
};

class Conversion : public TFolderTest {};

// Each row is converted twice to the same output name: with files of its own and the default
// buffer, then with the pair shared by all rows and a buffer of 5 bytes. Both must give the same
// bytes.
TEST_F(Conversion, SpectrumLinesAfterTheMarkerAreConverted) {
    // A string of its own, because in a literal such as "\x1A2.0" the hex escape would swallow the
    // 2 as a further digit.
    const std::string Z(1, '\x1A');
    const std::string Example = "sample 12\r\nslit 2.0 nm\r\n#DATA\r\n350.00\t0.0412\r\n349.00\t0.0437\r\n348.00\t-0.0015\r\n";
    // Rules that are easy to break: a marker with nothing after it still gives one empty line. In
    // a file with a CR, a lone CR ends a line and a lone LF is an ordinary character, so "a\nb\rc"
    // is two lines. LF ends lines only if no CR comes before the Ctrl-Z. Strings with a NUL need
    // an explicit length, or they would stop at it.
    const std::vector<TConversionCase> Cases = {
        {"example, option on", Example, true, "350,00;0,0412\r\n349,00;0,0437\r\n348,00;-0,0015\r\n"},
        {"example, option off", Example, false, "350.00;0.0412\r\n349.00;0.0437\r\n348.00;-0.0015\r\n"},
        {"marker first", "#DATA\r\n1.5\t2\r\n", true, "1,5;2\r\n"},
        {"marker last with line end", "h\r\n#DATA\r\n", true, "\r\n"},
        {"marker last without line end", "h\r\n#DATA", true, "\r\n"},
        {"last line without line end gets one", "#DATA\r\na\r\nb", true, "a\r\nb\r\n"},
        {"empty spectrum line stays", "#DATA\r\na\r\n\r\nb\r\n", true, "a\r\n\r\nb\r\n"},
        {"near misses are header lines", " #DATA\r\n#DATA \r\n#Data\r\n#DATA1\r\n#DATA\r\nx\r\n", true, "x\r\n"},
        {"second marker is a spectrum line", "#DATA\r\n#DATA\r\n", true, "#DATA\r\n"},
        {"header is dropped unconverted", "a.b\tc\r\n#DATA\r\nd\r\n", true, "d\r\n"},
        {"commas and semicolons stay", "#DATA\r\n1,5;2.0\r\n", true, "1,5;2,0\r\n"},
        {"tabs at start, end and in a row", "#DATA\r\na\t\tb\r\n\tx\t\r\n", true, "a;;b\r\n;x;\r\n"},
        {"lone cr and lf", "#DATA\ra\nb\rc", false, "a\nb\r\nc\r\n"},
        {"ctrl-z ends the input", "#DATA\r\n1.0\r\n2.0" + Z + "3.0\r\n", true, "1,0\r\n2,0\r\n"},
        {"ctrl-z at a line start adds no line", "#DATA\r\n1.0\r\n" + Z + "2.0\r\n", true, "1,0\r\n"},
        {"ctrl-z right after the marker", "#DATA\r\n" + Z + "2.0\r\n", true, "\r\n"},
        {"nul and high bytes pass", std::string("#DATA\r\n\0\xB5.\xFF\r\n", 12), true,
         std::string("\0\xB5,\xFF\r\n", 6)},
        {"255 characters", "#DATA\r\n" + std::string(255, '.') + "\r\n", true, std::string(255, ',') + "\r\n"},
        {"600 characters", "#DATA\r\n" + std::string(600, '\t') + "\r\n", false, std::string(600, ';') + "\r\n"},
        {"lf alone ends the lines of a file without cr", "sample 12\nslit 2.0 nm\n#DATA\n350.00\t0.0412\n"
         "349.00\t0.0437\n348.00\t-0.0015\n", true, "350,00;0,0412\r\n349,00;0,0437\r\n348,00;-0,0015\r\n"},
        {"lf lines: empty line, none after the last", "h\n#DATA\n\n1.5\n2", true, "\r\n1,5\r\n2\r\n"},
        {"lf lines: marker last", "h\n#DATA", true, "\r\n"},
        {"lf lines: a cr after ctrl-z does not count", "#DATA\n1\n" + Z + "\r\n2\n", true, "1\r\n"},
    };
    // A batch's one pair of files, through every case after a failure: what a
    // file leaves in them must not reach the next. Small buffers keep old bytes
    // beside the new ones.
    TConversionFiles Shared;
    WriteBytes(Folder.Path("nomarker.sp"), "header\nline\n");  // read again with LF alone as the line end
    EXPECT_THROW(ConvertSpFile(Shared, Folder.Path("nomarker.sp"), true, 5), Exception);
    for (const TConversionCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        std::string Input = Folder.Path("probe1.sp");
        WriteBytes(Input, Case.Input);
        // Nothing is set to fail here; it is there for its count of open handles.
        TFaultyFileApi Api;
        ConvertSpFile(Input, Case.Comma);
        EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), Case.Output);
        EXPECT_EQ(ReadBytes(Input), Case.Input);
        // With 5 bytes a read, the marker of a file that begins "#DATA\r\n" fills the first block
        // exactly and its line end arrives in the next, so a line has to be carried over from one
        // block to another.
        ConvertSpFile(Shared, Input, Case.Comma, 5);
        EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), Case.Output) << "after the others";
        // Shared lives on after this row, so its handles must have been closed by the conversion
        // itself and not by a destructor.
        EXPECT_EQ(Api.OpenHandles(), 0);
    }
}

// The example shipped in the zip, the file users are told to try first: 32
// header lines, then its 251 points from 600 to 350 nm, each of 21 bytes.
TEST_F(Conversion, TheShippedExampleGivesItsSpectrum) {
    // Converted from a copy in the temporary folder, since the CSV lands beside its input and
    // would otherwise be left among the tests.
    const std::string Input = Folder.Path("probe1.sp");
    WriteBytes(Input, ReadBytes("probe1.sp"));  // CMake copies it beside the tests, where CTest runs them
    for (bool Comma : {true, false}) {
        SCOPED_TRACE(Comma ? "comma" : "dot");
        ConvertSpFile(Input, Comma);
        const std::string Csv = ReadBytes(Folder.Path("probe1.csv"));
        const std::string First = Comma ? "600,000000;0,004069\r\n" : "600.000000;0.004069\r\n";
        const std::string Last = Comma ? "350,000000;0,009000\r\n" : "350.000000;0.009000\r\n";
        // A line is 10 characters, a semicolon, 8 characters and CR LF, which makes 21; 600 down
        // to 350 in steps of one is 251 lines. This has to stop the test on failure: with a CSV
        // shorter than 21 bytes, the subtraction below would wrap and substr would throw.
        ASSERT_EQ(Csv.size(), 251u * 21);
        EXPECT_EQ(Csv.substr(0, 21), First);
        EXPECT_EQ(Csv.substr(Csv.size() - 21), Last);
        EXPECT_EQ(std::count(Csv.begin(), Csv.end(), ';'), 251);
        // The decimal sign that was not asked for must not occur at all, in either column.
        EXPECT_EQ(std::count(Csv.begin(), Csv.end(), Comma ? '.' : ','), 0);
    }
}

// A file that holds NUL bytes is no text export, and the user learns to save
// one; a file that begins with "PEPE" is the instrument software's block file,
// and these are too short to be whole.
TEST_F(Conversion, InputWithoutMarkerRaisesAndCreatesNothing) {
    const std::string NoMarker = "Keine Zeile #DATA gefunden";
    const std::string Binary = "Die Datei ist kein Textexport (keine Zeile #DATA gefunden): das Spektrum bitte "
                               "mit der Photometer-Software im ASCII-Format speichern";
    const std::string Damaged = "Die Binärdatei der Photometer-Software ist beschädigt oder unvollständig: die "
                                "Datei bitte neu kopieren oder das Spektrum mit der Photometer-Software im "
                                "ASCII-Format speichern";
    using namespace std::string_literals;
    // Message refers to one of the three strings above, so they must outlive the table. The first
    // four bytes "PEPE" are enough for the damaged-file message, with or without a NUL; further on
    // they mean nothing. A single CR makes LF an ordinary character, so
    // "header\n#DATA\n1.0\t2.0\r" is one long line without a marker. What follows Ctrl-Z, be it a
    // marker or a NUL, does not count.
    const struct {
        const char* Title;
        std::string Bytes;
        const std::string& Message;
    } Inputs[] = {
        {"empty", "", NoMarker},
        {"no marker", "header\r\n#Data\r\n1.0\t2.0\r\n", NoMarker},
        {"lf lines without marker", "header\n#Data\n1.0\t2.0\n", NoMarker},
        {"lf lines with one cr keep the cr rules", "header\n#DATA\n1.0\t2.0\r", NoMarker},
        {"marker after ctrl-z", "h\r\n\x1A#DATA\r\n", NoMarker},
        {"block file", "PEPE0704\0\0\x03\xA0#DATA\0\r\n\0\0"s, Damaged},
        {"PEPE without NUL", "PEPE\r\n", Damaged},
        {"NUL far into a long header line", std::string(300, 'h') + "\0\r\n"s, Binary},
        {"NUL in lines ended by LF", "h\nx\0\n"s, Binary},
        {"PEPE not at the start", "h\r\nPEPE\r\n", NoMarker},
        {"PEPE after an empty first line", "\r\nPEPE\r\n", NoMarker},
        {"NUL after ctrl-z is never read", "h\r\n\x1A\0"s, NoMarker},
    };
    for (const auto& [Title, Bytes, Message] : Inputs) {
        SCOPED_TRACE(Title);
        std::string Input = Folder.Path("probe1.sp");
        WriteBytes(Input, Bytes);
        TFaultyFileApi Api;
        try {
            ConvertSpFile(Input, true);
            ADD_FAILURE() << "no failure raised";
        } catch (const EInOutError&) {
            ADD_FAILURE() << "an I/O failure for a file that read well";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), Message);
            // The handler above also takes classes derived from Exception, so the exact class is
            // checked by its name.
            EXPECT_STREQ(E.ClassName(), "Exception");
        }
        // The folder is not cleared between rows, so a CSV left by one row would make the later
        // ones fail as well.
        EXPECT_FALSE(FileExists(Folder.Path("probe1.csv")));
        EXPECT_EQ(ReadBytes(Input), Bytes);
        EXPECT_EQ(Api.OpenHandles(), 0);
    }
}

// A read stands in for the line that took the last memory.
TEST_F(Conversion, MemoryRunningOutOnALineKeepsTheWholeLinesBefore) {
    std::string Input = Folder.Path("probe1.sp");
    WriteBytes(Input, "#DATA\r\n1.5\r\n2.5\r\n3.5\r\n");
    TFaultyFileApi Api;
    Api.RunOutOfMemory(18, TFileCall::Read);  // a byte a read: the first of the third line
    try {
        ConvertSpFile(Input, true, 1);
        ADD_FAILURE() << "no failure raised";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Zu wenig Arbeitsspeicher: eine Zeile der SP-Datei ist zu lang");
        EXPECT_STREQ(E.ClassName(), "Exception");
    }
    // The lines finished before the failure must reach the disk, and nothing of the third may
    // follow them.
    EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), "1,5\r\n2,5\r\n");
    EXPECT_EQ(Api.OpenHandles(), 0);
}

TEST_F(Conversion, ExistingOutputIsReplaced) {
    std::string Input = Folder.Path("probe1.sp");
    WriteBytes(Input, "#DATA\r\n1\t2\r\n");
    // Longer than the new result on purpose: if the old file were overwritten without being
    // emptied, its tail would show behind the 5 new bytes.
    WriteBytes(Folder.Path("probe1.csv"), "an older and much longer conversion\r\n");
    ConvertSpFile(Input, true);
    EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), "1;2\r\n");
}

// Cutting ".cs" leaves the "v", which gives "probe1v.csv". Were the extension simply replaced,
// input and output would be the same file.
TEST_F(Conversion, InputEndingCsvGetsANewNameAndIsLeftAlone) {
    std::string Input = Folder.Path("probe1.csv");
    WriteBytes(Input, "#DATA\r\n1.5\t2\r\n");
    ConvertSpFile(Input, true);
    EXPECT_EQ(ReadBytes(Input), "#DATA\r\n1.5\t2\r\n");
    EXPECT_EQ(ReadBytes(Folder.Path("probe1v.csv")), "1,5;2\r\n");
}

TEST_F(Conversion, FileFailuresEndItWithTheirCodeAndMessage) {
    // A folder that bears the output's name lets the input open and the marker be found, but makes
    // creating the CSV fail.
    std::filesystem::create_directory(Folder.Root() / "blocked.csv");
    const std::string Good = "h\r\n#DATA\r\n1\t2\r\n";
    WriteBytes(Folder.Path("blocked.sp"), Good);
    struct TFailCase {
        const char* Title;
        std::string Input;
        std::string Output;
        std::int32_t Code;
    };
    // Output names the file that must not have appeared. It is empty in the last row, where the
    // folder made above holds that name; that this folder survives is checked after the loop.
    const std::vector<TFailCase> Cases = {
        {"missing input", Folder.Path("missing.sp"), Folder.Path("missing.csv"), ErrorFileNotFound},
        {"missing input folder", Folder.Path("gone/probe.sp"), Folder.Path("gone/probe.csv"), ErrorPathNotFound},
        {"folder in the way of the output", Folder.Path("blocked.sp"), "", ErrorAccessDenied},
    };
    for (const TFailCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        TFaultyFileApi Api;
        // Stays 0 if nothing is raised, so the comparison below also catches a conversion that
        // wrongly succeeds.
        std::int32_t Code = 0;
        try {
            ConvertSpFile(Case.Input, true);
        } catch (const EInOutError& E) {
            Code = E.IoCode;
            EXPECT_EQ(E.Message(), IoErrorMessage(Case.Code));
        }
        EXPECT_EQ(Code, Case.Code);
        if (!Case.Output.empty()) {
            EXPECT_FALSE(FileExists(Case.Output));
        }
        EXPECT_EQ(Api.OpenHandles(), 0);
    }
    EXPECT_EQ(ReadBytes(Folder.Path("blocked.sp")), Good);
    EXPECT_TRUE(std::filesystem::is_directory(Folder.Root() / "blocked.csv"));
}

// Another program holding either file gives the share violation, and the file it holds stays as it was.
TEST_F(Conversion, FilesHeldElsewhereGiveShareViolation) {
    std::string Input = Folder.Path("probe1.sp");
    std::string Output = Folder.Path("probe1.csv");
    WriteBytes(Input, "#DATA\r\n1\t2\r\n");
    WriteBytes(Output, "held\r\n");
    for (const std::string& Held : {Input, Output}) {
        SCOPED_TRACE(Held);
        TTextFile Other;
        AssignName(Other, Held);
        // The input is held by a writer and the output by a reader, each the opposite of what the
        // conversion wants to do with that file.
        Held == Input ? CreateForWriting(Other) : OpenForReading(Other);
        // Creating the input emptied it, so its text is written back for the second turn, which
        // needs a marker to get as far as the output.
        if (Held == Input) WriteText(Other, "#DATA\r\n1\t2\r\n");
        // If the hold itself had failed, the conversion's result would say nothing about sharing.
        ASSERT_EQ(PendingIoCode, 0);
        std::int32_t Code = 0;
        try {
            ConvertSpFile(Input, true);
        } catch (const EInOutError& E) {
            Code = E.IoCode;
            EXPECT_EQ(E.Message(), "E/A-Fehler 32");
        }
        EXPECT_EQ(Code, ErrorSharingViolation);
        // The input must be free again before the second turn, or that turn would fail on the
        // input and never try the output.
        CloseTextFile(Other);
        EXPECT_EQ(ReadBytes(Output), "held\r\n");
    }
}

// Whatever the buffer's size and wherever lines of every ending meet its
// edges: the whole CSV, and after a write that fails, or takes one byte only,
// exactly the blocks before it (and that byte), with nothing written after it.
// (A buffer of one or two bytes writes out the failed line's end too, as line
// by line does: the text files' own tests hold that.)
TEST_F(Conversion, AFailedWriteLeavesExactlyTheBlocksBeforeIt) {
    // Input and expected result grow side by side, so no expected byte comes from the code under
    // test.
    std::string Body, Csv;
    for (int I = 0; I < 30; ++I) {
        Body += "35" + std::to_string(I) + ".5\t0.04\r\n";
        Csv += "35" + std::to_string(I) + ",5;0,04\r\n";
    }
    for (int I = 0; I < 12; ++I) {
        // The added text mixes the endings: the lone CR after "a." ends a line, the LF after "b"
        // stays inside one, and "\r\r\n" is a line end followed by an empty line. The result is 15
        // bytes for 13, which shifts the later lines against the blocks.
        Body += "35" + std::to_string(I) + ".5\t0.04\r\n" + "a.\rb\n.\r\r\nc\t\r\n";
        Csv += "35" + std::to_string(I) + ",5;0,04\r\n" + "a,\r\nb\n,\r\n\r\nc;\r\n";
    }
    // The last line has no end of its own; the CSV gets one.
    const std::string Input = "h.\t\r\n#DATA\r\n" + Body + "last.1";
    Csv += "last,1\r\n";
    const std::string Path = Folder.Path("probe1.sp"), Output = Folder.Path("probe1.csv");
    for (std::uint32_t BufSize : {3u, 5u, 16u, 17u, 128u, 4096u}) {
        SCOPED_TRACE("buffer " + std::to_string(BufSize));
        // One size also gets a Ctrl-Z with text behind it, which must not change the CSV.
        WriteBytes(Path, Input + (BufSize == 5 ? "\x1A" "gone\r\n" : ""));
        ConvertSpFile(Path, true, BufSize);
        ASSERT_EQ(ReadBytes(Output), Csv);
        // Rounded up, as the last block may be partly filled. The CSV has 714 bytes: 45 writes
        // with a buffer of 16, 6 with 128 and a single one with 4096.
        const int Writes = static_cast<int>((Csv.size() + BufSize - 1) / BufSize);
        for (int FailWrite : {1, 3, 20, 21, 22, 23, Writes})
            for (bool Short : {false, true}) {
                // With 128 bytes there are only 6 writes, so 20 to 23 are passed over; with 4096
                // only the first is left.
                if (FailWrite > Writes) continue;
                SCOPED_TRACE("failing write " + std::to_string(FailWrite) + (Short ? " (short)" : ""));
                // The full CSV of the run before is removed, so what is read below can only come
                // from the failing run.
                std::remove(Output.c_str());
                TFaultyFileApi Api;
                // Both count write calls alone, from 1. The short one takes a single byte of its
                // block.
                Short ? Api.ShortWrite(FailWrite, 1) : Api.FailCall(FailWrite, ErrorDiskFull, TFileCall::Write);
                std::int32_t Code = 0;
                try {
                    ConvertSpFile(Path, true, BufSize);
                } catch (const EInOutError& E) {
                    Code = E.IoCode;
                }
                // A block of one byte that keeps one byte is written whole.
                const std::size_t Before = (FailWrite - 1) * std::size_t{BufSize};
                if (Short && std::min<std::size_t>(BufSize, Csv.size() - Before) == 1) {
                    EXPECT_EQ(Code, 0);
                    EXPECT_EQ(ReadBytes(Output), Csv);
                    continue;
                }
                // A refused write passes on the platform's code; one that takes only part of its
                // block gives IoDiskWriteError instead.
                EXPECT_EQ(Code, Short ? IoDiskWriteError : ErrorDiskFull);
                // Short adds as 0 or 1. With a buffer of 16 and the third write failing, 32 bytes
                // remain, or 33 when that write took one.
                EXPECT_EQ(ReadBytes(Output), Csv.substr(0, Before + Short));
                // The failing write must be the last: no second try, and no flush of what is left
                // when the file is closed.
                EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::Write), FailWrite);
                EXPECT_EQ(Api.OpenHandles(), 0);
            }
    }
}

}  // namespace
