// Names are UTF-8 inside the program and UTF-16 in the Windows calls; these
// are the only conversions between the two, and from the ANSI code page. A
// wchar_t holds one UTF-16 unit (on Windows that is its size; elsewhere the
// wider wchar_t serves the tests).
#pragma once

#include <cstddef>
#include <string>

// A lone surrogate, which a Windows name may hold, goes through as its
// three-byte form, so every wide name comes back unchanged.
std::string Utf8FromUtf16(const std::wstring& Utf16);
// Bytes that are no UTF-8 become U+FFFD: such a name never comes back the same.
std::wstring Utf16FromUtf8(const std::string& Utf8);

// Whether a UTF-16 unit is the first of a surrogate pair.
inline bool IsHighSurrogate(char32_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }

// The bytes of the character that starts at Text[At]: 1 to 4, and 1 for a
// byte that starts none.
std::size_t Utf8CharLength(const std::string& Text, std::size_t At);

#ifdef _WIN32
// Bytes in the ANSI code page, as the ...A calls give and take them.
std::wstring Utf16FromAnsi(const std::string& Ansi);
#endif

// A full path the Windows calls refuse at MAX_PATH characters, in the form
// they take up to 32767: "\\?\" before a drive path, "\\?\UNC\" for a share.
// Shorter paths and relative ones are left as they are.
std::wstring LongPathForm(const std::wstring& Path);
