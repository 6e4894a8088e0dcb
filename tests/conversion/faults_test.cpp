// Every platform call of one conversion fails in turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversion/quandilp.h"
#include "support/blockfilewriter.h"
#include "support/faultyfileapi.h"
#include "support/tempfolder.h"

namespace {

// Header, marker and spectrum lines long enough for several blocks each way.
std::string SmallSpFile() {
    std::string Text = "PE UV       SUBTECH\r\nSPECTRUM    ASCII\r\n10/12/26\r\nslit 2.0 nm\r\n#DATA\r\n";
    for (int Nm = 350; Nm > 330; --Nm) Text += std::to_string(Nm) + ".000000\t0.04" + std::to_string(Nm) + "\r\n";
    return Text;
}

class ConversionFaults : public ::testing::Test {
protected:
    void SetUp() override {
        PendingIoCode = 0;
        WriteBytes(Input(), SmallSpFile());
    }
    std::string Input() const { return Folder.Path("probe1.sp"); }
    std::string Output() const { return CsvFileName(Input()); }

    // The code and message it ended with, or 0 when it ended well.
    std::int32_t Convert(bool Comma, std::string* Message = nullptr, std::uint32_t BufSize = DefaultTextBufSize) {
        try {
            ConvertSpFile(Input(), Comma, BufSize, PartSize);
        } catch (const EInOutError& E) {
            if (Message != nullptr) *Message = E.Message();
            return E.IoCode;
        }
        return 0;
    }

    TTempFolder Folder;
    std::size_t PartSize = 0;
};

struct TFaultRun {
    const char* Title;
    std::uint32_t BufSize;
    int Copies;       // of the small file, so that the batch path needs several blocks too
    bool OldOutput;   // a CSV of that name is there before
    bool Lasting;     // every call from the failing one on fails too
    bool LfOnly;      // lines end in LF alone, so the input is opened twice
    std::size_t PartSize;  // 0: the program's own; smaller than a line: each goes in parts
    int BlockPoints = 0;   // not 0: the input is a block file of so many points, read whole before the create
};

std::string BlockSpFile(int Points) {
    BlockFile::TSpectrum Spectrum{4000, -0.5, {}};
    for (int I = 0; I < Points; ++I) Spectrum.Y.push_back(I / 7.0 - 3);
    return BlockFile::SpectrumFile(Spectrum);
}

// Each call of a clean run fails in turn. Up to the create the old output, or
// none, stays as it was; after it the output holds a leading part of the CSV.
TEST_F(ConversionFaults, EachFailingCallEndsItCleanly) {
    const std::string OldCsv = "an older conversion, not a leading part of the new one\r\n";
    const std::vector<TFaultRun> Runs = {
        {"window path", DefaultTextBufSize, 1, false, false, false, 0},
        {"window path, old output, lasting failure", DefaultTextBufSize, 1, true, true, false, 0},
        {"window path, lines ended by lf", DefaultTextBufSize, 1, true, false, true, 0},
        {"window path, lines in parts", DefaultTextBufSize, 1, true, false, false, 7},
        {"batch path", 64 * 1024, 400, false, true, false, 0},
        {"batch path, old output", 64 * 1024, 400, true, false, false, 0},
        {"window path, block file, old output", DefaultTextBufSize, 1, true, false, false, 0, 40},
        {"batch path, block file, lasting failure", 64 * 1024, 1, false, true, false, 0, 8000},
    };
    const std::int32_t Code = ErrorDeviceIo;
    for (const TFaultRun& Run : Runs) {
        SCOPED_TRACE(Run.Title);
        std::string Bytes;
        for (int I = 0; I < Run.Copies; ++I) Bytes += SmallSpFile();
        if (Run.LfOnly) std::erase(Bytes, '\r');
        if (Run.BlockPoints > 0) Bytes = BlockSpFile(Run.BlockPoints);
        WriteBytes(Input(), Bytes);
        PartSize = Run.PartSize;
        std::vector<TFileCall> Calls;
        {
            TFaultyFileApi Api;
            ASSERT_EQ(Convert(true, nullptr, Run.BufSize), 0);
            Calls = Api.Log;
        }
        const std::string Correct = ReadBytes(Output());
        ASSERT_GT(Correct.size(), 2 * Run.BufSize);
        const std::size_t Create = std::find(Calls.begin(), Calls.end(), TFileCall::CreateWrite) - Calls.begin() + 1;
        for (std::size_t Failing = 1; Failing <= Calls.size(); ++Failing) {
            SCOPED_TRACE("failing call " + std::to_string(Failing));
            std::filesystem::remove(PathFromUtf8(Output()));
            if (Run.OldOutput) WriteBytes(Output(), OldCsv);
            TFaultyFileApi Api;
            Run.Lasting ? Api.FailFrom(static_cast<int>(Failing), Code) : Api.FailCall(static_cast<int>(Failing), Code);
            std::string Message;
            std::int32_t Got = Convert(true, &Message, Run.BufSize);
            // A size the platform cannot tell is no failure: the reads go on to the end.
            if (Calls[Failing - 1] == TFileCall::Size && !Run.Lasting) {
                EXPECT_EQ(Got, 0);
                EXPECT_EQ(ReadBytes(Output()), Correct);
                continue;
            }
            // The kind query has no code of its own: the layer gives 105.
            EXPECT_EQ(Got, Calls[Failing - 1] == TFileCall::Kind ? IoNotOpenForOutput : Code);
            EXPECT_EQ(Message, IoErrorMessage(Got));
            EXPECT_EQ(ReadBytes(Input()), Bytes);
            if (Failing <= Create) {
                ASSERT_EQ(FileExists(Output()), Run.OldOutput);
                if (Run.OldOutput) {
                    EXPECT_EQ(ReadBytes(Output()), OldCsv);
                }
            } else {
                std::string Part = ReadBytes(Output());
                EXPECT_EQ(Part, Correct.substr(0, Part.size()));
                // A line is read whole before it is written; a lasting failure
                // also loses the last block, which may end within a line.
                if (Calls[Failing - 1] == TFileCall::Read && !Run.Lasting && Run.PartSize == 0 && !Part.empty()) {
                    EXPECT_EQ(Part.substr(Part.size() - 2), "\r\n");
                }
            }
            EXPECT_EQ(Api.OpenHandles(), 0);
            EXPECT_EQ(PendingIoCode, 0);
        }
    }
}

TEST_F(ConversionFaults, DiskFullMidFileKeepsTheBlocksBefore) {
    ASSERT_EQ(Convert(false), 0);
    const std::string Correct = ReadBytes(Output());
    ASSERT_GT(Correct.size(), 3 * 128u);
    TFaultyFileApi Api;
    Api.FailCall(2, ErrorDiskFull, TFileCall::Write);
    std::string Message;
    EXPECT_EQ(Convert(false, &Message), ErrorDiskFull);
    EXPECT_EQ(Message, "E/A-Fehler 112");
    EXPECT_EQ(ReadBytes(Output()), Correct.substr(0, 128));
    EXPECT_EQ(Api.OpenHandles(), 0);
    EXPECT_EQ(PendingIoCode, 0);
}

// Windows can answer a write with success and fewer bytes on a full disk: the
// conversion must fail with 101, keeping the blocks before and what the
// system took of that one, and write nothing after it.
TEST_F(ConversionFaults, ShortWriteIsAFullDisk) {
    struct TPath {
        const char* Title;
        std::uint32_t BufSize;
        int Copies;
    };
    const std::vector<TPath> Paths = {
        {"window path", DefaultTextBufSize, 1},
        {"batch path", 64 * 1024, 400},
    };
    for (const TPath& Path : Paths) {
        SCOPED_TRACE(Path.Title);
        std::string Bytes;
        for (int I = 0; I < Path.Copies; ++I) Bytes += SmallSpFile();
        WriteBytes(Input(), Bytes);
        ASSERT_EQ(Convert(true, nullptr, Path.BufSize), 0);
        const std::string Correct = ReadBytes(Output());
        const int Blocks = static_cast<int>((Correct.size() + Path.BufSize - 1) / Path.BufSize);
        ASSERT_GE(Blocks, 3);
        // The first block, one in the middle, and the last, written out by the close.
        for (int Nth : {1, Blocks / 2 + 1, Blocks}) {
            for (std::uint32_t Keep : {0u, 5u}) {
                SCOPED_TRACE("write " + std::to_string(Nth) + " of " + std::to_string(Blocks) + " keeps " +
                             std::to_string(Keep));
                TFaultyFileApi Api;
                Api.ShortWrite(Nth, Keep);
                std::string Message;
                EXPECT_EQ(Convert(true, &Message, Path.BufSize), IoDiskWriteError);
                EXPECT_EQ(Message, "Zu wenig Speicherplatz");
                EXPECT_EQ(ReadBytes(Output()), Correct.substr(0, (Nth - 1) * Path.BufSize + Keep));
                EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::Write), Nth);
                EXPECT_EQ(Api.OpenHandles(), 0);
                EXPECT_EQ(PendingIoCode, 0);
            }
        }
    }
}

// An output that the system reports as a character device (a console, NUL)
// gets each line in a write of its own as soon as it is complete, however
// many lines a read brings.
TEST_F(ConversionFaults, ACharacterDeviceGetsEachLineInAWriteOfItsOwn) {
    for (auto [BufSize, Copies] : {std::pair{DefaultTextBufSize, 1}, std::pair{64u * 1024, 400}}) {
        SCOPED_TRACE("buffer " + std::to_string(BufSize));
        std::string Bytes;
        for (int I = 0; I < Copies; ++I) Bytes += SmallSpFile();
        WriteBytes(Input(), Bytes);
        ASSERT_EQ(Convert(true, nullptr, BufSize), 0);
        const std::string Csv = ReadBytes(Output());
        TFaultyFileApi Api;
        Api.ReportKind(TFileKind::Char);
        ASSERT_EQ(Convert(true, nullptr, BufSize), 0);
        EXPECT_EQ(ReadBytes(Output()), Csv);
        // 20 lines of the first copy, 25 of each further one, none longer than a buffer.
        EXPECT_EQ(std::count(Api.Log.begin(), Api.Log.end(), TFileCall::Write), 20 + 25 * (Copies - 1));
    }
}

// Closing the input after the failure must neither replace its code nor leave one pending.
TEST_F(ConversionFaults, CleanupKeepsTheOriginalFailure) {
    TFaultyFileApi Api;
    Api.FailCall(3, ErrorDiskFull, TFileCall::Read);
    EXPECT_EQ(Convert(true), ErrorDiskFull);
    EXPECT_EQ(Api.OpenHandles(), 0);
    EXPECT_EQ(PendingIoCode, 0);
}

}  // namespace
