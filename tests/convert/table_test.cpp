// A table's call in the batch itself, where the platform's file calls can
// be made to fail: a spectrum whose read fails in the middle, a table whose
// write fails, a count no sheet holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/batch.h"
#include "support/blockfilewriter.h"
#include "support/faultyfileapi.h"
#include "support/tempfolder.h"

namespace {

// An export of more lines than one 64 KiB read holds, so that a read fails
// after some of its lines have gone into the table.
std::string LongExport() {
    std::string Text = "#DATA\r\n";
    for (int I = 0; I < 5000; ++I) Text += std::to_string(9000 - I) + ".000000\t0." + std::to_string(I) + "\r\n";
    return Text;
}

std::string LongBlockFile(double Offset) {
    BlockFile::TSpectrum Spectrum{9000, -1, {}};
    for (int I = 0; I < 5000; ++I) Spectrum.Y.push_back(Offset + I / 8.0);
    return BlockFile::SpectrumFile(Spectrum);
}

class TableBatch : public ::testing::Test {
protected:
    void SetUp() override {
        PendingIoCode = 0;
        WriteBytes(Folder.Path("a.sp"), LongBlockFile(0));
        WriteBytes(Folder.Path("b.sp"), LongExport());
        WriteBytes(Folder.Path("c.sp"), LongBlockFile(0.5));
    }
    // The batch on the three, its table's bytes (or "" when none).
    TBatch Run() {
        TBatch Batch(true, true);
        for (const char* Name : {"a.sp", "b.sp", "c.sp"}) Batch.Argument(Folder.Path(Name));
        Batch.Finish();
        return Batch;
    }
    std::string Table() const { return Folder.Path(Utf8Path(Folder.Root().filename()) + " - Tabelle.csv"); }
    TTempFolder Folder;
};

TEST_F(TableBatch, AReadFailureInTheMiddleLeavesThatSpectrumOutWhole) {
    std::string AllThree, AAndC;
    std::vector<TFileCall> Calls;
    {
        TFaultyFileApi Api;
        ASSERT_EQ(Run().Status(), 0);
        AllThree = ReadBytes(Table());
        Calls = Api.Log;
    }
    WriteBytes(Folder.Path("b.sp"), "#DATA\r\n1.0\t1\r\n");  // refused for its count: the table of a and c
    ASSERT_EQ(Run().Status(), 1);
    AAndC = ReadBytes(Table());
    WriteBytes(Folder.Path("b.sp"), LongExport());
    // The second read of b.sp: its first lines are in the table by then.
    const auto OpenB = std::find(Calls.begin(), Calls.end(), TFileCall::OpenRead) + 1;
    const auto OpenB2 = std::find(OpenB, Calls.end(), TFileCall::OpenRead);
    const auto SecondRead = std::find(std::find(OpenB2, Calls.end(), TFileCall::Read) + 1, Calls.end(), TFileCall::Read);
    TFaultyFileApi Api;
    Api.FailCall(static_cast<int>(SecondRead - Calls.begin()) + 1, ErrorDeviceIo);
    const TBatch Batch = Run();
    EXPECT_EQ(Batch.Status(), 1);
    ASSERT_EQ(Batch.Failures.size(), 1u);
    EXPECT_EQ(Batch.Failures[0].File, Folder.Path("b.sp"));
    EXPECT_EQ(Batch.Failures[0].Message, IoErrorMessage(ErrorDeviceIo) + " (code " + std::to_string(ErrorDeviceIo) + ")");
    EXPECT_EQ(Batch.Converted, 2u);
    EXPECT_EQ(Batch.Table, Table());
    EXPECT_EQ(ReadBytes(Table()), AAndC);
    EXPECT_NE(AAndC, AllThree);
    EXPECT_EQ(Api.OpenHandles(), 0);
}

// Each write of the table fails in turn: the table then holds a leading
// part of itself, and the failure its code, as a CSV would.
TEST_F(TableBatch, AFailedWriteLeavesALeadingPartWithItsCode) {
    const std::string Whole = (Run(), ReadBytes(Table()));
    ASSERT_GT(Whole.size(), 2u * 64 * 1024);
    for (int Failing = 1;; ++Failing) {
        SCOPED_TRACE("failing write " + std::to_string(Failing));
        TFaultyFileApi Api;
        Api.FailCall(Failing, ErrorDiskFull, TFileCall::Write);
        const TBatch Batch = Run();
        if (Batch.Status() == 0) break;
        ASSERT_EQ(Batch.Failures.size(), 1u);
        EXPECT_EQ(Batch.Failures[0].File, Table());
        EXPECT_EQ(Batch.Failures[0].Message, "E/A-Fehler 112 (code 112)");
        EXPECT_TRUE(Batch.Table.empty());
        const std::string Part = ReadBytes(Table());
        EXPECT_LT(Part.size(), Whole.size());
        EXPECT_EQ(Whole.compare(0, Part.size(), Part), 0);
        EXPECT_EQ(Api.OpenHandles(), 0);
    }
}

// More spectra than a sheet has columns beside the x are refused before a
// file is opened; the seam is the folder's listing, so no 16,384 files are made.
std::int32_t HugeListing(const std::string&, std::vector<std::string>& Names) {
    for (int I = 0; I < 16384; ++I) Names.push_back(std::string("s").append(std::to_string(I)).append(".sp"));
    return 0;
}

TEST_F(TableBatch, MoreSpectraThanASheetHoldsAreRefusedBeforeAnythingIsOpened) {
    TFaultyFileApi Api;
    TBatch Batch(true, true, HugeListing);
    Batch.Argument(Utf8Path(Folder.Root()));
    Batch.Finish();
    EXPECT_EQ(Batch.Status(), 1);
    ASSERT_EQ(Batch.Failures.size(), 1u);
    EXPECT_EQ(Batch.Failures[0].Message, "Zu viele Spektren f\xC3\xBCr eine Tabelle: 16.384 angegeben, ein "
                                         "Tabellenblatt fasst neben der x-Spalte h\xC3\xB6" "chstens 16.383; nichts "
                                         "geschrieben");
    EXPECT_TRUE(Api.Log.empty());
    EXPECT_FALSE(FileExists(Table()));
}

}  // namespace
