// Everything stays in the ANSI code page: a detour through std::filesystem
// would hand UTF-8 bytes to CreateFileA and miss every name with an umlaut.
#include <windows.h>

#include <cctype>

#include "convert/paths.h"

// The window always hands over a full path, and the name rule looks for the
// first "." in all of it: ".\probe1.sp" must not lose its ".\p".
std::string FullPath(const std::string& File) {
    std::string Full(MAX_PATH, '\0');
    DWORD Length = GetFullPathNameA(File.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
    if (Length >= Full.size()) {
        Full.resize(Length);
        Length = GetFullPathNameA(File.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
    }
    if (Length == 0 || Length >= Full.size()) return File;
    Full.resize(Length);
    return Full;
}

bool IsFolder(const std::string& Path) {
    DWORD Attributes = GetFileAttributesA(Path.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> FileNamesIn(const std::string& Folder) {
    std::vector<std::string> Names;
    WIN32_FIND_DATAA Found;
    HANDLE Search = FindFirstFileA(InFolder(Folder, "*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return Names;
    do {
        if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) Names.push_back(Found.cFileName);
    } while (FindNextFileA(Search, &Found));
    FindClose(Search);
    return Names;
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
    bool Separated = !Folder.empty() && (Folder.back() == '\\' || Folder.back() == '/' || Folder.back() == ':');
    return Separated ? Folder + Name : Folder + "\\" + Name;
}

// Case-blind as NTFS and FAT compare names; the ANSI letters beyond ASCII stay as they are.
std::string OutputKey(const std::string& Path) {
    std::string Key = Path;
    for (char& C : Key) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Key;
}
