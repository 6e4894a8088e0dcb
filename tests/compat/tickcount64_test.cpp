// The GetTickCount64 slot that the programs fill themselves, so that Windows
// XP's loader finds no import of it: a wrong calling convention or a lost
// look-up would break the runtime's first timed wait. And XP's fallback for
// it, which must count on past the 32-bit count's wrap.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // declares GetTickCount64; its calls go through the slot
#include <windows.h>

#include <gtest/gtest.h>

#include "compat/tickcount64.h"

using TTickCount64 = ULONGLONG(WINAPI*)();
#if defined(__i386__) || defined(_M_IX86)
extern "C" TTickCount64 TickCount64Slot __asm__("__imp__GetTickCount64@0");
#else
extern "C" TTickCount64 TickCount64Slot __asm__("__imp_GetTickCount64");
#endif

namespace {

TEST(TickCount64Slot, CountsAsTheSystemDoesAndThenCallsItDirectly) {
    for (int Call = 0; Call < 3; ++Call) {
        const DWORD Before = GetTickCount();
        const ULONGLONG Count = GetTickCount64();
        const DWORD After = GetTickCount();
        // Unsigned differences: right across the 32-bit count's wrap as well.
        EXPECT_LE(static_cast<DWORD>(Count) - Before, After - Before) << "call " << Call;
    }
    // Wine has the function in every Windows mode, so the slot now holds it.
    FARPROC System = GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64");
    ASSERT_NE(System, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(TickCount64Slot), reinterpret_cast<void*>(System));
}

// XP's fallback, called itself: Wine never leaves it to the slot.
TEST(TickCount64OfXp, CountsAsGetTickCountDoesAndNeverGoesBack) {
    ULONGLONG Previous = 0;
    DWORD PreviousBefore = 0;
    for (int Call = 0; Call < 4; ++Call) {
        const DWORD Before = GetTickCount();
        const ULONGLONG Count = TickCount64::OfXp();
        const DWORD After = GetTickCount();
        // Unsigned differences: right across the 32-bit count's wrap as well.
        EXPECT_LE(static_cast<DWORD>(Count) - Before, After - Before) << "call " << Call;
        // The whole count: on from the last one by no more than the time between.
        if (Call > 0) {
            EXPECT_LE(Count - Previous, ULONGLONG{After - PreviousBefore}) << "call " << Call;
        }
        Previous = Count;
        PreviousBefore = Before;
    }
}

// The tick source the widening reads, fed by the tests; OnRead runs after a read.
DWORD FedCount = 0;
void (*OnRead)() = nullptr;
DWORD WINAPI ReadFedCount() {
    const DWORD Count = FedCount;
    if (OnRead != nullptr) OnRead();
    return Count;
}

TEST(TickCount64OfXp, WidensPastEachWrapOfTheCount) {
    struct TStep {
        DWORD Fed;
        ULONGLONG Widened;
    };
    const TStep Steps[] = {
        {0xFFFFFFF0u, 0x0FFFFFFF0ull},  // just below 2^32
        {0xFFFFFFF0u, 0x0FFFFFFF0ull},  // the same count again is no wrap
        {0x00000010u, 0x100000010ull},  // just above it
        {0x00000020u, 0x100000020ull},
        {0xFFFFFFFFu, 0x1FFFFFFFFull},
        {0x00000000u, 0x200000000ull},  // the next wrap
    };
    std::atomic<ULONGLONG> LastSeen{0};
    OnRead = nullptr;
    for (const TStep& Step : Steps) {
        FedCount = Step.Fed;
        EXPECT_EQ(TickCount64::Widened(LastSeen, ReadFedCount), Step.Widened) << std::hex << "fed " << Step.Fed;
    }
}

// Another thread may read a later count, past the wrap, between this thread's
// read and its store: this thread's count is not one more wrap.
std::atomic<ULONGLONG> RacedLastSeen{0};

TEST(TickCount64OfXp, ReadsAgainAfterAnotherThreadsCount) {
    RacedLastSeen = 0xFFFFFFF0ull;
    FedCount = 0xFFFFFFF8u;
    OnRead = [] {
        OnRead = nullptr;
        RacedLastSeen = 0x100000010ull;
        FedCount = 0x00000018u;
    };
    EXPECT_EQ(TickCount64::Widened(RacedLastSeen, ReadFedCount), 0x100000018ull);
    EXPECT_EQ(RacedLastSeen.load(), 0x100000018ull);
}

}  // namespace
