// JCAMP-DX files through the conversion: known by their first record, their
// CSV beside them named without the last extension, a LINK's table, and
// refusals that leave no CSV and an older one as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "conversion/quandilp.h"
#include "support/faultyfileapi.h"
#include "support/foldertest.h"
#include "support/jcampwriter.h"

namespace {

using namespace Jcamp;

// Writes small input files into the test's folder, runs ConvertSpFile on them and compares the
// returned path, the CSV's bytes or the exception's message with literals. HalfSteps supplies a
// valid file that the tests use whole, with other line ends, with text around it or cut short.
// Where a test checks platform calls, open handles or a reported size, it creates a TFaultyFileApi
// before the conversion, which then runs while that object is in scope.
class JcampConversion : public TFolderTest {};

// 0.5 1 1.5 at x 0 1 2: YFACTOR 0.5 on the whole numbers 1 2 3 in DIF form.
std::string HalfSteps() {
    // In the data line "0AJJ" the 0 is the x, A sets y to 1 and each J adds 1, which gives 1 2 3
    // before YFACTOR halves them.
    return Block("Probe", Record("FIRSTX", "0") + Record("LASTX", "2") + Record("NPOINTS", "3") +
                              Record("YFACTOR", "0.5") + Record("XYDATA", "(X++(Y..Y))") + "0AJJ\n");
}

TEST_F(JcampConversion, OneSpectrumGivesItsCsvNamedWithoutTheLastExtension) {
    const struct {
        const char* Name;
        const char* Csv;
        // The rows vary line ends, put blank lines before the first record and text behind a \x1A,
        // yet the same CSV is expected from them. "Probe.sp" and "plain" show that the content
        // decides, not the extension.
        std::string Bytes;
    } Cases[] = {
        {"toluene.jdx", "toluene.csv", HalfSteps()},
        {"a.b.dx", "a.b.csv", WithLineEnds(HalfSteps(), "\r\n")},
        {"run 1.jcamp", "run 1.csv", WithLineEnds(HalfSteps(), "\r")},
        {"Probe.sp", "Probe.csv", "\n  \n\t\n" + HalfSteps()},
        {"plain", "plain.csv", HalfSteps() + "\x1A" + "after the end of the text"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Input = Folder.Path(Case.Name);
        WriteBytes(Input, Case.Bytes);
        // The window's buffer size and the batch converter's must give the same bytes.
        for (std::uint32_t BufSize : {DefaultTextBufSize, 64u * 1024}) {
            TFaultyFileApi Api;
            EXPECT_EQ(ConvertSpFile(Input, true, BufSize).Output, Folder.Path(Case.Csv));
            EXPECT_EQ(ReadBytes(Folder.Path(Case.Csv)), "0;0,5\r\n1;1\r\n2;1,5\r\n");
            // This writes over the CSV just made; the changed decimal sign proves that the file
            // was written anew.
            ConvertSpFile(Input, false, BufSize);
            EXPECT_EQ(ReadBytes(Folder.Path(Case.Csv)), "0;0.5\r\n1;1\r\n2;1.5\r\n");
            EXPECT_EQ(Api.OpenHandles(), 0);
        }
        std::filesystem::remove(PathFromUtf8(Folder.Path(Case.Csv)));
    }
}

// A line "#DATA" makes any file an export, converted as ever, by the SP-file's name rule.
TEST_F(JcampConversion, AFileWithADataLineIsAnExport) {
    // The name tells which way was taken: here ".jd" goes and the last x stays, giving "xx.csv",
    // where the JCAMP-DX rule would give "x.csv".
    const std::string Input = Folder.Path("x.jdx");
    // The first record alone would pass for JCAMP-DX, so the "#DATA" line has to win over it.
    WriteBytes(Input, "##TITLE= x\r\n#DATA\r\n1.5\t2\r\n");
    EXPECT_EQ(ConvertSpFile(Input, true).Output, Folder.Path("xx.csv"));
    EXPECT_EQ(ReadBytes(Folder.Path("xx.csv")), "1,5;2\r\n");
}

// The spectra on the first one's x, each a column named by its title; the
// others are named with why, and the table is written all the same.
TEST_F(JcampConversion, ALinkGivesOneTableAndNamesTheBlocksLeftOut) {
    // The first number in Data is the x of the line and the rest are y, so "0 1 2 3" holds three
    // points.
    auto Spectrum = [](const std::string& Title, const std::string& Points, const std::string& Data) {
        return Block(Title, Record("FIRSTX", "0") + Record("LASTX", "2") + Record("NPOINTS", Points) +
                                Record("XYDATA", "(X++(Y..Y))") + Data);
    };
    const std::string Input = Folder.Path("kinetics.dx");
    // The last block runs from 0 to 4 in 3 points, a step of 4 / 2 = 2. Its second x is therefore
    // 2, where the first spectrum has 1, and that keeps it out of the table.
    WriteBytes(Input, Link("Kinetik", {Spectrum("t = 0 s", "3", "0 1 2 3\n"), Spectrum("t = 60 s; wet", "3", "0 4 5 6\n"),
                                       Block("peaks", Record("PEAKASSIGNMENTS", "(XYA)") + "(1, 2, <a>)\n"),
                                       Block("t = 120 s", Record("FIRSTX", "0") + Record("LASTX", "4") +
                                                              Record("NPOINTS", "3") +
                                                              Record("XYDATA", "(X++(Y..Y))") + "0 7 8 9\n")}));
    const TConverted Done = ConvertSpFile(Input, true);
    EXPECT_EQ(Done.Output, Folder.Path("kinetics.csv"));
    // The title with a ";" must be quoted, or it would split into two columns. The empty first
    // cell stands over the x.
    EXPECT_EQ(ReadBytes(Done.Output), "\xEF\xBB\xBF;t = 0 s;\"t = 60 s; wet\"\r\n0;1;4\r\n1;2;5\r\n2;3;6\r\n");
    const TLeftOut Expected = {
        {"t = 120 s", "Anderes x am Punkt 2: \"2\", im ersten Spektrum der Tabelle \"1\": das Spektrum fehlt in der Tabelle"},
        {"peaks", "Peakzuordnungen (PEAK ASSIGNMENTS), kein Spektrum: der Block fehlt in der Tabelle"},
    };
    // Order counts here: the spectrum with another x is listed before the peaks, although the
    // peaks come first in the file.
    EXPECT_EQ(Done.LeftOut, Expected);
}

// Each is refused with its message before the CSV is created.
TEST_F(JcampConversion, RefusedFilesLeaveNoCsvAndAnOlderOneAsItWas) {
    const struct {
        const char* Title;
        // In the y check row, "0AJ" ends at y 2, but the next line starts with C, which is 3,
        // instead of repeating the 2. The row with too many points holds the three y values 1 2 3
        // against an NPOINTS of 2.
        std::string Bytes;
        std::string Message;
    } Cases[] = {
        {"several variables", Block("nmr", Record("NTUPLES", "NMR SPECTRUM") + Record("PAGE", "N=1")),
         "Die JCAMP-DX-Datei enthält mehrere Variablen oder Seiten (##NTUPLES=, etwa Real- und Imaginärteil "
         "eines NMR-Spektrums, Massenspektren oder 2-D-Daten) und kein einzelnes Spektrum aus x und y: das "
         "Spektrum bitte als XYDATA oder XYPOINTS exportieren"},
        {"cut before its end", HalfSteps().substr(0, HalfSteps().find("##END")),
         "Die JCAMP-DX-Datei ist unvollständig: sie endet vor ihrem ##END=. Die Datei bitte neu kopieren oder neu "
         "exportieren"},
        {"more points than it says", Block("p", Record("FIRSTX", "0") + Record("LASTX", "1") + Record("NPOINTS", "2") +
                                                    Record("XYDATA", "(X++(Y..Y))") + "0 1 2 3\n"),
         "Die JCAMP-DX-Datei ist beschädigt: sie nennt 2 Punkte (##NPOINTS=), ihre Datentabelle enthält aber mehr. "
         "Die Datei bitte neu kopieren oder neu exportieren"},
        {"a failed y check", Block("p", Record("FIRSTX", "0") + Record("LASTX", "3") + Record("NPOINTS", "4") +
                                            Record("XYDATA", "(X++(Y..Y))") + "0AJ\n1CJ\n"),
         "Die JCAMP-DX-Datei ist beschädigt: der erste y-Wert in Zeile 8 wiederholt nicht den letzten der Zeile "
         "davor (y-Prüfwert). Die Datei bitte neu kopieren oder neu exportieren"},
        {"no spectrum at all", Block("text", Record("ORIGIN", "somewhere")),
         "Die JCAMP-DX-Datei enthält kein Spektrum (keine Datentabelle XYDATA, XYPOINTS oder PEAK TABLE): bitte "
         "die Datei wählen, die das Spektrum enthält"},
    };
    const std::string Input = Folder.Path("probe.jdx"), Output = Folder.Path("probe.csv");
    const std::string OldCsv = "an older CSV\r\n";
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        WriteBytes(Input, Case.Bytes);
        for (bool OldOutput : {false, true}) {
            // Clears what an earlier pass left, so that the pass without an old CSV really starts
            // without one.
            std::filesystem::remove(PathFromUtf8(Output));
            if (OldOutput) WriteBytes(Output, OldCsv);
            TFaultyFileApi Api;
            try {
                ConvertSpFile(Input, true);
                // Without this a conversion that throws nothing would skip the checks in the catch
                // unnoticed. It does not end the test, so the checks below still run.
                ADD_FAILURE() << "converted";
            } catch (const Exception& E) {
                // The catch takes derived classes too, so the name pins the refusal to Exception
                // itself.
                EXPECT_STREQ(E.ClassName(), "Exception");
                EXPECT_EQ(E.Message(), Case.Message);
            }
            // Looking at the folder afterwards could not tell a CSV that was created and removed
            // again from one never created; the log can.
            EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::CreateWrite), 0);
            ASSERT_EQ(FileExists(Output), OldOutput);
            if (OldOutput) {
                EXPECT_EQ(ReadBytes(Output), OldCsv);
            }
            // The exception must not leave the input open.
            EXPECT_EQ(Api.OpenHandles(), 0);
        }
    }
}

// The file is read into one allocation of its size; where that cannot be
// had, the message says so, and nothing is written.
TEST_F(JcampConversion, OneThatDoesNotFitIntoMemoryIsRefusedWithItsOwnMessage) {
    const std::string Input = Folder.Path("probe.jdx");
    // The content is valid, so the refusal can come only from the size reported below.
    WriteBytes(Input, HalfSteps());
    TFaultyFileApi Api;
    // The largest 64-bit number can never be allocated, so the failure comes on any machine
    // without a huge file.
    Api.ReportSize(std::numeric_limits<std::uint64_t>::max());
    try {
        ConvertSpFile(Input, true);
        ADD_FAILURE() << "converted";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Zu wenig Arbeitsspeicher: die JCAMP-DX-Datei ist zu groß");
    }
    EXPECT_FALSE(FileExists(Folder.Path("probe.csv")));
}

}  // namespace
