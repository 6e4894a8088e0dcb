/*
 * Gives a test a fresh folder and removes it with the object, and converts between UTF-8 names and
 * paths. Folder making tries one base or a list of them and answers an empty path on failure,
 * which the constructor turns into an exception. The whole-file helpers take their names through
 * TFileName and work on raw bytes.
 */
#include "support/tempfolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "texts/utf16.h"

namespace fs = std::filesystem;

namespace {

bool HoldsDot(const fs::path& Path) { return Utf8Path(Path).find('.') != std::string::npos; }

// Makes a fresh folder inside Base; an empty path when Base takes none.
fs::path FreshFolderIn(const fs::path& Base) {
    std::random_device Random;
    std::error_code Failed;
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        fs::path Candidate = Base / ("quandil-test-" + std::to_string(Random()));
        // False without an error means the name is already taken, so another number is tried; a
        // real error ends the attempts, as Base takes no folder.
        if (fs::create_directory(Candidate, Failed)) return Candidate;
        if (Failed) return {};
    }
    return {};
}

// Where a dotless folder may be made: the temporary folder, the working
// folder, then each folder above the temporary one ("/tmp" above
// "/tmp/max.mustermann").
std::vector<fs::path> DotlessBases() {
    fs::path Temp = fs::temp_directory_path();
    std::vector<fs::path> Bases = {Temp, fs::current_path()};
    // Stops before the root, which is its own parent: for "/a/b/c" this adds "/a/b" and "/a".
    for (fs::path Up = Temp.parent_path(); !Up.empty() && Up != Up.parent_path(); Up = Up.parent_path())
        Bases.push_back(Up);
    return Bases;
}

fs::path MakeFolder(TTempPlace Place) {
    if (Place == TTempPlace::SystemTemp) return FreshFolderIn(fs::temp_directory_path());
    for (const fs::path& Base : DotlessBases()) {
        // A dot anywhere in the base's path would stay in the path of every folder made below it.
        if (HoldsDot(Base)) continue;
        fs::path Made = FreshFolderIn(Base);
        if (!Made.empty()) return Made;
    }
    return {};
}

}  // namespace

TTempFolder::TTempFolder(TTempPlace Place) : FRoot(MakeFolder(Place)) {
    if (FRoot.empty()) throw std::runtime_error("no temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    // With an error code remove_all reports a failure instead of throwing it, which matters in a
    // destructor.
    fs::remove_all(FRoot, Ignored);
}

std::string TTempFolder::Path(const std::string& Name) const { return Utf8Path(FRoot / PathFromUtf8(Name)); }

#ifdef _WIN32
std::string Utf8Path(const fs::path& Path) { return Utf8FromUtf16(Path.wstring()); }
fs::path PathFromUtf8(const std::string& Utf8) { return fs::path(Utf16FromUtf8(Utf8)); }
#else
std::string Utf8Path(const fs::path& Path) { return Path.string(); }
fs::path PathFromUtf8(const std::string& Utf8) { return fs::path(Utf8); }
#endif

void WriteBytes(const TFileName& Name, const std::string& Bytes) {
    // Binary mode keeps CR LF and LF as given; text mode on Windows would turn each LF into CR LF.
    std::ofstream Out(Name.Path(), std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) throw std::runtime_error("cannot write " + Utf8Path(Name.Path()));
}

std::string ReadBytes(const TFileName& Name) {
    std::ifstream In(Name.Path(), std::ios::binary);
    if (!In) throw std::runtime_error("cannot read " + Utf8Path(Name.Path()));
    std::ostringstream Bytes;
    // An empty file sets the fail state of Bytes here, yet str() still gives the empty string,
    // which is the right answer.
    Bytes << In.rdbuf();
    return Bytes.str();
}

bool FileExists(const TFileName& Name) { return fs::exists(Name.Path()); }

#ifdef _WIN32
fs::path BesideTestExe(const std::string& Name) {
    wchar_t Own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Own, MAX_PATH);
    // Own is the program's full path, so its parent is the folder.
    return fs::path(Own).parent_path() / Name;
}
#endif
