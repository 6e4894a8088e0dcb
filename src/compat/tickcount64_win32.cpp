// The thread library in the static C++ runtime reads GetTickCount64 through
// its import slot, and Windows XP's kernel32 lacks that function: a program
// that imports it does not start there ("entry point not found"). This file
// fills the slot itself, so the linker takes no import for it. It must be
// linked into the program as an object, not from a library: archives are
// searched only for symbols still missing, and the thread library comes last.
#include "compat/tickcount64.h"

ULONGLONG TickCount64::Widened(std::atomic<ULONGLONG>& LastSeen, TTickSource Source) {
    ULONGLONG Last = LastSeen.load();
    for (;;) {
        // Read after Last: a count below Last's has wrapped, it is not an older read.
        const DWORD Now = Source();
        ULONGLONG Wraps = Last >> 32;
        if (Now < static_cast<DWORD>(Last)) ++Wraps;
        const ULONGLONG Count = Wraps << 32 | Now;
        // Another thread stored a count meanwhile: read the source again after it.
        if (LastSeen.compare_exchange_weak(Last, Count)) return Count;
    }
}

ULONGLONG WINAPI TickCount64::OfXp() {
    static std::atomic<ULONGLONG> LastSeen{0};
    return Widened(LastSeen, GetTickCount);
}

namespace {

using TTickCount64 = ULONGLONG(WINAPI*)();

ULONGLONG WINAPI FirstTickCount64();

}  // namespace

extern "C" {
// The slot's symbol as the import library names it for each machine.
#if defined(__i386__) || defined(_M_IX86)
extern TTickCount64 QuandilTickCount64Slot __asm__("__imp__GetTickCount64@0");
#else
extern TTickCount64 QuandilTickCount64Slot __asm__("__imp_GetTickCount64");
#endif
TTickCount64 QuandilTickCount64Slot = FirstTickCount64;
}

namespace {

// The first call looks the function up once; later calls go straight to it.
// Threads that meet here at once store the same pointer.
ULONGLONG WINAPI FirstTickCount64() {
    FARPROC Found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64");
    TTickCount64 Chosen = TickCount64::OfXp;
    if (Found != nullptr) Chosen = reinterpret_cast<TTickCount64>(reinterpret_cast<void*>(Found));
    QuandilTickCount64Slot = Chosen;
    return Chosen();
}

}  // namespace
