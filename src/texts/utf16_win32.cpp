/*
 * Converts ANSI bytes in two calls, the first measuring the units needed and the second filling a
 * string of that size.
 */
#include "texts/utf16.h"

#include <windows.h>

std::wstring Utf16FromAnsi(const std::string& Ansi) {
    const int Size = MultiByteToWideChar(CP_ACP, 0, Ansi.data(), static_cast<int>(Ansi.size()), nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, Ansi.data(), static_cast<int>(Ansi.size()), Wide.data(), Size);
    return Wide;
}
