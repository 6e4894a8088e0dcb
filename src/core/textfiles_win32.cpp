// Windows backend: the calls and flags the text files are defined by.
#include "core/textfiles_platform.h"

#include <windows.h>

#include "texts/utf16.h"

namespace {

HANDLE AsHandle(TFileHandle Handle) { return reinterpret_cast<HANDLE>(Handle); }

std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

// Windows refuses to create over a read-only, hidden or system file; Wine
// writes over the last two, and as root over the first too. Said here, the
// rule holds on both.
bool Protected(const std::wstring& Path) {
    const DWORD Attributes = GetFileAttributesW(Path.c_str());
    const DWORD Refused = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (Attributes & Refused) != 0;
}

// A name that does not come back from UTF-16 unchanged is no UTF-8: it would
// open the file that U+FFFD names.
std::int32_t OpenWith(const std::string& Name, DWORD Access, DWORD Disposition, TFileHandle& Handle) {
    std::wstring Wide = Utf16FromUtf8(Name);
    if (Utf8FromUtf16(Wide) != Name) return ErrorInvalidName;
    const std::wstring Path = LongPathForm(Wide);
    if (Disposition == CREATE_ALWAYS && Protected(Path)) return ErrorAccessDenied;
    HANDLE H = CreateFileW(Path.c_str(), Access, FILE_SHARE_READ, nullptr, Disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (H == INVALID_HANDLE_VALUE) return LastError();
    Handle = reinterpret_cast<TFileHandle>(H);
    return 0;
}

class TWin32FileApi final : public TFileApi {
public:
    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override {
        return OpenWith(Name, GENERIC_READ, OPEN_EXISTING, Handle);
    }
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override {
        return OpenWith(Name, GENERIC_WRITE, CREATE_ALWAYS, Handle);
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
