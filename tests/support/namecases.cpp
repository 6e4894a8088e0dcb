#include "support/namecases.h"

#include <set>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

#include "texts/utf16.h"

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// MinGW's folder listing behind std::filesystem stops at MAX_PATH characters.
// Visits every file and folder below Folder, the inner ones first.
template <class TVisit>
void Walk(const std::wstring& Folder, TVisit Visit) {
    WIN32_FIND_DATAW Found;
    HANDLE Search = FindFirstFileW(LongPathForm(Folder + L"\\*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring Name = Found.cFileName;
        // Following these two entries would walk the same folders without end.
        if (Name == L"." || Name == L"..") continue;
        const bool IsFolder = (Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The content comes before the folder itself, because RemoveDirectoryW takes only an empty
        // folder.
        if (IsFolder) Walk(Folder + L"\\" + Name, Visit);
        Visit(Folder + L"\\" + Name, IsFolder);
    } while (FindNextFileW(Search, &Found));
    FindClose(Search);
}

}  // namespace

TFileBytes FilesBelow(const fs::path& Root) {
    TFileBytes Files;
    Walk(Root.wstring(), [&](const std::wstring& Path, bool IsFolder) {
        if (!IsFolder) Files[fs::path(Path)] = ReadBytes(LongPathForm(Path));
    });
    return Files;
}

// Removes what lies below FRoot and leaves FRoot itself to its owner.
TNameCases::~TNameCases() {
    Walk(FRoot.wstring(), [](const std::wstring& Path, bool IsFolder) {
        if (IsFolder) RemoveDirectoryW(LongPathForm(Path).c_str());
        else DeleteFileW(LongPathForm(Path).c_str());
    });
}
#else
TFileBytes FilesBelow(const fs::path& Root) {
    TFileBytes Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Root))
        if (Entry.is_regular_file()) Files[Entry.path()] = ReadBytes(Entry.path());
    return Files;
}

TNameCases::~TNameCases() = default;
#endif

TNameCases::TNameCases(const fs::path& Root) : FRoot(Root) {
    // Each Long has 1 + 110 + 2 = 113 characters, so three nested ones make 339 before the root is
    // added.
    const std::u8string Long = u8"l" + std::u8string(110, u8'o') + u8"ng";
    const std::u8string Names[] = {u8"\u03b2-Carotin.sp", u8"\u00df-Carotin.sp", u8"Probe \u03b1.sp",
                                   u8"Pr\u00f3bka \u0142\u0105ka.sp", u8"\u8bd5\u6837 1.sp",
                                   u8"\U0001D11E Probe.sp", u8"\u0141x.sp", u8"Lx.sp", u8"Messung \U0001F600"};
    for (const std::u8string& Name : Names) FInputs.push_back(fs::path(u8"names") / Name);
    FInputs.push_back(fs::path(u8"Mess.\u00e4") / u8"Probe \u00e4.sp");
    FInputs.push_back(fs::path(u8"anna.mueller") / u8"Desktop" / u8"probe1.sp");
    FInputs.push_back(fs::path(u8"v1.2") / u8"probe.sp");
    FInputs.push_back(fs::path(Long) / Long / Long / u8"probe \u03b1.sp");
    for (std::size_t I = 0; I < FInputs.size(); ++I) {
        fs::create_directories(Input(I).parent_path());
        // The index makes the contents differ: input 3 holds "3.5 TAB 0.25", for which CsvBytes
        // expects "3,5;0,25". A mix-up of two names thus shows in the bytes.
        WriteBytes(Input(I), "#DATA\r\n" + std::to_string(I) + ".5\t0.25\r\n");
    }
    // Nine names in one folder and four single ones make the 13 of Total; the long path must stay
    // last, since its length is checked there.
    if (Count() != Total || Utf8Path(Input(Count() - 1)).size() <= 300) throw std::runtime_error("not the cases named");
}

// Every input's own name holds at most one ".", that of ".sp", whatever its folders hold.
fs::path TNameCases::Csv(std::size_t I) const {
    // stem drops ".sp" and leaves a name without extension whole.
    return Input(I).parent_path() / (Input(I).stem().u8string() + u8".csv");
}

std::string TNameCases::CsvBytes(std::size_t I) { return std::to_string(I) + ",5;0,25\r\n"; }

std::vector<fs::path> TNameCases::Folders() const {
    // The set drops repeats: the nine inputs in "names" give one folder, so the 13 inputs give
    // five.
    std::set<fs::path> Folders;
    for (std::size_t I = 0; I < Count(); ++I) Folders.insert(Input(I).parent_path());
    return {Folders.begin(), Folders.end()};
}
