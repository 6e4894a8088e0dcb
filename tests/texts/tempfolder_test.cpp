// The test helpers take names in UTF-8, as the program does, wherever the
// temporary folder lies; and the Windows runs lie where a name in the ANSI
// code page would go wrong.
#include <gtest/gtest.h>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::u8string& Text) { return {Text.begin(), Text.end()}; }

#ifdef _WIN32
const char Separator = '\\';

// Whether the file named by its wide name exists, asked of Windows itself.
bool WideNameExists(const fs::path& Root, const std::wstring& Name) {
    return GetFileAttributesW((Root.wstring() + L"\\" + Name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
#else
const char Separator = '/';
#endif

// "ü" stands in the ANSI code page, "β" and the Chinese letters do not.
TEST(TempFolder, HelpersTakeUtf8NamesAndGiveThemBack) {
    struct TNameCase {
        std::u8string Utf8;
        std::wstring Wide;
    };
    const TNameCase Cases[] = {
        {u8"J\u00fcrgen \u00fc.sp", {L'J', L'\x00FC', L'r', L'g', L'e', L'n', L' ', L'\x00FC', L'.', L's', L'p'}},
        {u8"\u03b2-Carotin.sp", {L'\x03B2', L'-', L'C', L'a', L'r', L'o', L't', L'i', L'n', L'.', L's', L'p'}},
        {u8"\u8bd5\u6837.csv", {L'\x8BD5', L'\x6837', L'.', L'c', L's', L'v'}},
    };
    TTempFolder Folder;
    for (const TNameCase& Case : Cases) {
        const std::string Name = Bytes(Case.Utf8);
        SCOPED_TRACE(Name);
        const std::string Path = Folder.Path(Name);
        EXPECT_EQ(Path, Utf8Path(Folder.Root()) + Separator + Name);
        EXPECT_FALSE(FileExists(Path));
        WriteBytes(Path, "#DATA\r\n");
        EXPECT_TRUE(FileExists(Path));
        EXPECT_EQ(ReadBytes(Path), "#DATA\r\n");
#ifdef _WIN32
        EXPECT_TRUE(WideNameExists(Folder.Root(), Case.Wide));
#endif
    }
}

#ifdef _WIN32
bool RunsUnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// tools/lib/winenv gives the runs a temporary folder whose path holds "ü"
// (docs/wine.md): a test helper that spelled a name in the ANSI code page
// would otherwise pass everywhere but on such a user's machine.
TEST(TempFolder, WineRunsTakeATemporaryFolderWithANonAsciiLetter) {
    if (!RunsUnderWine()) GTEST_SKIP() << "the temporary folder is the user's own";
    wchar_t Temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, Temp), 0u);
    const std::wstring Wide = Temp;
    const bool NonAscii = std::any_of(Wide.begin(), Wide.end(), [](wchar_t C) { return C > 0x7F; });
    TTempFolder Folder;
    const std::string Shown = Utf8Path(fs::path(Wide));
    EXPECT_TRUE(NonAscii) << "GetTempPathW gives " << Shown;
    EXPECT_EQ(Folder.Root().wstring().rfind(Wide, 0), 0u) << Utf8Path(Folder.Root()) << " is not in " << Shown;
}
#endif

}  // namespace
