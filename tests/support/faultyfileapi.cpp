/*
 * Stands between the code under test and the native file calls, and injects failures. Each
 * override first asks Fails, which logs the call, counts it if it is of the chosen sort and
 * decides; otherwise the native backend does the work. One plan is armed at a time, and arming
 * another replaces it. The constructor installs the object and the destructor takes it out, so two
 * of them must not overlap.
 */
#include "support/faultyfileapi.h"

#include <new>

TFaultyFileApi::TFaultyFileApi() { SetFileApi(this); }

TFaultyFileApi::~TFaultyFileApi() { SetFileApi(nullptr); }

// Counting starts anew here, so Nth is relative to this call; Log is kept. The other arming
// methods call this first and set their own flags afterwards, since it clears them.
void TFaultyFileApi::FailCall(int Nth, std::int32_t Code, TFileCall Sort) {
    FFailAt = Nth;
    FCode = Code;
    FSort = Sort;
    FSeen = 0;
    FLasting = false;
    FShort = false;
    FThrows = false;
}

void TFaultyFileApi::FailFrom(int Nth, std::int32_t Code, TFileCall Sort) {
    FailCall(Nth, Code, Sort);
    // Without the test for Nth, 0 would fail every call, as FSeen >= 0 holds from the start.
    FLasting = Nth > 0;
}

void TFaultyFileApi::ShortWrite(int Nth, std::uint32_t Keep) {
    FailCall(Nth, 0, TFileCall::Write);
    FShort = true;
    FKeep = Keep;
}

void TFaultyFileApi::RunOutOfMemory(int Nth, TFileCall Sort) {
    FailCall(Nth, 0, Sort);
    FThrows = true;
}

bool TFaultyFileApi::Fails(TFileCall Call) {
    Log.push_back(Call);
    // Calls of another sort are logged but do not advance the count.
    if (FSort != TFileCall::Any && FSort != Call) return false;
    ++FSeen;
    const bool Fail = FLasting ? FSeen >= FFailAt : FSeen == FFailAt;
    if (Fail && FThrows) throw std::bad_alloc();
    return Fail;
}

std::int32_t TFaultyFileApi::OpenRead(const std::string& Name, TFileHandle& Handle) {
    if (Fails(TFileCall::OpenRead)) return FCode;
    std::int32_t Err = NativeFileApi().OpenRead(Name, Handle);
    if (Err == 0) ++FOpen;
    return Err;
}

std::int32_t TFaultyFileApi::CreateWrite(const std::string& Name, TFileHandle& Handle) {
    if (Fails(TFileCall::CreateWrite)) return FCode;
    std::int32_t Err = NativeFileApi().CreateWrite(Name, Handle);
    if (Err == 0) ++FOpen;
    return Err;
}

std::int32_t TFaultyFileApi::Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) {
    if (Fails(TFileCall::Read)) {
        Got = 0;
        return FCode;
    }
    return NativeFileApi().Read(Handle, Buf, Size, Got);
}

std::int32_t TFaultyFileApi::Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) {
    if (Fails(TFileCall::Write)) {
        Written = 0;
        if (!FShort) return FCode;
        // Goes on to the native write with the shortened size, so the file really holds the first
        // bytes and success is returned.
        if (Size > FKeep) Size = FKeep;
    }
    return NativeFileApi().Write(Handle, Buf, Size, Written);
}

std::int32_t TFaultyFileApi::Rewind(TFileHandle Handle) {
    if (Fails(TFileCall::Rewind)) return FCode;
    return NativeFileApi().Rewind(Handle);
}

// A failed close still gives the handle up, as the platform's does.
std::int32_t TFaultyFileApi::Close(TFileHandle Handle) {
    bool Fail = Fails(TFileCall::Close);
    std::int32_t Err = NativeFileApi().Close(Handle);
    --FOpen;
    return Fail ? FCode : Err;
}

TFileKind TFaultyFileApi::Kind(TFileHandle Handle) {
    if (Fails(TFileCall::Kind)) return TFileKind::Unknown;
    // A reported kind or size only replaces the answer; an injected failure comes before it.
    return FKind != TFileKind::Unknown ? FKind : NativeFileApi().Kind(Handle);
}

std::uint64_t TFaultyFileApi::Size(TFileHandle Handle) {
    if (Fails(TFileCall::Size)) return 0;
    return FSize != 0 ? FSize : NativeFileApi().Size(Handle);
}
