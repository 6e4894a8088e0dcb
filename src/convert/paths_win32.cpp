// Every call takes the wide form of the UTF-8 names, and the long-path form
// where the path is longer than the plain calls take.
#include <windows.h>

#include "convert/paths.h"
#include "texts/utf16.h"

namespace {

std::wstring WideFullPath(const std::wstring& File) {
    std::wstring Full(MAX_PATH, L'\0');
    DWORD Length = GetFullPathNameW(File.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
    if (Length >= Full.size()) {
        Full.resize(Length);
        Length = GetFullPathNameW(File.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
    }
    if (Length == 0 || Length >= Full.size()) return File;
    Full.resize(Length);
    return Full;
}

std::wstring CallPath(const std::string& Path) { return LongPathForm(WideFullPath(Utf16FromUtf8(Path))); }

// The upper-case form the invariant locale gives each UTF-16 unit: the
// file system's own case table, without a language's special cases.
// (CompareStringOrdinal would do it in one call, but XP lacks it.)
std::wstring UpperCase(const std::string& Name) {
    std::wstring Wide = Utf16FromUtf8(Name);
    if (Wide.empty()) return Wide;
    std::wstring Upper(Wide.size(), L'\0');
    int Length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, Wide.data(), static_cast<int>(Wide.size()),
                              Upper.data(), static_cast<int>(Upper.size()));
    return Length == static_cast<int>(Wide.size()) ? Upper : Wide;
}

}  // namespace

// The window always hands over a full path, and so does the batch: the names
// in its messages and the duplicate check then see one spelling of a file.
std::string FullPath(const std::string& File) { return Utf8FromUtf16(WideFullPath(Utf16FromUtf8(File))); }

bool IsFolder(const std::string& Path) {
    DWORD Attributes = GetFileAttributesW(CallPath(Path).c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int32_t FileNamesIn(const std::string& Folder, std::vector<std::string>& Names) {
    WIN32_FIND_DATAW Found;
    HANDLE Search = FindFirstFileW(CallPath(InFolder(Folder, "*")).c_str(), &Found);
    // Nothing found at all, not even "." (a drive's root): an empty folder.
    if (Search == INVALID_HANDLE_VALUE) {
        DWORD Code = GetLastError();
        return Code == ERROR_FILE_NOT_FOUND ? 0 : static_cast<std::int32_t>(Code);
    }
    do {
        if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) Names.push_back(Utf8FromUtf16(Found.cFileName));
    } while (FindNextFileW(Search, &Found));
    DWORD Code = GetLastError();
    FindClose(Search);
    return Code == ERROR_NO_MORE_FILES ? 0 : static_cast<std::int32_t>(Code);
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
    bool Separated = !Folder.empty() && (Folder.back() == '\\' || Folder.back() == '/' || Folder.back() == ':');
    return Separated ? Folder + Name : Folder + "\\" + Name;
}

// Case-blind for every letter, as NTFS and FAT compare names.
std::string OutputNameKey(const std::string& Path) { return Utf8FromUtf16(UpperCase(Path)); }
