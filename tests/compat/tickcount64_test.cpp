// The GetTickCount64 slot that the programs fill themselves, so that Windows
// XP's loader finds no import of it: a wrong calling convention or a lost
// look-up would break the runtime's first timed wait.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // declares GetTickCount64; its calls go through the slot
#include <windows.h>

#include <gtest/gtest.h>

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

}  // namespace
