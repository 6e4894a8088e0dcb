// POSIX backend. errno becomes the Windows error number the messages are keyed
// by (see PosixErrorToWindows); the share rules of the Windows calls are met
// with open-file-description locks, which other programs honour only if they
// lock too.
#include "textfiles_platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolder(const std::string& Path) {
    struct stat St;
    return stat(Path.empty() ? "." : Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// ENOENT covers a missing file and a missing folder alike; Windows tells them apart.
std::int32_t MissingEntryError(const std::string& Name) {
    std::string::size_type Slash = Name.find_last_of('/');
    std::string Folder = Slash == std::string::npos ? "." : Name.substr(0, Slash == 0 ? 1 : Slash);
    return IsFolder(Folder) ? ErrorFileNotFound : ErrorPathNotFound;
}

// Any errno not listed passes through as its own number.
std::int32_t PosixErrorToWindows(int Err) {
    switch (Err) {
    case ENOENT: return ErrorFileNotFound;
    case ENOTDIR: return ErrorPathNotFound;
    case EMFILE:
    case ENFILE: return ErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ErrorAccessDenied;
    case EPIPE: return ErrorBrokenPipe;
    case ENOSPC: return ErrorDiskFull;
    default: return Err;
    }
}

std::int32_t OpenError(const std::string& Name, int Err) {
    return Err == ENOENT ? MissingEntryError(Name) : PosixErrorToWindows(Err);
}

// Shared for readers, exclusive for the writer: a conflict is the share violation.
std::int32_t Lock(int Fd, short Type) {
    struct flock Lk = {};
    Lk.l_type = Type;
    Lk.l_whence = SEEK_SET;
    if (fcntl(Fd, F_OFD_SETLK, &Lk) == 0) return 0;
    return errno == EAGAIN || errno == EACCES ? ErrorSharingViolation : PosixErrorToWindows(errno);
}

std::int32_t CloseAfter(int Fd, std::int32_t Err) {
    close(Fd);
    return Err;
}

class TPosixFileApi final : public TFileApi {
public:
    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override {
        int Fd = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0) return OpenError(Name, errno);
        struct stat St;
        if (fstat(Fd, &St) != 0) return CloseAfter(Fd, PosixErrorToWindows(errno));
        if (S_ISDIR(St.st_mode)) return CloseAfter(Fd, ErrorAccessDenied);
        if (std::int32_t Err = Lock(Fd, F_RDLCK)) return CloseAfter(Fd, Err);
        Handle = Fd;
        return 0;
    }
    // The lock comes before the file is emptied, so a refused create changes nothing.
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override {
        int Fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (Fd < 0) return OpenError(Name, errno);
        if (std::int32_t Err = Lock(Fd, F_WRLCK)) return CloseAfter(Fd, Err);
        struct stat St;
        if (fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && ftruncate(Fd, 0) != 0)
            return CloseAfter(Fd, PosixErrorToWindows(errno));
        Handle = Fd;
        return 0;
    }
    std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) override {
        ssize_t N;
        do N = read(static_cast<int>(Handle), Buf, Size);
        while (N < 0 && errno == EINTR);
        Got = N < 0 ? 0 : static_cast<std::uint32_t>(N);
        return N < 0 ? PosixErrorToWindows(errno) : 0;
    }
    std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size) override {
        while (Size > 0) {
            ssize_t N = write(static_cast<int>(Handle), Buf, Size);
            if (N < 0 && errno == EINTR) continue;
            if (N < 0) return PosixErrorToWindows(errno);
            Buf += N;
            Size -= static_cast<std::uint32_t>(N);
        }
        return 0;
    }
    std::int32_t Close(TFileHandle Handle) override {
        return close(static_cast<int>(Handle)) == 0 ? 0 : PosixErrorToWindows(errno);
    }
    TFileKind Kind(TFileHandle Handle) override {
        struct stat St;
        if (fstat(static_cast<int>(Handle), &St) != 0) return TFileKind::Unknown;
        if (S_ISCHR(St.st_mode)) return TFileKind::Char;
        if (S_ISFIFO(St.st_mode) || S_ISSOCK(St.st_mode)) return TFileKind::Pipe;
        return TFileKind::Disk;
    }
};

}  // namespace

TFileApi& NativeFileApi() {
    static TPosixFileApi Api;
    return Api;
}
