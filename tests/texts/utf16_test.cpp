// The one conversion between the program's UTF-8 names and the UTF-16 of the Windows calls.
#include <gtest/gtest.h>

#include "texts/utf16.h"

namespace {

std::string Bytes(const std::u8string& Text) { return {Text.begin(), Text.end()}; }

TEST(Utf16, NamesGoBothWaysUnchanged) {
    const std::vector<std::pair<std::u8string, std::wstring>> Table = {
        {u8"probe1.sp", L"probe1.sp"},
        {u8"\u00df-Carotin \u00e4", {L'\x00DF', L'-', L'C', L'a', L'r', L'o', L't', L'i', L'n', L' ', L'\x00E4'}},
        {u8"Pr\u00f3bka \u0142\u0105ka", {L'P', L'r', L'\x00F3', L'b', L'k', L'a', L' ', L'\x0142', L'\x0105', L'k', L'a'}},
        {u8"\u8bd5\u6837", {L'\x8BD5', L'\x6837'}},
        {u8"\U0001D11E.sp", {L'\xD834', L'\xDD1E', L'.', L's', L'p'}},  // a surrogate pair
        {u8"Messung \U0001F600", L"Messung \xD83D\xDE00"},              // one that ends the name
        {u8"", L""},
    };
    for (const auto& [Utf8, Utf16] : Table) {
        EXPECT_EQ(Utf16FromUtf8(Bytes(Utf8)), Utf16) << Bytes(Utf8);
        EXPECT_EQ(Utf8FromUtf16(Utf16), Bytes(Utf8));
    }
}

// Windows lets a name hold a lone surrogate; it must still name its own file.
TEST(Utf16, LoneSurrogatesComeBackUnchanged) {
    for (std::wstring Name : {std::wstring{L'a', L'\xD834'}, std::wstring{L'\xDD1E', L'b'}, std::wstring{L'\xDD1E', L'\xD834'}})
        EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(Name)), Name);
}

// What is no UTF-8 becomes U+FFFD, so it never comes back as itself.
TEST(Utf16, BytesThatAreNoUtf8BecomeReplacementCharacters) {
    const std::vector<std::pair<std::string, std::wstring>> Table = {
        {"\xE4.sp", {L'\xFFFD', L'.', L's', L'p'}},      // an ANSI umlaut
        {"\xC3", {L'\xFFFD'}},                           // cut short
        {"\xC0\xAF", {L'\xFFFD', L'\xFFFD'}},            // an overlong "/"
        {"\xE0\x80\xAF", {L'\xFFFD', L'\xFFFD', L'\xFFFD'}},
        {"\xF4\x90\x80\x80", {L'\xFFFD', L'\xFFFD', L'\xFFFD', L'\xFFFD'}},  // beyond U+10FFFF
    };
    for (const auto& [Utf8, Utf16] : Table) {
        EXPECT_EQ(Utf16FromUtf8(Utf8), Utf16);
        EXPECT_NE(Utf8FromUtf16(Utf16FromUtf8(Utf8)), Utf8);
    }
}

TEST(LongPathForm, OnlyLongFullPathsGetThePrefix) {
    const std::wstring Long(300, L'x');
    const std::vector<std::pair<std::wstring, std::wstring>> Table = {
        {L"C:\\short\\probe.sp", L"C:\\short\\probe.sp"},
        {L"C:\\" + Long, L"\\\\?\\C:\\" + Long},
        {L"C:/" + Long, L"\\\\?\\C:\\" + Long},
        {L"\\\\server\\share\\" + Long, L"\\\\?\\UNC\\server\\share\\" + Long},
        {L"\\\\?\\C:\\" + Long, L"\\\\?\\C:\\" + Long},
        {L"relative\\" + Long, L"relative\\" + Long},
    };
    for (const auto& [Path, Form] : Table) EXPECT_EQ(LongPathForm(Path), Form);
    EXPECT_EQ(LongPathForm(L"C:\\" + std::wstring(256, L'x')), L"C:\\" + std::wstring(256, L'x'));
    EXPECT_EQ(LongPathForm(L"C:\\" + std::wstring(257, L'x')).substr(0, 4), L"\\\\?\\");
}

}  // namespace
