// On a screen of another resolution the controls are scaled at creation, the
// window's outer rectangle is not. Wine reads the resolution when a process
// starts, so the program runs as a child with 144 dots per inch set.
#include <gtest/gtest.h>

#include "support/tempfolder.h"
#include "support/wintesting.h"

namespace {

// Sets the screen resolution for processes started from now on; puts the old one back.
class TScreenResolution {
public:
    explicit TScreenResolution(DWORD PixelsPerInch) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey,
                        nullptr);
        DWORD Size = sizeof FOld;
        FHadOld = RegQueryValueExA(FKey, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld), &Size) ==
                  ERROR_SUCCESS;
        RegSetValueExA(FKey, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&PixelsPerInch),
                       sizeof PixelsPerInch);
    }
    ~TScreenResolution() {
        if (FHadOld)
            RegSetValueExA(FKey, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&FOld), sizeof FOld);
        else
            RegDeleteValueA(FKey, "LogPixels");
        RegCloseKey(FKey);
    }

private:
    HKEY FKey = nullptr;
    DWORD FOld = 96;
    bool FHadOld = false;
};

TEST(Scaling, ControlsFollowTheResolutionAndTheWindowKeepsItsSize) {
    TScreenResolution Resolution(144);
    TChildProcess Child(Utf8Path(BesideTestExe("..\\quandil.exe")));
    HWND Form = Child.WaitForWindow("TForm1", ChildWaitMs, true);
    ASSERT_NE(Form, nullptr);
    RECT Window;
    GetWindowRect(Form, &Window);
    EXPECT_EQ(RectText(Window), "192,107,650,407");
    // One and a half times each stored number on its own, a half rounded up:
    // "Help" at 104,224 and 75 by 25 is at 156,336 and 113 by 38.
    struct TScaled {
        const char* ClassName;
        const char* Caption;
        const char* Rect;
    } Controls[] = {
        {"TButton", "Select SP-file", "480,336,593,374"}, {"TButton", "Exit program", "24,336,137,374"},
        {"TButton", "Help", "156,336,269,374"},           {"TMemo", nullptr, "12,36,650,314"},
        {"TCheckBox", nullptr, "293,342,439,368"},
    };
    for (const TScaled& Control : Controls) {
        HWND Found = FindWindowExA(Form, nullptr, Control.ClassName, Control.Caption);
        ASSERT_NE(Found, nullptr) << Control.ClassName;
        EXPECT_EQ(RectText(ClientRectOf(Found)), Control.Rect) << Control.ClassName << " " << WindowText(Found);
    }
    // The scaled controls no longer fit the stored size.
    LONG Style = GetWindowLongA(Form, GWL_STYLE);
    EXPECT_NE(Style & WS_HSCROLL, 0);
    EXPECT_NE(Style & WS_VSCROLL, 0);
    PostMessageA(Form, WM_CLOSE, 0, 0);
    EXPECT_EQ(Child.WaitForExit(), 0u);
}

// The fonts scale with the controls: 8 points are 16 pixels at 144 dots per
// inch, the check box's own 14 points 28. The child reads them itself.
TEST(Scaling, FontsFollowTheResolution) {
    TScreenResolution Resolution(144);
    TTempFolder Folder;
    std::string Fonts = Folder.Path("fonts.txt");
    TChildProcess Child(Utf8Path(BesideTestExe("fontprobe.exe")), "\"" + Fonts + "\"");
    ASSERT_EQ(Child.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(Fonts),
              "BnSelect -16 MS Sans Serif / MS Sans Serif\n"
              "Bnexit -16 MS Sans Serif / MS Sans Serif\n"
              "Bnhelp -16 MS Sans Serif / MS Sans Serif\n"
              "Memo1 -16 MS Sans Serif / MS Sans Serif\n"
              "CheckBox1 -28 MS Sans Serif / MS Sans Serif\n");
}

}  // namespace
