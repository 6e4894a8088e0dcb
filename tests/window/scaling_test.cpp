// On a screen of another resolution the controls are scaled at creation, the
// window's outer rectangle is not. Wine reads the resolution when a process
// starts, so the program runs as a child with 144 dots per inch set.
#include <gtest/gtest.h>

#include "tempfolder.h"
#include "wintesting.h"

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
    TChildProcess Child(BesideTestExe("..\\quandil.exe"));
    HWND Form = Child.WaitForWindow("TForm1", ChildWaitMs, true);
    ASSERT_NE(Form, nullptr);
    RECT Window;
    GetWindowRect(Form, &Window);
    EXPECT_EQ(Window.left, 192);
    EXPECT_EQ(Window.top, 107);
    EXPECT_EQ(Window.right - Window.left, 458);
    EXPECT_EQ(Window.bottom - Window.top, 300);
    // 320, 224, 75 x 25 and 195, 228, 97 x 17 at one and a half times the size.
    RECT Select = ClientRectOf(FindWindowExA(Form, nullptr, "TButton", "Select SP-file"));
    RECT Expected = {480, 336, 480 + 113, 336 + 38};
    EXPECT_TRUE(EqualRect(&Select, &Expected))
        << Select.left << "," << Select.top << "," << Select.right << "," << Select.bottom;
    RECT Check = ClientRectOf(FindWindowExA(Form, nullptr, "TCheckBox", nullptr));
    Expected = {293, 342, 293 + 146, 342 + 26};
    EXPECT_TRUE(EqualRect(&Check, &Expected))
        << Check.left << "," << Check.top << "," << Check.right << "," << Check.bottom;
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
    TChildProcess Child(BesideTestExe("fontprobe.exe"), Fonts);
    ASSERT_EQ(Child.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(Fonts),
              "BnSelect -16 MS Sans Serif / MS Sans Serif\n"
              "Bnexit -16 MS Sans Serif / MS Sans Serif\n"
              "Bnhelp -16 MS Sans Serif / MS Sans Serif\n"
              "Memo1 -16 MS Sans Serif / MS Sans Serif\n"
              "CheckBox1 -28 MS Sans Serif / MS Sans Serif\n");
}

}  // namespace
