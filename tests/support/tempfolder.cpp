#include "tempfolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The system's temporary folder, or the working folder when that one holds a ".".
fs::path BaseFolder(TTempPlace Place) {
    fs::path Temp = fs::temp_directory_path();
    if (Place == TTempPlace::SystemTemp || Temp.string().find('.') == std::string::npos) return Temp;
    fs::path Here = fs::current_path();
    if (Here.string().find('.') != std::string::npos) throw std::runtime_error("no folder without \".\" in its path");
    return Here;
}

}  // namespace

TTempFolder::TTempFolder(TTempPlace Place) {
    std::random_device Random;
    const fs::path Base = BaseFolder(Place);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        fs::path Candidate = Base / ("quandil-test-" + std::to_string(Random()));
        if (fs::create_directory(Candidate)) {
            FRoot = Candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    fs::remove_all(FRoot, Ignored);
}

std::string TTempFolder::Path(const std::string& Name) const { return (FRoot / Name).string(); }

void WriteBytes(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) throw std::runtime_error("cannot write " + Path);
}

std::string ReadBytes(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw std::runtime_error("cannot read " + Path);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

bool FileExists(const std::string& Path) { return fs::exists(fs::path(Path)); }
