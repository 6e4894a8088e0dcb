// A fresh folder per test, removed afterwards, and whole-file helpers.
#pragma once

#include <filesystem>
#include <string>

// A converted file's name loses the first "." of its whole path, so a test
// that converts wants a folder whose path holds none (a Windows user named
// max.mustermann has one in the temporary folder).
enum class TTempPlace { NoDotInPath, SystemTemp };

class TTempFolder {
public:
    explicit TTempFolder(TTempPlace Place = TTempPlace::NoDotInPath);
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The path of Name inside the folder, both in UTF-8.
    std::string Path(const std::string& Name) const;
    const std::filesystem::path& Root() const { return FRoot; }

private:
    std::filesystem::path FRoot;
};

// Names in the tests are UTF-8, as in the program, and wide at the Windows
// calls; these two are the only way between a name and a std::filesystem
// path. (MinGW's std::filesystem reads a std::string in the ANSI code page
// but gives UTF-8 back, so a name the test folder's path spells with "ü"
// never comes back the same through it.)
std::string Utf8Path(const std::filesystem::path& Path);
std::filesystem::path PathFromUtf8(const std::string& Utf8);

// A file named in UTF-8, by a path or (on Windows) wide: a std::string
// never reaches std::filesystem's own conversion.
class TFileName {
public:
    TFileName(const std::string& Utf8) : FPath(PathFromUtf8(Utf8)) {}
    TFileName(const char* Utf8) : FPath(PathFromUtf8(Utf8)) {}
    TFileName(const std::filesystem::path& Path) : FPath(Path) {}
#ifdef _WIN32
    TFileName(const std::wstring& Wide) : FPath(Wide) {}
#endif
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

void WriteBytes(const TFileName& Name, const std::string& Bytes);
// Throws for a file that cannot be read, a missing one above all: a test
// that asserts what a file holds must not take a missing file for an empty one.
std::string ReadBytes(const TFileName& Name);
bool FileExists(const TFileName& Name);

#ifdef _WIN32
// Name beside the running test program; "..\\x.exe" is one folder up.
std::filesystem::path BesideTestExe(const std::string& Name);
#endif
