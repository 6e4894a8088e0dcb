#include "tempfolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    std::random_device Random;
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        fs::path Candidate = fs::temp_directory_path() / ("quandil-test-" + std::to_string(Random()));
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
