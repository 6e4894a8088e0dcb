// The text-file layer on real files, through whichever backend this build has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "core/textfiles.h"
#include "support/faultyfileapi.h"
#include "support/foldertest.h"
#include "support/namecases.h"

#ifdef _WIN32
#include <windows.h>

#include "texts/utf16.h"
#endif

namespace {

using TLines = std::vector<std::string>;

// Reads as the conversion does: a line, then the end test.
TLines ReadAllLines(const std::string& Path) {
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    CheckIo();
    TLines Lines;
    // The end test comes before each read, so the line end that closes the file opens no further
    // line: "x\r\n" gives the one line "x", while "x\r\n\r\n" gives "x" and "".
    while (!AtEndOfInput(F)) {
        std::string Line;
        ReadLineText(F, Line);
        // ReadLineText takes only the text and stops at the line end; this call steps over it, so
        // the two go in pairs.
        SkipToNextLine(F);
        Lines.push_back(Line);
        if (Lines.size() > 10000) break;  // a broken end test must fail, not hang
    }
    CloseTextFile(F);
    CheckIo();
    return Lines;
}

// PendingIoCode stays set until someone clears it. Taking it here also resets it, so that each
// expectation sees only the code of the calls since the last take.
std::int32_t TakeIoCode() {
    std::int32_t Code = PendingIoCode;
    PendingIoCode = 0;
    return Code;
}

// No file here is converted, so the path may hold "." and more.
class TextFiles : public TFolderTest {
protected:
    TextFiles() : TFolderTest(TTempPlace::SystemTemp) {}
};

// Bytes is the raw content of the file, Lines is what ReadAllLines must make of it.
struct TLineCase {
    const char* Title;
    std::string Bytes;
    TLines Lines;
};

TEST_F(TextFiles, SplitsLinesByCrLfOrLoneCrAndStopsAtCtrlZ) {
    // Kept as a string of its own because a hex escape runs on over every hex digit that follows:
    // written in one literal, "\x1Ac" would be a single escape and not Ctrl-Z followed by a c.
    const std::string Z(1, '\x1A');
    // Buffers here hold 128 bytes unless AssignName is told otherwise. In the buffer edge case 127
    // letters and the CR fill the first block and the LF opens the second, so the pair must be
    // joined across a refill; 600 bytes take four full blocks and 88 bytes more. The NUL case
    // passes its lengths because a plain literal would end at the NUL.
    const std::vector<TLineCase> Cases = {
        {"crlf", "a\r\nb", {"a", "b"}},
        {"lf alone is text", "a\nb\r\n", {"a\nb"}},
        {"lone cr", "a\rb", {"a", "b"}},
        {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
        {"lf cr", "a\n\rb", {"a\n", "b"}},
        {"ctrl-z ends the input", "a\r\nb" + Z + "c\r\n", {"a", "b"}},
        {"ctrl-z after last line", "a\r\n" + Z, {"a"}},
        {"ctrl-z first", Z + "a\r\n", {}},
        {"empty file", "", {}},
        {"no empty line after last line end", "x\r\n", {"x"}},
        {"no line end at all", "x", {"x"}},
        {"empty last line", "x\r\n\r\n", {"x", ""}},
        {"nul is text", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
        {"cr lf across a buffer edge", std::string(127, 'p') + "\r\nq", {std::string(127, 'p'), "q"}},
        {"254 bytes", std::string(254, 'x') + "\r\n", {std::string(254, 'x')}},
        {"255 bytes", std::string(255, 'x') + "\r\n", {std::string(255, 'x')}},
        {"256 bytes", std::string(256, 'x') + "\r\n", {std::string(256, 'x')}},
        {"600 bytes", std::string(600, 'x') + "\r\ny", {std::string(600, 'x'), "y"}},
        {"high bytes", "\xE4\xF6\xFC\xFF\r\n", {"\xE4\xF6\xFC\xFF"}},
    };
    for (const TLineCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        std::string Path = Folder.Path("lines.txt");
        WriteBytes(Path, Case.Bytes);
        EXPECT_EQ(ReadAllLines(Path), Case.Lines);
    }
}

// Reading on after the end is allowed: it must give empty text and no code, however often it is
// repeated, so a caller may read a fixed number of lines from a file that is too short.
TEST_F(TextFiles, EndOfInputLastsAndGivesEmptyLinesWithoutCode) {
    std::string Path = Folder.Path("short.txt");
    WriteBytes(Path, "x\r\n\r\n");
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    std::string Line;
    ReadLineText(F, Line);
    SkipToNextLine(F);
    EXPECT_FALSE(AtEndOfInput(F));  // the empty line still follows
    ReadLineText(F, Line);
    SkipToNextLine(F);
    EXPECT_TRUE(AtEndOfInput(F));
    for (int I = 0; I < 5; ++I) {
        // A value no read can give here, so a Line that was left untouched would show.
        Line = "stale";
        ReadLineText(F, Line);
        SkipToNextLine(F);
        EXPECT_EQ(Line, "");
        EXPECT_TRUE(AtEndOfInput(F));
        EXPECT_EQ(PendingIoCode, 0);
    }
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
}

TEST_F(TextFiles, WritesTextAsItIsFollowedByCrLf) {
    std::string Path = Folder.Path("out.txt");
    TTextFile F;
    AssignName(F, Path);
    CreateForWriting(F);
    // The lone LF and the NUL must pass through unchanged: neither is a line end to the writer,
    // nor does the NUL end the text.
    for (const std::string& Text : {std::string("a;b"), std::string(), std::string("x\ny"), std::string("n\0n", 3)}) {
        WriteText(F, Text);
        WriteLineEnd(F);
    }
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    // The length is given because the literal contains a NUL: 5 bytes for "a;b" and its CR LF, 2
    // for the empty line, 5 for each of the other two, 17 in all.
    EXPECT_EQ(ReadBytes(Path), std::string("a;b\r\n\r\nx\ny\r\nn\0n\r\n", 17));
}

// Bytes reach the disk in whole blocks as the buffer fills, the rest at the close.
TEST_F(TextFiles, WritesOutFullBlocksAtOnceAndTheRestAtClose) {
    std::string Path = Folder.Path("blocks.txt");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    CreateForWriting(F);
    // 200 bytes fill the 128-byte buffer once; that block goes out and 72 bytes stay behind.
    WriteText(F, std::string(200, 'a'));
    EXPECT_EQ(ReadBytes(Path).size(), 128u);
    // 72 held bytes and these 56 make exactly 128. The block must go out now, not when the next
    // byte arrives.
    WriteText(F, std::string(56, 'b'));
    EXPECT_EQ(ReadBytes(Path).size(), 256u);  // exactly full: out at once
    // With the buffer empty, the close may cost just one call, the closing of the handle itself; a
    // second one would be a write of zero bytes.
    int CallsBeforeClose = Api.Calls();
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    EXPECT_EQ(Api.Calls(), CallsBeforeClose + 1);  // nothing left to write
    EXPECT_EQ(ReadBytes(Path), std::string(200, 'a') + std::string(56, 'b'));
    EXPECT_EQ(Api.OpenHandles(), 0);
}

// The new text is shorter than the old, so any part of the old content that survived the create
// would show behind it.
TEST_F(TextFiles, CreateReplacesAnExistingFile) {
    std::string Path = Folder.Path("old.txt");
    WriteBytes(Path, "old content that is longer\r\n");
    TTextFile F;
    AssignName(F, Path);
    CreateForWriting(F);
    WriteText(F, "new");
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    EXPECT_EQ(ReadBytes(Path), "new");
}

// Six codes have a text of their own; the others, negative ones included, fall back to the general
// text with the number in it.
TEST_F(TextFiles, MessagesByCode) {
    const std::vector<std::pair<std::int32_t, std::string>> Table = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},
        {100, "Versuch hinter dem Dateiende zu lesen"},
        {101, "Zu wenig Speicherplatz"},
        {106, "Ungültige numerische Eingabe"},
        {32, "E/A-Fehler 32"},
        {103, "E/A-Fehler 103"},
        {112, "E/A-Fehler 112"},
        {-7, "E/A-Fehler -7"},
    };
    for (const auto& [Code, Message] : Table) {
        SCOPED_TRACE(Code);
        // The code is set by hand in place of a failed file call, since CheckIo looks at nothing
        // but this variable.
        PendingIoCode = Code;
        try {
            CheckIo();
            ADD_FAILURE() << "no failure raised";
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.IoCode, Code);
            EXPECT_EQ(E.Message(), Message);
            EXPECT_STREQ(E.ClassName(), "EInOutError");
        }
        // CheckIo clears the code before it throws. Otherwise the next check would raise the same
        // failure again, after it had been handled.
        EXPECT_EQ(PendingIoCode, 0);
    }
    EXPECT_NO_THROW(CheckIo());
}

// Misuse of a record gives the layer's own codes; a later failure overwrites an earlier one.
TEST_F(TextFiles, WrongModeCodes) {
    TTextFile F;
    AssignName(F, Folder.Path("never.txt"));
    std::string Line = "stale";
    ReadLineText(F, Line);
    EXPECT_EQ(Line, "");
    EXPECT_EQ(TakeIoCode(), IoNotOpenForInput);
    // The answer is true although nothing was read, so a loop that runs until the end of input
    // stops on a file that never opened.
    EXPECT_TRUE(AtEndOfInput(F));
    EXPECT_EQ(TakeIoCode(), IoNotOpenForInput);
    SkipToNextLine(F);
    EXPECT_EQ(TakeIoCode(), IoNotOpenForInput);
    WriteText(F, "x");
    EXPECT_EQ(TakeIoCode(), IoNotOpenForOutput);
    // Both calls fail here, and the code left is that of the second: WriteText alone gives
    // IoNotOpenForOutput, as above, and WriteLineEnd then puts IoFileNotOpen over it.
    WriteText(F, "x");
    WriteLineEnd(F);
    EXPECT_EQ(TakeIoCode(), IoFileNotOpen);
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), IoFileNotOpen);

    std::string Path = Folder.Path("in.txt");
    WriteBytes(Path, "a\r\n");
    AssignName(F, Path);
    OpenForReading(F);
    // The same call as on the closed record, but with another code: the file is open now, only in
    // the wrong mode. The refused write does no harm to the record, which closes without a code.
    WriteLineEnd(F);
    EXPECT_EQ(TakeIoCode(), IoNotOpenForOutput);
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    // AssignName only stores the name, and the refused calls above created no file under it.
    EXPECT_FALSE(FileExists(Folder.Path("never.txt")));
}

struct TOpenCase {
    const char* Title;
    std::string Name;
    bool Create;
    std::int32_t Code;
};

// The codes separate a missing file (2) from a path that leads nowhere (3) and from a folder
// standing where the file should be (5). They are the same under every backend, which is why they
// appear as plain numbers.
TEST_F(TextFiles, OpenAndCreateFailuresGiveWindowsCodes) {
    std::filesystem::create_directory(Folder.Root() / "sub");
    WriteBytes(Folder.Path("plain.txt"), "a file, not a folder");
    const std::vector<TOpenCase> Cases = {
        {"missing file", Folder.Path("missing.sp"), false, 2},
        {"missing folder", Folder.Path("nofolder/x.sp"), false, 3},
        {"a file where a folder should be", Folder.Path("plain.txt/x.sp"), false, 3},
        {"a file where a folder should be, on create", Folder.Path("plain.txt/x.csv"), true, 3},
        {"folder opened for reading", Folder.Path("sub"), false, 5},
        {"missing folder on create", Folder.Path("nofolder/x.csv"), true, 3},
        {"folder in the way of the output", Folder.Path("sub"), true, 5},
    };
    for (const TOpenCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        TFaultyFileApi Api;
        TTextFile F;
        AssignName(F, Case.Name);
        Case.Create ? CreateForWriting(F) : OpenForReading(F);
        // A failed open leaves the record closed and holds no handle, so the caller owes it no
        // CloseTextFile.
        EXPECT_EQ(F.Mode, TFileMode::Closed);
        try {
            CheckIo();
            ADD_FAILURE() << "no failure raised";
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.IoCode, Case.Code);
            EXPECT_EQ(E.Message(), IoErrorMessage(Case.Code));
        }
        EXPECT_EQ(Api.OpenHandles(), 0);
    }
}

#ifdef _WIN32
// A name that is no UTF-8 names no file: Windows would take its bytes for
// U+FFFD (or join an encoded surrogate pair) and so reach the file of the
// look-alike name, which lies beside it here and must stay as it was.
TEST_F(TextFiles, NameThatIsNoUtf8IsRefusedAndTheLookAlikeStays) {
    const struct {
        const char* Title;
        std::string Name, LookAlike;
    } Cases[] = {
        {"a lone continuation byte", "\x80.sp", "\uFFFD.sp"},
        {"a sequence cut short", "\xE2\x82.sp", "\uFFFD\uFFFD.sp"},
        {"a surrogate pair, each half encoded", "\xED\xA0\xB4\xED\xB4\x9E.sp", "\U0001D11E.sp"},
        {"a Latin-1 umlaut", "\xE4.sp", "\uFFFD.sp"},
    };
    // The path is joined as bytes, because the names under test are no UTF-8 and must reach
    // AssignName unconverted. Only the look-alikes, which are valid, go through PathFromUtf8.
    const std::string Root = Utf8Path(Folder.Root()) + "\\";
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        WriteBytes(PathFromUtf8(Root + Case.LookAlike), "kept\r\n");
        // The whole folder is compared, not just the look-alike, so a file newly created under
        // some third name would be noticed too.
        const TFileBytes Before = FilesBelow(Folder.Root());
        for (bool Create : {false, true}) {
            TFaultyFileApi Api;
            TTextFile F;
            AssignName(F, Root + Case.Name);
            Create ? CreateForWriting(F) : OpenForReading(F);
            EXPECT_EQ(TakeIoCode(), ErrorInvalidName) << (Create ? "create" : "open");
            EXPECT_EQ(F.Mode, TFileMode::Closed);
            EXPECT_EQ(Api.OpenHandles(), 0);
            // Reached with an open file only if the refusal did not happen. Closing it then keeps
            // the handle from blocking the removal below and from spoiling the next round.
            if (F.Mode != TFileMode::Closed) CloseTextFile(F);
            PendingIoCode = 0;
        }
        EXPECT_EQ(FilesBelow(Folder.Root()), Before);
        std::filesystem::remove(PathFromUtf8(Root + Case.LookAlike));
    }
}

// An existing CSV that is read-only, hidden or a system file is refused with
// code 5 and keeps its content.
TEST_F(TextFiles, ReadOnlyHiddenOrSystemOutputIsRefusedAndKept) {
    const struct {
        const char* Title;
        DWORD Attribute;
    } Cases[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"system", FILE_ATTRIBUTE_SYSTEM},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        const std::string Name = Folder.Path("old.csv");
        WriteBytes(Name, "old\r\n");
        ASSERT_TRUE(SetFileAttributesW(Utf16FromUtf8(Name).c_str(), Case.Attribute));
        TTextFile F;
        AssignName(F, Name);
        CreateForWriting(F);
        EXPECT_EQ(F.Mode, TFileMode::Closed);
        if (F.Mode != TFileMode::Closed) CloseTextFile(F);
        EXPECT_EQ(TakeIoCode(), 5);
        // The attribute has to go before the next round, which writes the same file afresh, and
        // before the folder is cleared away.
        ASSERT_TRUE(SetFileAttributesW(Utf16FromUtf8(Name).c_str(), FILE_ATTRIBUTE_NORMAL));
        EXPECT_EQ(ReadBytes(Name), "old\r\n");
    }
}
#endif

// A reader shares with readers only; a writer shares with nobody who writes.
TEST_F(TextFiles, ShareRulesBetweenTwoHandles) {
    std::string Path = Folder.Path("shared.txt");
    WriteBytes(Path, "kept\r\n");
    struct TShareCase {
        const char* Title;
        bool FirstWrites, SecondWrites;
        std::int32_t Code;
    };
    const std::vector<TShareCase> Cases = {
        {"reader after reader", false, false, 0},
        {"writer after reader", false, true, ErrorSharingViolation},
        {"reader after writer", true, false, ErrorSharingViolation},
        {"writer after writer", true, true, ErrorSharingViolation},
    };
    for (const TShareCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        // Rounds with a writer leave "first" in the file, so the content is set anew each time.
        WriteBytes(Path, "kept\r\n");
        TTextFile First, Second;
        AssignName(First, Path);
        AssignName(Second, Path);
        Case.FirstWrites ? CreateForWriting(First) : OpenForReading(First);
        ASSERT_EQ(TakeIoCode(), 0);
        // Five bytes do not fill the buffer, so they reach the disk only when First is closed,
        // after the second open was tried. Finding exactly "first" at the end shows that the
        // attempt disturbed neither the file nor the first handle.
        if (Case.FirstWrites) WriteText(First, "first");
        Case.SecondWrites ? CreateForWriting(Second) : OpenForReading(Second);
        EXPECT_EQ(TakeIoCode(), Case.Code);
        if (Second.Mode != TFileMode::Closed) CloseTextFile(Second);
        CloseTextFile(First);
        EXPECT_EQ(TakeIoCode(), 0);
        // A refused create leaves the file as it was.
        EXPECT_EQ(ReadBytes(Path), Case.FirstWrites ? "first" : "kept\r\n");
    }
}

TEST_F(TextFiles, CharacterDeviceTurnsLineFlushOn) {
#ifdef _WIN32
    const std::string Device = "NUL";
#else
    const std::string Device = "/dev/null";
#endif
    TTextFile F;
    AssignName(F, Device);
    CreateForWriting(F);
    ASSERT_EQ(TakeIoCode(), 0);
    EXPECT_TRUE(F.LineFlush);
    // Set up only after the open, so that its count starts with the write.
    TFaultyFileApi Api;
    WriteText(F, "x");
    WriteLineEnd(F);
    // "x" and its line end are 3 bytes, far from filling the buffer; only LineFlush can have sent
    // them out.
    EXPECT_EQ(Api.Calls(), 1);  // the line went out at its end
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);

    // The same record is used again on purpose: the open must set LineFlush anew for the file at
    // hand, or the value from the device would stay.
    AssignName(F, Folder.Path("disk.txt"));
    CreateForWriting(F);
    EXPECT_FALSE(F.LineFlush);
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
}

// Paths longer than 260 characters work, and a cut name would open another
// file than the one named.
TEST_F(TextFiles, LongNameIsKeptWhole) {
    // The length is split between folder and file, as common file systems allow no single name
    // above 255 bytes: 200 for the folder, a separator and 104 for the file make 305 even without
    // the root.
    const std::filesystem::path Dir = Folder.Root() / std::string(200, 'd');
    std::filesystem::create_directory(Dir);
    const std::string Name = Utf8Path(Dir / (std::string(100, 'f') + ".csv"));
    ASSERT_GT(Name.size(), 259u);
    TTextFile F;
    AssignName(F, Name);
    EXPECT_EQ(F.Name, Name);
    CreateForWriting(F);
    ASSERT_EQ(TakeIoCode(), 0);
    WriteText(F, "x");
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    EXPECT_EQ(ReadBytes(Name), "x");
    // With an error code passed in, exists reports a path it cannot examine as a result instead of
    // throwing.
    std::error_code Ignored;
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(Name.substr(0, 259)), Ignored));
}

class TextFileFaults : public TextFiles {};

TEST_F(TextFileFaults, FailedReadDeliversEndButReadsAgainNextTime) {
    std::string Path = Folder.Path("in.txt");
    WriteBytes(Path, "abc\r\ndef\r\n");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    // The open fetches no block, so the failure strikes in the first ReadLineText.
    Api.FailCall(1, 1117, TFileCall::Read);
    std::string Line;
    ReadLineText(F, Line);
    EXPECT_EQ(Line, "");
    EXPECT_EQ(TakeIoCode(), 1117);
    // A failed read is not remembered as the end and moves nothing, so the same call tried again
    // delivers the first line whole.
    ReadLineText(F, Line);
    SkipToNextLine(F);
    EXPECT_EQ(Line, "abc");
    EXPECT_EQ(TakeIoCode(), 0);
    CloseTextFile(F);
}

TEST_F(TextFileFaults, FailedFillInEndTestAnswersTrue) {
    std::string Path = Folder.Path("in.txt");
    WriteBytes(Path, "abc\r\n");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    Api.FailCall(1, 23, TFileCall::Read);
    // True on failure ends the caller's read loop, and the code tells it from a real end. It holds
    // for this one answer: the next call reads again and finds the text.
    EXPECT_TRUE(AtEndOfInput(F));
    EXPECT_EQ(TakeIoCode(), 23);
    EXPECT_FALSE(AtEndOfInput(F));
    CloseTextFile(F);
}

TEST_F(TextFileFaults, BrokenPipeIsTheEndOfTheFile) {
    std::string Path = Folder.Path("in.txt");
    WriteBytes(Path, std::string(130, 'a'));
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    // Of the 130 bytes the first read brings 128. The second, which would bring the last 2, fails,
    // so the line ends at 128 bytes. Unlike other read failures this one leaves no code and lasts.
    Api.FailCall(2, ErrorBrokenPipe, TFileCall::Read);
    std::string Line;
    ReadLineText(F, Line);
    EXPECT_EQ(Line, std::string(128, 'a'));
    EXPECT_TRUE(AtEndOfInput(F));
    EXPECT_EQ(TakeIoCode(), 0);
    int Calls = Api.Calls();
    EXPECT_TRUE(AtEndOfInput(F));
    EXPECT_EQ(Api.Calls(), Calls);  // the end lasts: no further read
    CloseTextFile(F);
}

TEST_F(TextFileFaults, UnknownFileKindClosesAgainWith105) {
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Folder.Path("out.csv"));
    // The kind query fails with code 0, so the system offers no number to report. The layer must
    // supply its own and give back the handle it had already opened.
    Api.FailCall(1, 0, TFileCall::Kind);
    CreateForWriting(F);
    EXPECT_EQ(TakeIoCode(), IoNotOpenForOutput);
    EXPECT_EQ(F.Mode, TFileMode::Closed);
    EXPECT_EQ(Api.OpenHandles(), 0);
}

TEST_F(TextFileFaults, DiskFullMidFileLosesThatBlockAndTheRestOfTheText) {
    std::string Path = Folder.Path("out.csv");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    CreateForWriting(F);
    Api.FailCall(2, ErrorDiskFull, TFileCall::Write);
    // The a's fill the first block and go out, the b's fill the second and are dropped when its
    // write fails, and the 10 c's are not taken at all.
    WriteText(F, std::string(128, 'a') + std::string(128, 'b') + std::string(10, 'c'));
    EXPECT_EQ(TakeIoCode(), ErrorDiskFull);
    // The buffer was emptied despite the failure, so the close has nothing to write and neither
    // fails again nor puts the lost block behind a gap.
    EXPECT_EQ(F.BufPos, 0u);
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 0);
    EXPECT_EQ(ReadBytes(Path), std::string(128, 'a'));
}

TEST_F(TextFileFaults, FailedFinalWriteOutLeavesTheFileOpenForWriting) {
    std::string Path = Folder.Path("out.csv");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    CreateForWriting(F);
    WriteText(F, "tail");
    Api.FailCall(1, ErrorDiskFull, TFileCall::Write);
    CloseTextFile(F);
    EXPECT_EQ(PendingIoCode, ErrorDiskFull);
    EXPECT_THROW(CheckIo(), EInOutError);
    // The close stops at the failed write-out and keeps the handle, so the caller must close once
    // more to release it.
    EXPECT_EQ(F.Mode, TFileMode::Writing);
    EXPECT_EQ(Api.OpenHandles(), 1);
    CloseTextFile(F);  // the lost bytes are not held any more: this only closes
    EXPECT_EQ(TakeIoCode(), 0);
    EXPECT_EQ(Api.OpenHandles(), 0);
    EXPECT_EQ(ReadBytes(Path), "");
}

// A failure of the closing call itself is different from a failed write-out: the record counts as
// closed, and no second close is due.
TEST_F(TextFileFaults, FailedCloseStillClosesAndReportsItsCode) {
    std::string Path = Folder.Path("in.txt");
    WriteBytes(Path, "a\r\n");
    TFaultyFileApi Api;
    TTextFile F;
    AssignName(F, Path);
    OpenForReading(F);
    Api.FailCall(1, 6, TFileCall::Close);
    CloseTextFile(F);
    EXPECT_EQ(TakeIoCode(), 6);
    EXPECT_EQ(F.Mode, TFileMode::Closed);
    EXPECT_EQ(Api.OpenHandles(), 0);
}

// A putter that leaves every byte as it is.
class TCopyPutter final : public TTextPutter {
public:
    // The memcpy requires that the two ranges do not overlap.
    void Put(char* To, const char* From, std::size_t Count) override { std::memcpy(To, From, Count); }
};

// The lines into a file through a putter, as a writer takes them.
class TFileSink final : public TLineSink {
public:
    // Only references are kept, so the file and the putter must outlive the sink.
    TFileSink(TTextFile& Out, TTextPutter& Putter) : FOut(Out), FPutter(Putter) {}
    // Data is handed on by reference, so the caller can see how far PutText got when it stops
    // early.
    bool Put(const char*& Data, std::size_t Count) override { return PutText(FOut, Data, Count, FPutter); }
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    bool PutLineEnd() override { return ::PutLineEnd(FOut); }
    bool LineByLine() const override { return FOut.LineFlush; }

private:
    TTextFile& FOut;
    TTextPutter& FPutter;
};

// After a write-out fails amid the lines, or takes one byte only, the copy
// leaves both files where line by line would: the caller that goes on past the
// failure reads the same next line and writes the same bytes, whichever byte
// of a line the buffer ended at (text, its end, between CR and LF, after LF),
// whatever the buffer's size and whichever lines end in CR LF.
TEST_F(TextFileFaults, CopyAfterAFailedWriteOutStandsWhereLineByLineDoes) {
    // Besides plain lines the input has lone CRs, an LF that is text, an empty line, a 20-byte
    // line longer than the largest buffer tried, and a last line without a line end.
    const std::string Input = "a\r\nbc\r\n\r\ndef\r\ngh\r\nijkl\r\nm\r\nnop\r\nq\r\nrstuv\r\nw\r\nxyz12345\r\nzz\r\n"
                              "a.\rb\n.\r\r\nc\t\r\n0123456789abcdefghij\r\nlast";
    WriteBytes(Folder.Path("in.txt"), Input);
    TCopyPutter Putter;
    // One full run with the chosen write failing or cut to one byte. It returns the code, the
    // order of the file calls and the bytes written, so two runs are equal only if they agree in
    // all three.
    auto Run = [&](bool Whole, std::uint32_t BufSize, int FailWrite, bool Short) {
        TFaultyFileApi Api;
        Short ? Api.ShortWrite(FailWrite, 1) : Api.FailCall(FailWrite, ErrorDiskFull, TFileCall::Write);
        TTextFile In, Out;
        AssignName(In, Folder.Path("in.txt"), BufSize);
        AssignName(Out, Folder.Path("out.csv"), BufSize);
        OpenForReading(In);
        CreateForWriting(Out);
        std::string Line;
        TFileSink Sink(Out, Putter);
        while (PendingIoCode == 0 && !AtEndOfInput(In)) {
            // A true result means that lines were moved, and the loop tests again. Otherwise one
            // line goes the slow way, so the loop advances even where the fast copy declines.
            if (Whole && CopyWholeLines(In, Sink, 1024)) continue;
            ReadLineText(In, Line);
            SkipToNextLine(In);
            WriteText(Out, Line, Putter);
            WriteLineEnd(Out);
        }
        const std::int32_t Code = TakeIoCode();
        // Going on after the failure makes both positions visible in the output: which line In
        // stands at, and what Out still held in its buffer.
        ReadLineText(In, Line);
        WriteText(Out, "next ");
        WriteText(Out, Line);
        CloseTextFile(In);
        CloseTextFile(Out);
        if (Out.Mode != TFileMode::Closed) CloseAfterFailure(Out);  // its last write-out failed
        PendingIoCode = 0;
        return std::make_tuple(Code, Api.Log, ReadBytes(Folder.Path("out.csv")));
    };
    // The sizes shift where a block ends: with 2 the first block is "a\r", cut between CR and LF;
    // with 5 it is "a\r\nbc", cut at the end of a text; with 1 every byte is an edge.
    for (std::uint32_t BufSize : {1u, 2u, 5u, 8u, 17u})
        for (bool Short : {false, true})
            for (int FailWrite = 1;; ++FailWrite) {
                SCOPED_TRACE(testing::Message() << "buffer " << BufSize << ", failing write " << FailWrite
                                                << (Short ? " (short)" : ""));
                const auto LineByLine = Run(false, BufSize, FailWrite, Short);
                const auto& Log = std::get<1>(LineByLine);
                // The failing write moves on by one each round. Once the run makes fewer writes
                // than that, the failure no longer strikes and every write has had its turn.
                if (std::count(Log.begin(), Log.end(), TFileCall::Write) < FailWrite) break;
                EXPECT_EQ(Run(true, BufSize, FailWrite, Short), LineByLine);
            }
}

}  // namespace
