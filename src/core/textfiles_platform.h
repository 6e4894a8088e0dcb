// The platform's file calls, behind one small seam. Each call answers 0 on
// success or the Windows error number of its failure; the POSIX backend maps
// errno to those numbers. A write also tells how many bytes it wrote, since
// Windows can answer success having written fewer (a full disk under Wine).
// Tests put their own TFileApi in place to make a chosen call fail.
#pragma once

#include <cstdint>
#include <string>

#include "texts/iocodes.h"

using TFileHandle = std::intptr_t;
constexpr TFileHandle InvalidFileHandle = -1;

enum class TFileKind { Unknown, Disk, Char, Pipe };

class TFileApi {
public:
    virtual ~TFileApi() = default;
    // Existing file, read access; others may read it too, nobody may write it.
    virtual std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) = 0;
    // Created or emptied, write access; others may read it, nobody may write it.
    virtual std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) = 0;
    virtual std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) = 0;
    virtual std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) = 0;
    virtual std::int32_t Close(TFileHandle Handle) = 0;
    // Back to the start of a file open for reading, to read it once more.
    virtual std::int32_t Rewind(TFileHandle Handle) = 0;
    // The size in bytes of a file open for reading, 0 where the platform
    // cannot tell (a device, a pipe): a guide for one allocation, not a bound.
    virtual std::uint64_t Size(TFileHandle Handle) = 0;
    virtual TFileKind Kind(TFileHandle Handle) = 0;
};

TFileApi& NativeFileApi();
TFileApi& CurrentFileApi();
// nullptr puts the native backend back.
void SetFileApi(TFileApi* Api);
