#include <filesystem>

#include "convert/paths.h"

namespace fs = std::filesystem;

// The window always hands over a full path, and the name rule looks for the
// first "." in all of it: "./probe1.sp" must not lose its "./p".
std::string FullPath(const std::string& File) {
    std::error_code Ignored;
    return fs::absolute(File, Ignored).lexically_normal().string();
}

bool IsFolder(const std::string& Path) {
    std::error_code Ignored;
    return fs::is_directory(Path, Ignored);
}

std::vector<std::string> FileNamesIn(const std::string& Folder) {
    std::vector<std::string> Names;
    std::error_code Failed;
    for (fs::directory_iterator It(Folder, Failed), End; !Failed && It != End; It.increment(Failed))
        if (!It->is_directory(Failed)) Names.push_back(It->path().filename().string());
    return Names;
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
    return Folder.empty() || Folder.back() == '/' ? Folder + Name : Folder + "/" + Name;
}

std::string OutputKey(const std::string& Path) { return Path; }
