// Passes every platform file call through to the native backend, logs them,
// and makes one chosen call, or every call from it on, fail with a chosen
// code, or throw as memory running out. Also counts the handles it has seen opened and not yet closed.
#pragma once

#include <vector>

#include "core/textfiles_platform.h"

enum class TFileCall { Any, OpenRead, CreateWrite, Read, Write, Close, Kind, Rewind, Size };

class TFaultyFileApi final : public TFileApi {
public:
    // Installs itself for its lifetime.
    TFaultyFileApi();
    ~TFaultyFileApi() override;

    // The Nth call (from 1) of that sort fails with Code; Nth 0 fails none.
    void FailCall(int Nth, std::int32_t Code, TFileCall Sort = TFileCall::Any);
    // As FailCall, and every later call of that sort fails too, like a disk that stays full.
    void FailFrom(int Nth, std::int32_t Code, TFileCall Sort = TFileCall::Any);
    // The Nth write (from 1) writes only the first Keep bytes and answers
    // success with that count, as WriteFile does on a full disk under Wine.
    void ShortWrite(int Nth, std::uint32_t Keep);
    // The Nth call (from 1) of that sort throws std::bad_alloc, as the memory
    // for a line would run out.
    void RunOutOfMemory(int Nth, TFileCall Sort);
    // Every handle is said to be of this kind (a console's or NUL's: Char).
    void ReportKind(TFileKind Kind) { FKind = Kind; }
    // Every file is said to be of this size (0: the native answer).
    void ReportSize(std::uint64_t Size) { FSize = Size; }
    int Calls() const { return static_cast<int>(Log.size()); }
    int OpenHandles() const { return FOpen; }

    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override;
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override;
    std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) override;
    std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) override;
    std::int32_t Close(TFileHandle Handle) override;
    std::int32_t Rewind(TFileHandle Handle) override;
    TFileKind Kind(TFileHandle Handle) override;
    std::uint64_t Size(TFileHandle Handle) override;

    std::vector<TFileCall> Log;

private:
    bool Fails(TFileCall Call);

    TFileCall FSort = TFileCall::Any;
    int FFailAt = 0;
    int FSeen = 0;
    bool FLasting = false;
    bool FShort = false;
    bool FThrows = false;
    TFileKind FKind = TFileKind::Unknown;  // Unknown: the native answer
    std::uint64_t FSize = 0;
    std::uint32_t FKeep = 0;
    std::int32_t FCode = 0;
    int FOpen = 0;
};
