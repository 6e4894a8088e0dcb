// POSIX backend. errno becomes the Windows error number that Windows reports
// for the same condition (see PosixErrorToWindows); EINTR is no failure, the
// call is made again. The share rules of the Windows calls are met with locks
// that other programs honour only if they lock too.
#include "core/textfiles_posix.h"

#include "core/textfiles_platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef F_OFD_SETLK
#include <sys/file.h>
#endif

namespace {

// Several errno values share a number on some systems, so they cannot all be cases.
std::int32_t UnlistedErrorToWindows(int Err) {
    if (Err == EWOULDBLOCK) return ErrorSharingViolation;
    if (Err == EOPNOTSUPP) return ErrorNotSupported;
    return ErrorGeneralFailure;
}

}  // namespace

// Never the errno's own number: several of them are Windows numbers of another meaning.
std::int32_t PosixErrorToWindows(int Err) {
    switch (Err) {
    case ENOENT: return ErrorFileNotFound;
    case ENOTDIR: return ErrorPathNotFound;
    case EMFILE:
    case ENFILE: return ErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return ErrorAccessDenied;
    case EBADF: return ErrorInvalidHandle;
    case ENOMEM:
    case ENOBUFS: return ErrorNotEnoughMemory;
    case EROFS: return ErrorWriteProtect;
    case ENXIO:
    case ENODEV: return ErrorNotReady;
    case EAGAIN:
    case ETXTBSY: return ErrorSharingViolation;
    case EDEADLK: return ErrorLockViolation;
    case ENOLCK: return ErrorSharingBufferExceeded;
    case ENOTSUP: return ErrorNotSupported;
    case ESTALE:
    case ENOTCONN:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTUNREACH: return ErrorUnexpectedNetError;
    case EINVAL: return ErrorInvalidParameter;
    case EPIPE: return ErrorBrokenPipe;
    case ENOSPC: return ErrorDiskFull;
    case ETIMEDOUT: return ErrorSemTimeout;
    case EBUSY: return ErrorBusy;
    case ENAMETOOLONG: return ErrorFileNameTooLong;
    case EFBIG:
    case EOVERFLOW: return ErrorFileTooLarge;
    case EFAULT: return ErrorInvalidAddress;
    case ECANCELED: return ErrorOperationAborted;
    case EIO: return ErrorDeviceIo;
    case EDQUOT: return ErrorDiskQuotaExceeded;
    case ELOOP: return ErrorCantResolveFileName;
    default: return UnlistedErrorToWindows(Err);
    }
}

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

std::int32_t LastError() { return PosixErrorToWindows(errno); }

std::int32_t OpenError(const std::string& Name) {
    return errno == ENOENT ? MissingEntryError(Name) : LastError();
}

std::int32_t CloseAfter(int Fd, std::int32_t Err) {
    close(Fd);
    return Err;
}

// Opened without blocking, so a FIFO nobody writes or reads does not hang the
// open; reads and writes on anything but a plain file block again afterwards
// (on a plain file the flag changes nothing, and clearing it costs two calls a
// file). The fstat is the one every open needs anyway: what the file is.
int OpenNonBlocking(const std::string& Name, int Flags, struct stat& St) {
    int Fd;
    do Fd = open(Name.c_str(), Flags | O_NONBLOCK | O_CLOEXEC, 0666);
    while (Fd < 0 && errno == EINTR);
    if (Fd < 0) return Fd;
    bool Ok = fstat(Fd, &St) == 0;
    if (Ok && !S_ISREG(St.st_mode)) {
        int Status = fcntl(Fd, F_GETFL);
        Ok = Status != -1 && fcntl(Fd, F_SETFL, Status & ~O_NONBLOCK) != -1;
    }
    if (!Ok) {
        int Err = errno;
        close(Fd);
        errno = Err;
        return -1;
    }
    return Fd;
}

#ifdef F_OFD_SETLK
// Locks of the open file description: two opens in one process conflict, as on Windows.
int TryLock(int Fd, bool Exclusive) {
    struct flock Lk = {};
    Lk.l_type = Exclusive ? F_WRLCK : F_RDLCK;
    Lk.l_whence = SEEK_SET;
    return fcntl(Fd, F_OFD_SETLK, &Lk);
}
bool IsLockConflict(int Err) { return Err == EAGAIN || Err == EACCES; }
#else
// Where OFD locks are missing (the BSDs, macOS): flock also belongs to the open
// file description, but it does not see fcntl locks of other programs, and on
// some network file systems it locks on this machine only.
int TryLock(int Fd, bool Exclusive) { return flock(Fd, (Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB); }
bool IsLockConflict(int Err) { return Err == EWOULDBLOCK; }
#endif

// Shared for readers, exclusive for the writer: a conflict is the share violation.
std::int32_t Lock(int Fd, bool Exclusive) {
    int Result;
    do Result = TryLock(Fd, Exclusive);
    while (Result != 0 && errno == EINTR);
    if (Result == 0) return 0;
    return IsLockConflict(errno) ? ErrorSharingViolation : LastError();
}

// Windows refuses to write a read-only file whoever asks; root would be let through.
bool IsReadOnly(const struct stat& St) { return S_ISREG(St.st_mode) && (St.st_mode & 0222) == 0; }

// A new CSV is made with O_EXCL: then nothing was there to check or to empty,
// and the first run of a folder costs one open per CSV. An existing one is
// opened without O_TRUNC and emptied only after its checks and its lock, so a
// refused create changes nothing.
int CreateOrOpen(const std::string& Name, bool& Made, struct stat& St) {
    int Fd = OpenNonBlocking(Name, O_WRONLY | O_CREAT | O_EXCL, St);
    Made = Fd >= 0;
    if (Fd >= 0 || errno != EEXIST) return Fd;
    return OpenNonBlocking(Name, O_WRONLY | O_CREAT, St);
}

// The calls a conversion makes beside its reads, writes and closes, and why:
// the input's open, its fstat (a folder is refused, a FIFO blocks again) and
// its shared lock; the CSV's open (a second one where it exists), its fstat
// (an existing one that is read-only is refused, a FIFO blocks again), its
// exclusive lock and, where it existed, its ftruncate (the emptying O_TRUNC
// would do before the lock); Kind's fstat (a console gets each line at once).
// The locks are the share rules.
class TPosixFileApi final : public TFileApi {
public:
    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override {
        struct stat St;
        int Fd = OpenNonBlocking(Name, O_RDONLY, St);
        if (Fd < 0) return OpenError(Name);
        if (S_ISDIR(St.st_mode)) return CloseAfter(Fd, ErrorAccessDenied);
        if (std::int32_t Err = Lock(Fd, false)) return CloseAfter(Fd, Err);
        Handle = Fd;
        return 0;
    }
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override {
        struct stat St;
        bool Made = false;
        int Fd = CreateOrOpen(Name, Made, St);
        if (Fd < 0) return OpenError(Name);
        if (!Made && IsReadOnly(St)) return CloseAfter(Fd, ErrorAccessDenied);
        if (std::int32_t Err = Lock(Fd, true)) return CloseAfter(Fd, Err);
        if (!Made && S_ISREG(St.st_mode) && ftruncate(Fd, 0) != 0) return CloseAfter(Fd, LastError());
        Handle = Fd;
        return 0;
    }
    std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) override {
        ssize_t N;
        do N = read(static_cast<int>(Handle), Buf, Size);
        while (N < 0 && errno == EINTR);
        Got = N < 0 ? 0 : static_cast<std::uint32_t>(N);
        return N < 0 ? LastError() : 0;
    }
    // A short write is carried on, so that a full disk gives its errno. A
    // write that takes nothing and says no errno would be tried for ever: it
    // is answered as the short write it is.
    std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) override {
        Written = 0;
        while (Written < Size) {
            ssize_t N = write(static_cast<int>(Handle), Buf + Written, Size - Written);
            if (N < 0 && errno == EINTR) continue;
            if (N < 0) return LastError();
            if (N == 0) return 0;
            Written += static_cast<std::uint32_t>(N);
        }
        return 0;
    }
    // An interrupted close has still given the descriptor up; trying again could close another file.
    std::int32_t Close(TFileHandle Handle) override {
        if (close(static_cast<int>(Handle)) == 0 || errno == EINTR) return 0;
        return LastError();
    }
    std::int32_t Rewind(TFileHandle Handle) override {
        return lseek(static_cast<int>(Handle), 0, SEEK_SET) < 0 ? LastError() : 0;
    }
    std::uint64_t Size(TFileHandle Handle) override {
        struct stat St;
        if (fstat(static_cast<int>(Handle), &St) != 0 || !S_ISREG(St.st_mode) || St.st_size < 0) return 0;
        return static_cast<std::uint64_t>(St.st_size);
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
