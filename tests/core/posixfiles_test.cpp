// The POSIX backend: errno becomes the number Windows gives for the same
// condition, and inputs that would block the program do not.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/textfiles.h"
#include "core/textfiles_posix.h"
#include "support/faultyfileapi.h"
#include "support/tempfolder.h"

namespace {

// Those whose own numbers are Windows numbers of another meaning above all.
TEST(PosixErrors, BecomeTheWindowsNumberOfTheSameCondition) {
    const std::vector<std::pair<int, std::int32_t>> Table = {
        {ENOENT, ErrorFileNotFound},         {ENOTDIR, ErrorPathNotFound},
        {EMFILE, ErrorTooManyOpenFiles},     {EACCES, ErrorAccessDenied},
        {EPERM, ErrorAccessDenied},          {EIO, ErrorDeviceIo},
        {EINTR, ErrorGeneralFailure},        {ENETUNREACH, ErrorUnexpectedNetError},
        {ENOBUFS, ErrorNotEnoughMemory},     {ENAMETOOLONG, ErrorFileNameTooLong},
        {ELOOP, ErrorCantResolveFileName},   {EDQUOT, ErrorDiskQuotaExceeded},
        {EROFS, ErrorWriteProtect},          {ETXTBSY, ErrorSharingViolation},
        {EFBIG, ErrorFileTooLarge},          {ENXIO, ErrorNotReady},
        {ENOSPC, ErrorDiskFull},             {EPIPE, ErrorBrokenPipe},
        {EDOM, ErrorGeneralFailure},         {4095, ErrorGeneralFailure},
    };
    for (const auto& [Errno, Windows] : Table) EXPECT_EQ(PosixErrorToWindows(Errno), Windows) << Errno;
}

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override { PendingIoCode = 0; }
    void TearDown() override { EXPECT_EQ(PendingIoCode, 0); }

    std::int32_t OpenCode(const std::string& Name, bool Create) {
        TTextFile F;
        AssignName(F, Name);
        Create ? CreateForWriting(F) : OpenForReading(F);
        if (F.Mode != TFileMode::Closed) CloseTextFile(F);
        std::int32_t Code = PendingIoCode;
        PendingIoCode = 0;
        return Code;
    }

    TTempFolder Folder{TTempPlace::SystemTemp};
};

TEST_F(PosixFiles, ConditionsOnRealFilesGiveTheirNumbers) {
    ASSERT_EQ(symlink("loop-b", Folder.Path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", Folder.Path("loop-b").c_str()), 0);
    TFaultyFileApi Api;
    EXPECT_EQ(OpenCode(Folder.Path(std::string(300, 'n') + ".sp"), false), ErrorFileNameTooLong);
    EXPECT_EQ(OpenCode(Folder.Path(std::string(300, 'n') + ".csv"), true), ErrorFileNameTooLong);
    EXPECT_EQ(OpenCode(Folder.Path("loop-a"), false), ErrorCantResolveFileName);
    EXPECT_EQ(OpenCode(Folder.Path("loop-a"), true), ErrorCantResolveFileName);
    EXPECT_EQ(Api.OpenHandles(), 0);
}

// Windows refuses it whoever asks; root would be let through by the system.
TEST_F(PosixFiles, ReadOnlyFileIsRefusedAndLeftAloneAlsoForRoot) {
    namespace fs = std::filesystem;
    std::string Path = Folder.Path("probe1.csv");
    WriteBytes(Path, "kept\r\n");
    const fs::perms Write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(Path, Write, fs::perm_options::remove);
    TFaultyFileApi Api;
    EXPECT_EQ(OpenCode(Path, true), ErrorAccessDenied);
    EXPECT_EQ(Api.OpenHandles(), 0);
    fs::permissions(Path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(Path), "kept\r\n");
}

// Reading a process's memory at address 0 fails as a failing medium does, not as "access denied".
TEST_F(PosixFiles, FailedReadIsADeviceError) {
    if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem here";
    TTextFile F;
    AssignName(F, "/proc/self/mem");
    OpenForReading(F);
    ASSERT_EQ(PendingIoCode, 0);
    std::string Line;
    ReadLineText(F, Line);
    EXPECT_EQ(PendingIoCode, ErrorDeviceIo);
    PendingIoCode = 0;
    CloseTextFile(F);
}

// The memory file of a process that has ended takes no byte of a write and
// says no errno either: tried again, the write would never end. It is the
// short write a full disk gives.
TEST_F(PosixFiles, WriteThatTakesNothingIsAFullDisk) {
    int Go[2];
    ASSERT_EQ(pipe(Go), 0);
    pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {  // ends once its memory file is open
        char Byte;
        close(Go[1]);
        while (read(Go[0], &Byte, 1) < 0 && errno == EINTR) {}
        _exit(0);
    }
    close(Go[0]);
    TTextFile F;
    AssignName(F, "/proc/" + std::to_string(Child) + "/mem");
    CreateForWriting(F);
    std::int32_t OpenCode = PendingIoCode;
    PendingIoCode = 0;
    close(Go[1]);
    ASSERT_EQ(waitpid(Child, nullptr, 0), Child);
    if (OpenCode != 0) GTEST_SKIP() << "another process's memory may not be opened here (code " << OpenCode << ")";
    WriteText(F, "1.5;0.25");
    WriteLineEnd(F);
    CloseTextFile(F);
    EXPECT_EQ(PendingIoCode, IoDiskWriteError);
    PendingIoCode = 0;
}

// Without the other end a FIFO would block the open for ever.
TEST_F(PosixFiles, FifoWithoutPeerNeitherHangs) {
    std::string Fifo = Folder.Path("probe1.sp");
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0666), 0);
    TTextFile F;
    AssignName(F, Fifo);
    OpenForReading(F);
    ASSERT_EQ(PendingIoCode, 0);
    EXPECT_TRUE(AtEndOfInput(F));
    std::string Line = "stale";
    ReadLineText(F, Line);
    EXPECT_EQ(Line, "");
    CloseTextFile(F);
    EXPECT_EQ(PendingIoCode, 0);
    EXPECT_EQ(OpenCode(Fifo, true), ErrorNotReady);
}

}  // namespace
