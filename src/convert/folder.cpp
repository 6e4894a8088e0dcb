#include "convert/folder.h"

#include <algorithm>
#include <cctype>

#include "convert/paths.h"

namespace {

std::string Lower(std::string Text) {
    for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text;
}

bool EndsInSp(const std::string& Name) { return Name.size() >= 3 && Lower(Name.substr(Name.size() - 3)) == ".sp"; }

bool NameOrder(const std::string& A, const std::string& B) {
    std::string LowerA = Lower(A), LowerB = Lower(B);
    return LowerA != LowerB ? LowerA < LowerB : A < B;
}

}  // namespace

std::vector<std::string> SpFileNames(std::vector<std::string> Names) {
    Names.erase(std::remove_if(Names.begin(), Names.end(), [](const std::string& N) { return !EndsInSp(N); }),
                Names.end());
    std::sort(Names.begin(), Names.end(), NameOrder);
    return Names;
}

std::vector<std::string> SpFilesIn(const std::string& Folder) {
    std::vector<std::string> Paths;
    for (const std::string& Name : SpFileNames(FileNamesIn(Folder))) Paths.push_back(InFolder(Folder, Name));
    return Paths;
}
