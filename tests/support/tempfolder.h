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

    // The path of Name inside the folder, in the platform's own spelling.
    std::string Path(const std::string& Name) const;
    const std::filesystem::path& Root() const { return FRoot; }

private:
    std::filesystem::path FRoot;
};

// Names inside the program are UTF-8; std::filesystem spells them natively.
std::string Utf8Path(const std::filesystem::path& Path);
std::filesystem::path PathFromUtf8(const std::string& Utf8);

void WriteBytes(const std::filesystem::path& Path, const std::string& Bytes);
// Throws for a file that cannot be read, a missing one above all: a test
// that asserts what a file holds must not take a missing file for an empty one.
std::string ReadBytes(const std::filesystem::path& Path);
bool FileExists(const std::string& Path);

#ifdef _WIN32
// Name beside the running test program; "..\\x.exe" is one folder up.
std::filesystem::path BesideTestExe(const std::string& Name);
#endif
