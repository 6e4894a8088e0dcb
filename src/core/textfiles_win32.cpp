// Windows backend: the calls and flags the text files are defined by.
#include "core/textfiles_platform.h"

#include <windows.h>

#include "texts/utf16.h"

namespace {

HANDLE AsHandle(TFileHandle Handle) { return reinterpret_cast<HANDLE>(Handle); }

std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

std::int32_t Opened(HANDLE H, TFileHandle& Handle) {
    if (H == INVALID_HANDLE_VALUE) return LastError();
    Handle = reinterpret_cast<TFileHandle>(H);
    return 0;
}

// A name that does not come back from UTF-16 unchanged is no UTF-8: it would
// open the file that U+FFFD names.
std::int32_t CallPath(const std::string& Name, std::wstring& Path) {
    std::wstring Wide = Utf16FromUtf8(Name);
    if (Utf8FromUtf16(Wide) != Name) return ErrorInvalidName;
    Path = LongPathForm(Wide);
    return 0;
}

// Windows refuses to create over a read-only, hidden or system file; Wine
// writes over the last two, and as root over the first too. Said here, the
// rule holds on both.
bool Protected(const std::wstring& Path) {
    const DWORD Attributes = GetFileAttributesW(Path.c_str());
    const DWORD Refused = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (Attributes & Refused) != 0;
}

HANDLE CreateAs(const std::wstring& Path, DWORD Disposition) {
    return CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, Disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A CSV that is not there yet is made at once; only one that exists has its
// attributes checked and is then replaced. Wine reads the whole folder for
// each lookup of a name that does not exist, so a check ahead of every create
// doubled that cost on a folder's first run. (The attributes read from the
// handle instead cost a round trip to Wine's mount manager for each file.)
// Under Wine the refused CREATE_NEW and the check cost about 20 microseconds
// a file, a tenth of the create itself: a repeat's time is not spent here.
std::int32_t CreateEmpty(const std::wstring& Path, TFileHandle& Handle) {
    HANDLE H = CreateAs(Path, CREATE_NEW);
    if (H == INVALID_HANDLE_VALUE) {
        const DWORD Err = GetLastError();
        if (Err != ERROR_FILE_EXISTS && Err != ERROR_ALREADY_EXISTS) return static_cast<std::int32_t>(Err);
        if (Protected(Path)) return ErrorAccessDenied;
        H = CreateAs(Path, CREATE_ALWAYS);
    }
    return Opened(H, Handle);
}

class TWin32FileApi final : public TFileApi {
public:
    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override {
        std::wstring Path;
        if (std::int32_t Err = CallPath(Name, Path)) return Err;
        return Opened(CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr),
                      Handle);
    }
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override {
        std::wstring Path;
        if (std::int32_t Err = CallPath(Name, Path)) return Err;
        return CreateEmpty(Path, Handle);
    }
    std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) override {
        DWORD Count = 0;
        BOOL Ok = ReadFile(AsHandle(Handle), Buf, Size, &Count, nullptr);
        Got = Count;
        return Ok ? 0 : LastError();
    }
    std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) override {
        DWORD Count = 0;
        BOOL Ok = WriteFile(AsHandle(Handle), Buf, Size, &Count, nullptr);
        Written = Count;
        return Ok ? 0 : LastError();
    }
    std::int32_t Close(TFileHandle Handle) override { return CloseHandle(AsHandle(Handle)) ? 0 : LastError(); }
    // The new position, 0, is no failure's answer.
    std::int32_t Rewind(TFileHandle Handle) override {
        return SetFilePointer(AsHandle(Handle), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ? LastError() : 0;
    }
    // INVALID_FILE_SIZE is also the low half of a size; only the error tells.
    std::uint64_t Size(TFileHandle Handle) override {
        DWORD High = 0;
        SetLastError(NO_ERROR);
        const DWORD Low = GetFileSize(AsHandle(Handle), &High);
        if (Low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return 0;
        return static_cast<std::uint64_t>(High) << 32 | Low;
    }
    TFileKind Kind(TFileHandle Handle) override {
        switch (GetFileType(AsHandle(Handle))) {
        case FILE_TYPE_UNKNOWN: return TFileKind::Unknown;
        case FILE_TYPE_CHAR: return TFileKind::Char;
        case FILE_TYPE_PIPE: return TFileKind::Pipe;
        default: return TFileKind::Disk;
        }
    }
};

}  // namespace

TFileApi& NativeFileApi() {
    static TWin32FileApi Api;
    return Api;
}
