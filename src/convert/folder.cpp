#include "convert/folder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "convert/paths.h"
#include "core/textfiles.h"
#include "texts/messages.h"

namespace {

// What a folder stands for: the instrument's SP-files, text export or block
// file, and JCAMP-DX files.
const char* const SpectrumEndings[] = {".sp", ".jdx", ".dx", ".jcamp"};

// Endings of the photometers' other text exports: such a file converts when
// named by itself, and a user who meant it is told so.
const char* const SpLikeEndings[] = {".asc"};

std::string Lower(std::string Text) {
    for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text;
}

std::string Upper(std::string Text) {
    for (char& C : Text) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Text;
}

bool EndsIn(const std::string& Name, const std::string& Ending) {
    return Name.size() >= Ending.size() && Lower(Name.substr(Name.size() - Ending.size())) == Ending;
}

// Letters compared regardless of case, then as they are. Each name is folded
// once: folded at every comparison, a folder of thousands costs a fold and a
// copy per comparison.
void SortByName(std::vector<std::string>& Names) {
    std::vector<std::pair<std::string, std::string>> Keyed;
    Keyed.reserve(Names.size());
    for (std::string& Name : Names) {
        std::string Key = Lower(Name);
        Keyed.emplace_back(std::move(Key), std::move(Name));
    }
    std::sort(Keyed.begin(), Keyed.end());
    for (std::size_t I = 0; I < Names.size(); ++I) Names[I] = std::move(Keyed[I].second);
}

}  // namespace

std::vector<std::string> SpFileNames(std::vector<std::string> Names) {
    auto Other = [](const std::string& N) {
        return std::none_of(std::begin(SpectrumEndings), std::end(SpectrumEndings),
                            [&](const char* Ending) { return EndsIn(N, Ending); });
    };
    Names.erase(std::remove_if(Names.begin(), Names.end(), Other), Names.end());
    SortByName(Names);
    return Names;
}

std::string NoSpFileMessage(const std::vector<std::string>& Names) {
    std::map<std::string, std::size_t> Seen;
    for (const std::string& Name : Names)
        for (const char* Ending : SpLikeEndings)
            if (EndsIn(Name, Ending)) ++Seen[Upper(Ending)];
    return NoSpFileInFolderMessage({Seen.begin(), Seen.end()});
}

std::vector<std::string> SpFilesIn(const std::string& Folder, TFolderLister List) {
    std::vector<std::string> Names;
    if (std::int32_t Code = (List != nullptr ? List : FileNamesIn)(Folder, Names))
        throw EInOutError(IoErrorMessage(Code), Code);
    std::vector<std::string> SpNames = SpFileNames(Names);
    if (SpNames.empty()) throw Exception(NoSpFileMessage(Names));
    return SpNames;
}

// A listed name has no separator, is no "." or "..", and ends in ".sp", so in
// no trailing dot or blank: FullPath makes the folder's part of its path as it
// does for any other such name.
std::string FullFolderPart(const std::string& Folder) {
    const std::string Probe = "x";
    const std::string Full = FullPath(InFolder(Folder, Probe));
    return Full.substr(0, Full.size() - Probe.size());
}
