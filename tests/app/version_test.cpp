// Both programs carry the version resource that Explorer shows under Properties.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace {

// Holds a file's whole version resource in memory; the queries return pointers into FData, so both
// methods hand back copies.
class TVersionInfo {
public:
    explicit TVersionInfo(const std::filesystem::path& File) {
        DWORD Ignored = 0;
        FData.resize(GetFileVersionInfoSizeW(File.c_str(), &Ignored));
        // A size of 0 means no resource could be read; a failed read empties the buffer too, so
        // Found() covers both cases.
        if (FData.empty() || !GetFileVersionInfoW(File.c_str(), 0, static_cast<DWORD>(FData.size()), FData.data()))
            FData.clear();
    }
    bool Found() const { return !FData.empty(); }
    // Looks in one fixed language and code page block only; a string that is missing there, or is
    // empty, gives "".
    std::string Value(const std::string& Name) {
        char* Text = nullptr;
        UINT Length = 0;
        std::string Key = "\\StringFileInfo\\040904E4\\" + Name;
        if (!VerQueryValueA(FData.data(), Key.c_str(), reinterpret_cast<void**>(&Text), &Length) || Length == 0) return "";
        // Length counts the closing null, which is dropped here; the check for 0 above keeps the
        // subtraction from wrapping.
        return std::string(Text, Length - 1);
    }
    // A missing block gives an all-zero structure, which then fails the test's signature check.
    VS_FIXEDFILEINFO Fixed() {
        VS_FIXEDFILEINFO* Info = nullptr;
        UINT Length = 0;
        if (!VerQueryValueA(FData.data(), "\\", reinterpret_cast<void**>(&Info), &Length) || Info == nullptr) return {};
        return *Info;
    }

private:
    std::vector<char> FData;
};

TEST(VersionResource, BothProgramsSayWhatTheyAreAndTheirVersion) {
    std::vector<std::string> Descriptions;
    for (const char* Program : {"quandil", "quandil-convert"}) {
        SCOPED_TRACE(Program);
        // The programs lie one folder above the tests.
        TVersionInfo Info(BesideTestExe("..\\" + std::string(Program) + ".exe"));
        ASSERT_TRUE(Info.Found());
        EXPECT_EQ(Info.Value("ProductName"), "QUANDIL");
        EXPECT_EQ(Info.Value("FileVersion"), QUANDIL_VERSION);
        EXPECT_EQ(Info.Value("ProductVersion"), QUANDIL_VERSION);
        EXPECT_EQ(Info.Value("OriginalFilename"), std::string(Program) + ".exe");
        Descriptions.push_back(Info.Value("FileDescription"));
        EXPECT_NE(Descriptions.back(), "");
        VS_FIXEDFILEINFO Fixed = Info.Fixed();
        EXPECT_EQ(Fixed.dwSignature, 0xFEEF04BDu);
        // Each 32-bit field packs two numbers: 1.2.3 is stored as MS 0x00010002 and LS 0x00030000.
        // The fourth number is not compared.
        std::string Numbers = std::to_string(HIWORD(Fixed.dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(Fixed.dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(Fixed.dwFileVersionLS));
        EXPECT_EQ(Numbers, QUANDIL_VERSION);
        EXPECT_EQ(Fixed.dwProductVersionMS, Fixed.dwFileVersionMS);
    }
    // Both entries exist here, since a failed ASSERT_TRUE leaves the test at once.
    EXPECT_NE(Descriptions[0], Descriptions[1]);
}

}  // namespace
