#include "winlayer/modulename.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "texts/utf16.h"

namespace {

// At most 255 characters, as the buffer has room for 256.
std::wstring ModulePath() {
    wchar_t Path[256] = {};
    GetModuleFileNameW(nullptr, Path, 256);
    Path[255] = L'\0';
    return Path;
}

template <class TText>
TText WithoutFolder(const TText& Path) {
    typename TText::size_type Slash = Path.rfind('\\');
    return Slash == TText::npos ? Path : Path.substr(Slash + 1);
}

}  // namespace

// From the wide name: the ANSI one, taken for OEM text, made "Qüandil.exe"
// "Qnandil", and loses what its code page lacks.
std::string TitleFromModuleName() {
    std::wstring Name = WithoutFolder(ModulePath());
    Name = Name.substr(0, Name.find(L'.'));
    const std::size_t First = !Name.empty() && IsHighSurrogate(static_cast<std::uint16_t>(Name[0])) ? 2 : 1;
    if (Name.size() > First) CharLowerBuffW(Name.data() + First, static_cast<DWORD>(Name.size() - First));
    return Utf8FromUtf16(Name);
}

std::string ExecutableFileName() {
    std::vector<wchar_t> Path(32768);
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    return WithoutFolder(Utf8FromUtf16(std::wstring(Path.data(), Length)));
}
