// Both programs carry an application manifest: Windows Vista and later then
// neither virtualize their writes nor take them for programs of an older
// Windows. Whether Wine, reading it, still starts them is what every test that
// runs them shows, in the default prefix and in the XP one.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace {

constexpr WORD ManifestType = 24;
constexpr WORD ProcessManifestId = 1;

// The manifest resource of File, empty when there is none.
std::string ManifestOf(const std::filesystem::path& File) {
    HMODULE Module = LoadLibraryExW(File.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (Module == nullptr) return "";
    std::string Text;
    if (HRSRC Found = FindResourceW(Module, MAKEINTRESOURCEW(ProcessManifestId), MAKEINTRESOURCEW(ManifestType)))
        if (HGLOBAL Loaded = LoadResource(Module, Found))
            Text.assign(static_cast<const char*>(LockResource(Loaded)), SizeofResource(Module, Found));
    FreeLibrary(Module);
    return Text;
}

using TAttributes = std::map<std::string, std::string>;

// The attributes of each element named Name, in order: enough of XML for the
// flat elements a manifest declares.
std::vector<TAttributes> Elements(const std::string& Xml, const std::string& Name) {
    std::vector<TAttributes> Found;
    for (std::size_t At = Xml.find("<" + Name); At != std::string::npos; At = Xml.find("<" + Name, At + 1)) {
        const std::size_t End = Xml.find('>', At);
        const std::string Tag = Xml.substr(At, End - At);
        TAttributes Attributes;
        for (std::size_t Eq = Tag.find("=\""); Eq != std::string::npos; Eq = Tag.find("=\"", Eq + 2)) {
            const std::size_t Start = Tag.find_last_of(" \t\r\n", Eq) + 1;
            const std::size_t Close = Tag.find('"', Eq + 2);
            Attributes[Tag.substr(Start, Eq - Start)] = Tag.substr(Eq + 2, Close - Eq - 2);
        }
        Found.push_back(Attributes);
    }
    return Found;
}

// Whether Text holds Part, letters compared regardless of case.
bool Holds(std::string Text, const std::string& LowerPart) {
    for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Text.find(LowerPart) != std::string::npos;
}

TEST(Manifest, BothProgramsRunAsInvokerOnEveryWindowsSinceVistaWithoutDpiOrStyles) {
    const std::set<std::string> SupportedOs = {
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
    };
    for (const char* Program : {"quandil.exe", "quandil-convert.exe"}) {
        SCOPED_TRACE(Program);
        // The programs lie one folder above the tests.
        const std::string Xml = ManifestOf(BesideTestExe(std::string("..\\") + Program));
        ASSERT_NE(Xml, "");
        const std::vector<TAttributes> Level = Elements(Xml, "requestedExecutionLevel");
        ASSERT_EQ(Level.size(), 1u);
        EXPECT_EQ(Level[0], (TAttributes{{"level", "asInvoker"}, {"uiAccess", "false"}}));
        std::set<std::string> Ids;
        for (const TAttributes& Os : Elements(Xml, "supportedOS")) Ids.insert(Os.at("Id"));
        EXPECT_EQ(Ids, SupportedOs);
        EXPECT_FALSE(Holds(Xml, "dpiaware"));
        EXPECT_FALSE(Holds(Xml, "common-controls"));
        EXPECT_FALSE(Holds(Xml, "<dependency"));
    }
}

}  // namespace
