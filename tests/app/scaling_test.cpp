// On a screen of another resolution the controls are scaled at creation, the
// window's outer rectangle is not. Wine reads the resolution when a process
// starts, so the program runs as a child with 144 dots per inch set.
#include <gtest/gtest.h>

#include "app/storedlayout.h"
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
    TChildProcess Child(BesideTestExe("..\\quandil.exe").string());
    HWND Form = Child.WaitForWindow("TForm1", ChildWaitMs, true);
    ASSERT_NE(Form, nullptr);
    RECT Window, Stored = StoredWindowRect();
    GetWindowRect(Form, &Window);
    EXPECT_TRUE(EqualRect(&Window, &Stored)) << RectText(Window);
    // One and a half times the size: the halves round up.
    RECT Select = ClientRectOf(FindWindowExA(Form, nullptr, "TButton", "Select SP-file"));
    RECT Expected = StoredRect(Form1Layout::BnSelect, 144);
    EXPECT_TRUE(EqualRect(&Select, &Expected)) << RectText(Select);
    RECT Check = ClientRectOf(FindWindowExA(Form, nullptr, "TCheckBox", nullptr));
    Expected = StoredRect(Form1Layout::CheckBox1, 144);
    EXPECT_TRUE(EqualRect(&Check, &Expected)) << RectText(Check);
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
    TChildProcess Child(BesideTestExe("fontprobe.exe").string(), Fonts);
    ASSERT_EQ(Child.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(Fonts),
              "BnSelect -16 MS Sans Serif / MS Sans Serif\n"
              "Bnexit -16 MS Sans Serif / MS Sans Serif\n"
              "Bnhelp -16 MS Sans Serif / MS Sans Serif\n"
              "Memo1 -16 MS Sans Serif / MS Sans Serif\n"
              "CheckBox1 -28 MS Sans Serif / MS Sans Serif\n");
}

}  // namespace
