#include "modulename.h"

#include <windows.h>

#include <cstring>

namespace {

// At most 255 characters, as the buffer has room for 256 bytes.
std::string ModulePath() {
    char Path[256] = {};
    GetModuleFileNameA(nullptr, Path, sizeof Path);
    Path[sizeof Path - 1] = '\0';
    return Path;
}

}  // namespace

std::string TitleFromModuleName() {
    char Path[256] = {};
    std::string Module = ModulePath();
    std::memcpy(Path, Module.c_str(), Module.size() + 1);
    OemToCharA(Path, Path);
    char* Name = std::strrchr(Path, '\\');
    Name = Name ? Name + 1 : Path;
    if (char* Dot = std::strchr(Name, '.')) *Dot = '\0';
    if (Name[0] != '\0') CharLowerA(Name + 1);
    return Name;
}

std::string ExecutableFileName() {
    std::string Path = ModulePath();
    std::string::size_type Slash = Path.rfind('\\');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
