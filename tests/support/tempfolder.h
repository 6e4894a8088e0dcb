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

void WriteBytes(const std::string& Path, const std::string& Bytes);
std::string ReadBytes(const std::string& Path);
bool FileExists(const std::string& Path);
