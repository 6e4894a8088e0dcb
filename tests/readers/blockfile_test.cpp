// The instrument software's binary block file: the CSV its text export would
// give, and the files that are refused before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "conversion/quandilp.h"
#include "support/blockfilewriter.h"
#include "support/faultyfileapi.h"
#include "support/foldertest.h"

namespace {

using namespace BlockFile;

class BlockFiles : public TFolderTest {
protected:
    std::string Input() const { return Folder.Path("probe1.sp"); }
    std::string Output() const { return Folder.Path("probe1.csv"); }
};

struct TSpectrumCase {
    const char* Title;
    double First;
    double Interval;
    std::vector<double> Y;
    std::string Dots;    // the CSV without the decimal comma
    std::string Commas;  // and with it
    std::int16_t IntervalType = 29979;
    std::string Leftover = "";                         // after the description's NUL
    std::string SampleName = "C:\\Daten\\Probe 7.sp";  // a text in the data set
};

// Every file here also holds history records under the ids that count, the
// member after the values that claims 4 bytes too many, and small blocks
// after the data set.
TEST_F(BlockFiles, GiveTheLinesOfTheirTextExport) {
    const TSpectrumCase Cases[] = {
        {"x descends", 3, -1, {0.5, -0.25, 1},
         "3.000000;0.500000\r\n2.000000;-0.250000\r\n1.000000;1.000000\r\n",
         "3,000000;0,500000\r\n2,000000;-0,250000\r\n1,000000;1,000000\r\n"},
        {"x ascends by a fraction", 1.5, 0.3, {1, 2, 3, 4},
         "1.500000;1.000000\r\n1.800000;2.000000\r\n2.100000;3.000000\r\n2.400000;4.000000\r\n",
         "1,500000;1,000000\r\n1,800000;2,000000\r\n2,100000;3,000000\r\n2,400000;4,000000\r\n"},
        {"negative values that round to zero keep their sign", 200, 1, {-0.0000004, -0.0, 0.0000004},
         "200.000000;-0.000000\r\n201.000000;-0.000000\r\n202.000000;0.000000\r\n",
         "200,000000;-0,000000\r\n201,000000;-0,000000\r\n202,000000;0,000000\r\n"},
        // 0.0078125 is an exact tie and goes to even; the others lie just
        // beside a tie as float64, and float32 would move them.
        {"the seventh decimal rounds correctly", 4000, -1, {0.0078125, 1.0000005, 2.5e-6, 1000.0001234, 123.4567895},
         "4000.000000;0.007812\r\n3999.000000;1.000001\r\n3998.000000;0.000003\r\n3997.000000;1000.000123\r\n"
         "3996.000000;123.456789\r\n",
         "4000,000000;0,007812\r\n3999,000000;1,000001\r\n3998,000000;0,000003\r\n3997,000000;1000,000123\r\n"
         "3996,000000;123,456789\r\n"},
        // Whole x are counted in whole numbers: through zero, from a
        // negative zero, which keeps its sign, and at the edge of 2^31.
        {"whole x through zero", -2, 1, {1, 2, 3, 4},
         "-2.000000;1.000000\r\n-1.000000;2.000000\r\n0.000000;3.000000\r\n1.000000;4.000000\r\n",
         "-2,000000;1,000000\r\n-1,000000;2,000000\r\n0,000000;3,000000\r\n1,000000;4,000000\r\n"},
        {"a first x of negative zero", -0.0, -1, {1, 2},
         "-0.000000;1.000000\r\n-1.000000;2.000000\r\n", "-0,000000;1,000000\r\n-1,000000;2,000000\r\n"},
        {"whole x up to 2^31", 2147483646, 1, {1, 2, 3},
         "2147483646.000000;1.000000\r\n2147483647.000000;2.000000\r\n2147483648.000000;3.000000\r\n",
         "2147483646,000000;1,000000\r\n2147483647,000000;2,000000\r\n2147483648,000000;3,000000\r\n"},
        {"whole x down from 2^31 - 1", 2147483647, -1, {1, 2},
         "2147483647.000000;1.000000\r\n2147483646.000000;2.000000\r\n",
         "2147483647,000000;1,000000\r\n2147483646,000000;2,000000\r\n"},
        {"one point, large values", 1e20, -1, {-1e20},
         "100000000000000000000.000000;-100000000000000000000.000000\r\n",
         "100000000000000000000,000000;-100000000000000000000,000000\r\n"},
        {"the interval stored as the second double type", 10, 0.5, {1, 2},
         "10.000000;1.000000\r\n10.500000;2.000000\r\n", "10,000000;1,000000\r\n10,500000;2,000000\r\n", 29980},
        // Real files hold what the writer's memory held after the description's NUL.
        {"other bytes after the description", 7, 1, {0.5},
         "7.000000;0.500000\r\n", "7,000000;0,500000\r\n", 29979, std::string("\x10\x00\x7f\x20 junk", 9)},
        // Read as a text export, its bytes after that line would go into the CSV.
        {"a sample name that holds a line #DATA", 7, 1, {0.5},
         "7.000000;0.500000\r\n", "7,000000;0,500000\r\n", 29979, "", "Probe\r\n#DATA\r\n1\t2\r\n"},
    };
    for (const TSpectrumCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        const std::string Bytes =
            SpectrumFile({Case.First, Case.Interval, Case.Y, -1, Case.IntervalType, Case.Leftover, Case.SampleName});
        WriteBytes(Input(), Bytes);
        for (std::uint32_t BufSize : {DefaultTextBufSize, 64u * 1024}) {
            TFaultyFileApi Api;
            ConvertSpFile(Input(), false, BufSize);
            EXPECT_EQ(ReadBytes(Output()), Case.Dots);
            ConvertSpFile(Input(), true, BufSize);
            EXPECT_EQ(ReadBytes(Output()), Case.Commas);
            EXPECT_EQ(Api.OpenHandles(), 0);
        }
        EXPECT_EQ(ReadBytes(Input()), Bytes);
    }
}

// The members that count in another order, and the data set after another
// top-level block: a reader that waits for them in one order fails it.
TEST_F(BlockFiles, MembersAndBlocksInAnyOrder) {
    const std::string Members = Entry(-29828, Doubles({0.25, 0.5})) + Entry(-29835, Int32(2)) +
                                Entry(-29836, Double(-0.5)) + Entry(-29838, TwoDoubles(10, 9.5));
    WriteBytes(Input(), File(Entry(-29814, std::string(6, '\0')) + Entry(120, Members)));
    ConvertSpFile(Input(), true);
    EXPECT_EQ(ReadBytes(Output()), "10,000000;0,250000\r\n9,500000;0,500000\r\n");
}

// x is the double First + i * Interval on every build: where the x87 unit's
// wider registers would keep a digit of their own, the 32-bit programs write
// what the others write.
TEST_F(BlockFiles, XIsTheSameDoubleOnEveryBuild) {
    const struct {
        double First;
        double Interval;
        int Points;
        std::string LastLine;  // with the decimal comma
    } Cases[] = {
        {1.5, -0.1, 16, "0,000000;1,000000\r\n"},     // wider: -0,000000
        {0.1, 1.5e-6, 718, "0,101076;1,000000\r\n"},  // wider: 0,101075
        {450, 1.5e-6, 2350, "450,003523;1,000000\r\n"},  // wider: 450,003524
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.LastLine);
        WriteBytes(Input(), SpectrumFile({Case.First, Case.Interval, std::vector<double>(Case.Points, 1.0)}));
        for (std::uint32_t BufSize : {DefaultTextBufSize, 64u * 1024}) {
            ConvertSpFile(Input(), true, BufSize);
            const std::string Csv = ReadBytes(Output());
            ASSERT_GE(Csv.size(), Case.LastLine.size());
            EXPECT_EQ(Csv.substr(Csv.size() - Case.LastLine.size()), Case.LastLine);
        }
    }
}

// The file is read into one allocation of its size; where that cannot be
// had, the message says so, and nothing is written.
TEST_F(BlockFiles, OneThatDoesNotFitIntoMemoryIsRefusedWithItsOwnMessage) {
    WriteBytes(Input(), SpectrumFile({1, 1, {1, 2}}));
    TFaultyFileApi Api;
    Api.ReportSize(std::numeric_limits<std::uint64_t>::max());
    try {
        ConvertSpFile(Input(), true);
        ADD_FAILURE() << "converted";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Zu wenig Arbeitsspeicher: die Binärdatei ist zu groß");
    }
    EXPECT_FALSE(FileExists(Output()));
    EXPECT_EQ(Api.OpenHandles(), 0);
}

// An output written out at each line end (a console, NUL) gets each point in
// a write of its own, as a text export's lines do; a disk file gets blocks.
TEST_F(BlockFiles, ACharacterDeviceGetsEachPointInAWriteOfItsOwn) {
    TSpectrum Spectrum{600, -0.5, {}};
    for (int I = 0; I < 300; ++I) Spectrum.Y.push_back(I / 8.0);
    WriteBytes(Input(), SpectrumFile(Spectrum));
    ConvertSpFile(Input(), true, 64 * 1024);
    const std::string Csv = ReadBytes(Output());
    ASSERT_EQ(std::count(Csv.begin(), Csv.end(), '\n'), 300);
    EXPECT_EQ(Csv.substr(0, 42), "600,000000;0,000000\r\n599,500000;0,125000\r\n");
    for (auto [Kind, Writes] : {std::pair{TFileKind::Char, 300}, std::pair{TFileKind::Disk, 1}}) {
        TFaultyFileApi Api;
        Api.ReportKind(Kind);
        ConvertSpFile(Input(), true, 64 * 1024);
        EXPECT_EQ(ReadBytes(Output()), Csv);
        EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::Write), Writes);
    }
}

struct TRefusal {
    const char* Title;
    std::string Bytes;
    const std::string& Message;
};

std::string Cut(const std::string& Bytes, std::size_t Keep) { return Bytes.substr(0, Keep); }

// Each is refused with its message before the CSV is created: an older CSV
// of that name stays as it was.
TEST_F(BlockFiles, ThoseThatHoldNoGoodSpectrumAreRefusedAndNothingIsWritten) {
    const std::string NoSpectrum = "Die Datei ist eine Binärdatei der Photometer-Software, enthält aber kein einzelnes "
                                   "Spektrum (etwa eine Karte oder ein Bild): jedes Spektrum bitte einzeln im "
                                   "ASCII-Format speichern";
    const std::string Damaged = "Die Binärdatei der Photometer-Software ist beschädigt oder unvollständig: die Datei "
                                "bitte neu kopieren oder das Spektrum mit der Photometer-Software im ASCII-Format "
                                "speichern";
    const std::string NotFinite = "Die Binärdatei der Photometer-Software enthält einen Wert, der keine endliche Zahl "
                                  "ist: das Spektrum bitte in der Photometer-Software prüfen";
    const std::string NoText = "Die Datei ist kein Textexport (keine Zeile #DATA gefunden): das Spektrum bitte mit "
                               "der Photometer-Software im ASCII-Format speichern";
    const double Inf = std::numeric_limits<double>::infinity();
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    const TSpectrum Good{500, -1, {0.1, 0.2, 0.3}};
    const std::string GoodFile = SpectrumFile(Good);
    const std::string GoodSet = Entry(120, DataSetMembers(Good));
    auto Spectrum = [](TSpectrum S) { return SpectrumFile(S); };
    // The four members that count; one left out, or one in place of another.
    using TMembers = std::vector<std::pair<std::int16_t, std::string>>;
    const TMembers Four = {{-29838, TwoDoubles(1, 2)}, {-29836, Double(1)}, {-29835, Int32(2)},
                           {-29828, Doubles({1, 2})}};
    // A member's payload under another type code.
    auto Retyped = [](std::string Payload, std::int16_t Type) {
        Payload[0] = static_cast<char>(Type & 0xFF);
        Payload[1] = static_cast<char>((Type >> 8) & 0xFF);
        return Payload;
    };
    auto DataSetOf = [&](std::int16_t Left, std::string Instead = "") {
        std::string Members;
        for (const auto& [Id, Payload] : Four) Members += Id != Left ? Entry(Id, Payload) : Instead;
        return File(Entry(120, Members));
    };
    const std::vector<TRefusal> Cases = {
        {"a map", File(Entry(5100, std::string(20, 'm')) + Entry(5105, Doubles({1, 2})), Map), NoSpectrum},
        {"a map that holds a data set block", File(GoodSet, Map), NoSpectrum},
        {"no data set block", File(Entry(-29820, "") + Entry(-29814, std::string(6, '\0'))), NoSpectrum},
        {"two data set blocks", File(GoodSet + GoodSet), NoSpectrum},
        {"two data set blocks, then one that runs past the file", File(GoodSet + GoodSet + Entry(7, "", 100)), Damaged},
        {"description without its padding", Cut(GoodFile, 4) + "2D constant interval DataSet filex" +
                                                 GoodFile.substr(4 + 34), NoSpectrum},
        {"cut in the description", Cut(GoodFile, 30), Damaged},
        {"cut in the values", Cut(GoodFile, GoodFile.size() - 80), Damaged},
        {"cut in a block head", GoodFile + "\x01\x02\x03", Damaged},
        {"a block that runs past the file", File(Entry(120, DataSetMembers(Good), 1)), Damaged},
        {"a member that runs past its block", File(Entry(120, Entry(-29838, TwoDoubles(1, 2), 40)) +
                                                   Entry(-29814, std::string(60, '\0'))), Damaged},
        {"a negative size", File(Entry(120, "", -7)), Damaged},
        {"the values member missing", DataSetOf(-29828), Damaged},
        {"the point count missing", DataSetOf(-29835), Damaged},
        {"the interval missing", DataSetOf(-29836), Damaged},
        {"the first x missing", DataSetOf(-29838), Damaged},
        {"a count of another type", DataSetOf(-29835, Entry(-29835, Double(2))), Damaged},
        {"an x range of another type", DataSetOf(-29838, Entry(-29838, Retyped(TwoDoubles(1, 2), 29979))), Damaged},
        {"an interval of another type", DataSetOf(-29836, Entry(-29836, Retyped(Double(1), 29981))), Damaged},
        {"values of another type", DataSetOf(-29828, Entry(-29828, Retyped(Doubles({1, 2}), 29995))), Damaged},
        {"a map whose leftover bytes hold the spectrum's text", File(GoodSet, Map, OneSpectrum), NoSpectrum},
        {"an array of fewer bytes than it claims", DataSetOf(-29828, Entry(-29828, Doubles({1, 2}).substr(0, 14))),
         Damaged},
        {"more points than values", Spectrum({1, 1, {1, 2, 3}, 4}), Damaged},
        {"fewer points than values", Spectrum({1, 1, {1, 2, 3}, 2}), Damaged},
        {"2^28 points claimed", Spectrum({1, 1, {1, 2, 3}, 1 << 28}), Damaged},
        {"2^29 + 1 points, whose bytes wrap in 32 bits", Spectrum({1, 1, {1}, (1 << 29) + 1}), Damaged},
        {"no points", Spectrum({1, 1, {}, 0}), Damaged},
        {"a negative count", Spectrum({1, 1, {}, -2}), Damaged},
        {"a value that is no number", Spectrum({1, 1, {1, Nan, 3}}), NotFinite},
        {"a first value that is no number", Spectrum({1, 1, {Nan, 2, 3}}), NotFinite},
        {"a first value that is infinite", Spectrum({1, 1, {Inf}}), NotFinite},
        {"an infinite value", Spectrum({1, 1, {1, 2, -Inf}}), NotFinite},
        {"an infinite interval", Spectrum({1, Inf, {1, 2}}), NotFinite},
        {"a first x that is no number", Spectrum({Nan, 1, {1}}), NotFinite},
        {"x that runs past the largest number", Spectrum({1.7e308, 1e308, {1, 2}}), NotFinite},
        {"another binary file", std::string("GIF89a\0\0\x01\r\n", 11), NoText},
    };
    const std::string OldCsv = "an older CSV\r\n";
    for (const TRefusal& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        WriteBytes(Input(), Case.Bytes);
        for (bool OldOutput : {false, true}) {
            std::filesystem::remove(PathFromUtf8(Output()));
            if (OldOutput) WriteBytes(Output(), OldCsv);
            TFaultyFileApi Api;
            try {
                ConvertSpFile(Input(), true);
                ADD_FAILURE() << "converted";
            } catch (const EInOutError& E) {
                ADD_FAILURE() << "an I/O failure: " << E.Message();
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), Case.Message);
                EXPECT_STREQ(E.ClassName(), "Exception");
            }
            EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::CreateWrite), 0);
            ASSERT_EQ(FileExists(Output()), OldOutput);
            if (OldOutput) {
                EXPECT_EQ(ReadBytes(Output()), OldCsv);
            }
            EXPECT_EQ(Api.OpenHandles(), 0);
        }
        EXPECT_EQ(ReadBytes(Input()), Case.Bytes);
    }
}

}  // namespace
