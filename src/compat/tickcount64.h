// Windows XP's stand-in for GetTickCount64, which its kernel32 lacks.
#pragma once

#include <windows.h>

#include <atomic>

namespace TickCount64 {

using TTickSource = DWORD(WINAPI*)();

// Source's 32-bit count, widened as GetTickCount64 counts: past each wrap (every
// 49.7 days) it goes on from 2^32, 2^33 and so on. LastSeen holds the count
// last returned; a wrap is noticed only if the count is read at least once
// between two of them. Safe for many threads.
ULONGLONG Widened(std::atomic<ULONGLONG>& LastSeen, TTickSource Source);

// GetTickCount, widened so; what the programs call on XP.
ULONGLONG WINAPI OfXp();

}  // namespace TickCount64
