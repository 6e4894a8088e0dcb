#include <cerrno>
#include <filesystem>

#include "convert/paths.h"
#include "core/textfiles_posix.h"
#include "texts/iocodes.h"

namespace fs = std::filesystem;

// The window always hands over a full path, and the name rule looks for the
// first "." in all of it: "./probe1.sp" must not lose its "./p". Up to its last
// "..", the path is the file system's to resolve: "link/.." is the folder above
// the link's target, not the folder the text names.
std::string FullPath(const std::string& File) {
    std::error_code Failed;
    fs::path Absolute = fs::absolute(File, Failed), Head, Tail;
    for (const fs::path& Part : Absolute) {
        Tail /= Part;
        if (Part == "..") {
            Head /= Tail;
            Tail.clear();
        }
    }
    if (Head.empty()) return Absolute.lexically_normal().string();
    fs::path Resolved = fs::canonical(Head, Failed);
    if (Failed) return Absolute.string();
    return (Tail.empty() ? Resolved : (Resolved / Tail).lexically_normal()).string();
}

bool IsFolder(const std::string& Path) {
    std::error_code Ignored;
    return fs::is_directory(Path, Ignored);
}

std::int32_t FileNamesIn(const std::string& Folder, std::vector<std::string>& Names) {
    std::error_code Failed;
    for (fs::directory_iterator It(Folder, Failed), End; !Failed && It != End; It.increment(Failed)) {
        // A link that leads nowhere counts as a file: naming it says what is wrong.
        std::error_code Unknown;
        if (!It->is_directory(Unknown)) Names.push_back(It->path().filename().string());
    }
    if (!Failed) return 0;
    // As on Windows: the folder itself is missing, so its path is.
    return Failed.value() == ENOENT ? ErrorPathNotFound : PosixErrorToWindows(Failed.value());
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
    return Folder.empty() || Folder.back() == '/' ? Folder + Name : Folder + "/" + Name;
}

std::string OutputNameKey(const std::string& Path) { return Path; }
