// The help panel: shown by "Help", hidden by any mouse button released over it.
#include <gtest/gtest.h>

#include "app/formfixture.h"

namespace {

using THelpTest = TForm1Test;

// IsWindowVisible also demands visible parents, so this is true only while the main window itself
// is shown.
bool PanelShown() { return IsWindowVisible(Form1->Memo1.Handle()) != FALSE; }

TEST_F(THelpTest, HelpShowsThePanelAndAgainChangesNothing) {
    Click(Form1->Bnhelp);
    EXPECT_TRUE(PanelShown());
    // The click moves the focus from "Select SP-file" to the button; showing the panel must not
    // pull it further.
    EXPECT_EQ(GetFocus(), Form1->Bnhelp.Handle());
    std::string Text = Form1->Memo1.Text();
    Click(Form1->Bnhelp);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Form1->Memo1.Text(), Text);
    // The other controls stay usable while it is shown.
    Click(Form1->CheckBox1);
    // The box starts checked, so a click that works leaves it unchecked.
    EXPECT_FALSE(Form1->CheckBox1.Checked());
}

struct TRelease {
    const char* Name;
    UINT Down, Up;
    WPARAM Keys;  // MK_ flags held
    // There is no MK_ flag for Alt, so it goes into the thread's keyboard state instead of the
    // message.
    bool Alt;
};

void PrintTo(const TRelease& Case, std::ostream* Out) { *Out << Case.Name; }

// TForm1Test already brings testing::Test as a base; TestWithParam would add a second one, so only
// the parameter interface is mixed in.
class TReleaseTest : public TForm1Test, public testing::WithParamInterface<TRelease> {};

// The box's own handling comes first: a right release brings its context menu,
// which the watcher closes.
TEST_P(TReleaseTest, ReleaseOverThePanelHidesIt) {
    Click(Form1->Bnhelp);
    ASSERT_TRUE(PanelShown());
    HWND Panel = Form1->Memo1.Handle();
    BYTE Keys[256];
    GetKeyboardState(Keys);
    Keys[VK_MENU] = GetParam().Alt ? 0x80 : 0;
    SetKeyboardState(Keys);
    // Needed before the release is sent: a context menu runs its own loop inside that SendMessage,
    // which does not return until the menu is closed.
    TBoxWatcher Watcher;
    SendMessageA(Panel, GetParam().Down, GetParam().Keys, MAKELPARAM(40, 30));
    EXPECT_TRUE(PanelShown()) << "a press alone hides nothing";
    SendMessageA(Panel, GetParam().Up, GetParam().Keys, MAKELPARAM(40, 30));
    PumpMessages();
    // The keyboard state belongs to the thread and outlives this test, so Alt is let go again for
    // the next one.
    Keys[VK_MENU] = 0;
    SetKeyboardState(Keys);
    EXPECT_FALSE(PanelShown());
    // Checks both directions: the right button must bring a menu, and the left and middle ones
    // must not.
    EXPECT_EQ(Watcher.MenusClosed > 0, GetParam().Up == WM_RBUTTONUP);
    EXPECT_FALSE(Watcher.WatchdogFired);
}

const TRelease Releases[] = {
    {"Left", WM_LBUTTONDOWN, WM_LBUTTONUP, 0, false},
    {"Right", WM_RBUTTONDOWN, WM_RBUTTONUP, 0, false},
    {"Middle", WM_MBUTTONDOWN, WM_MBUTTONUP, 0, false},
    {"LeftShift", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_SHIFT, false},
    {"RightCtrl", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_CONTROL, false},
    {"MiddleAlt", WM_MBUTTONDOWN, WM_MBUTTONUP, 0, true},
    {"LeftCtrlShiftAlt", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_CONTROL | MK_SHIFT, true},
};

INSTANTIATE_TEST_SUITE_P(Buttons, TReleaseTest, testing::ValuesIn(Releases),
                         [](const testing::TestParamInfo<TRelease>& Info) { return std::string(Info.param.Name); });

TEST_F(THelpTest, TypedTextSurvivesHideAndShow) {
    Click(Form1->Bnhelp);
    HWND Panel = Form1->Memo1.Handle();
    SetFocus(Panel);
    // Puts the caret before the first character, so the typed text becomes the start of the help
    // text.
    SendMessageA(Panel, EM_SETSEL, 0, 0);
    for (char Typed : std::string("Note: ")) PostMessageA(Panel, WM_CHAR, static_cast<unsigned char>(Typed), 1);
    PumpMessages();
    std::string Edited = Form1->Memo1.Text();
    ASSERT_EQ(Edited.rfind("Note: Help fo quandil.exe", 0), 0u) << Edited;
    // A release without a press before it is enough to hide the panel.
    SendMessageA(Panel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_FALSE(PanelShown());
    Click(Form1->Bnhelp);
    EXPECT_TRUE(PanelShown());
    // Equal to the edited text, not the original: "Help" shows the panel again without refilling
    // it.
    EXPECT_EQ(Form1->Memo1.Text(), Edited);
}

}  // namespace
