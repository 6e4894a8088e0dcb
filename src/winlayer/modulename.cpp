#include "winlayer/modulename.h"

#include <windows.h>

#include <vector>

#include "texts/utf16.h"

namespace {

// At most 255 characters, as the buffer has room for 256 bytes.
std::string ModulePath() {
    char Path[256] = {};
    GetModuleFileNameA(nullptr, Path, sizeof Path);
    Path[sizeof Path - 1] = '\0';
    return Path;
}

std::string WithoutFolder(const std::string& Path) {
    std::string::size_type Slash = Path.rfind('\\');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

}  // namespace

std::string TitleFromModuleName() {
    std::string Path = ModulePath();
    OemToCharA(Path.data(), Path.data());
    std::string Name = WithoutFolder(Path);
    Name = Name.substr(0, Name.find('.'));
    if (!Name.empty()) CharLowerA(Name.data() + 1);
    return Name;
}

std::string ExecutableFileName() {
    std::vector<wchar_t> Path(32768);
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    return WithoutFolder(Utf8FromUtf16(std::wstring(Path.data(), Length)));
}
