// The platform's file calls, behind one small seam. Each call answers 0 on
// success or the Windows error number of its failure; the POSIX backend maps
// errno to those numbers. Tests put their own TFileApi in place to make a
// chosen call fail.
#pragma once

#include <cstdint>
#include <string>

using TFileHandle = std::intptr_t;
constexpr TFileHandle InvalidFileHandle = -1;

// Windows error numbers the layer itself looks at or the POSIX backend makes.
constexpr std::int32_t ErrorFileNotFound = 2;
constexpr std::int32_t ErrorPathNotFound = 3;
constexpr std::int32_t ErrorTooManyOpenFiles = 4;
constexpr std::int32_t ErrorAccessDenied = 5;
constexpr std::int32_t ErrorSharingViolation = 32;
constexpr std::int32_t ErrorBrokenPipe = 109;
constexpr std::int32_t ErrorDiskFull = 112;
constexpr std::int32_t ErrorDeviceIo = 1117;
constexpr std::int32_t ErrorFileNameTooLong = 206;
// The one number for a failure that has no Windows counterpart of its own.
constexpr std::int32_t ErrorGeneralFailure = 31;

enum class TFileKind { Unknown, Disk, Char, Pipe };

class TFileApi {
public:
    virtual ~TFileApi() = default;
    // Existing file, read access; others may read it too, nobody may write it.
    virtual std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) = 0;
    // Created or emptied, write access; others may read it, nobody may write it.
    virtual std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) = 0;
    virtual std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) = 0;
    virtual std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size) = 0;
    virtual std::int32_t Close(TFileHandle Handle) = 0;
    virtual TFileKind Kind(TFileHandle Handle) = 0;
};

TFileApi& NativeFileApi();
TFileApi& CurrentFileApi();
// nullptr puts the native backend back.
void SetFileApi(TFileApi* Api);
