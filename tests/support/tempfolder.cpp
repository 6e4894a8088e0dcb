#include "support/tempfolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

bool HoldsDot(const fs::path& Path) { return Path.string().find('.') != std::string::npos; }

// Makes a fresh folder inside Base; an empty path when Base takes none.
fs::path FreshFolderIn(const fs::path& Base) {
    std::random_device Random;
    std::error_code Failed;
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        fs::path Candidate = Base / ("quandil-test-" + std::to_string(Random()));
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
    for (fs::path Up = Temp.parent_path(); !Up.empty() && Up != Up.parent_path(); Up = Up.parent_path())
        Bases.push_back(Up);
    return Bases;
}

fs::path MakeFolder(TTempPlace Place) {
    if (Place == TTempPlace::SystemTemp) return FreshFolderIn(fs::temp_directory_path());
    for (const fs::path& Base : DotlessBases()) {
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
    fs::remove_all(FRoot, Ignored);
}

std::string TTempFolder::Path(const std::string& Name) const { return (FRoot / Name).string(); }

std::string Utf8Path(const fs::path& Path) {
    std::u8string Text = Path.u8string();
    return {Text.begin(), Text.end()};
}

fs::path PathFromUtf8(const std::string& Utf8) { return fs::path(std::u8string(Utf8.begin(), Utf8.end())); }

void WriteBytes(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) throw std::runtime_error("cannot write " + Utf8Path(Path));
}

std::string ReadBytes(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw std::runtime_error("cannot read " + Utf8Path(Path));
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

bool FileExists(const std::string& Path) { return fs::exists(fs::path(Path)); }

#ifdef _WIN32
fs::path BesideTestExe(const std::string& Name) {
    wchar_t Own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Own, MAX_PATH);
    return fs::path(Own).parent_path() / Name;
}
#endif
