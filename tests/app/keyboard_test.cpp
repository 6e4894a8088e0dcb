// The keyboard through the program's own loop: tab order, arrows, Enter, Esc.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/formfixture.h"

namespace {

using TKeyboardTest = TForm1Test;

// Where the focus goes on each press from "Select SP-file".
std::vector<HWND> Walk(WPARAM Key, bool Shift, int Presses) {
    std::vector<HWND> Focus;
    for (int Press = 0; Press < Presses; ++Press) {
        // PressKey empties the message queue before it returns, so the focus read next is the
        // settled one. A walk starts wherever the focus is now, which lets calls follow on from
        // each other.
        TForm1Test::PressKey(Key, Shift);
        Focus.push_back(GetFocus());
    }
    return Focus;
}

TEST_F(TKeyboardTest, TabOrderWithThePanelHiddenAndShown) {
    HWND Select = Form1->BnSelect.Handle(), Exit = Form1->Bnexit.Handle(), Help = Form1->Bnhelp.Handle(),
         Panel = Form1->Memo1.Handle(), Check = Form1->CheckBox1.Handle();
    ASSERT_EQ(GetFocus(), Select);
    std::string Text = Form1->Memo1.Text();
    // Four stops make a full round with the hidden panel skipped, so the walk ends on "Select
    // SP-file" where the next one starts.
    EXPECT_EQ(Walk(VK_TAB, false, 4), (std::vector<HWND>{Exit, Help, Check, Select}));
    EXPECT_EQ(Walk(VK_TAB, true, 4), (std::vector<HWND>{Check, Help, Exit, Select}));
    // Shown directly instead of by a click on "Help", which would move the focus away from the
    // start of the next walk.
    Form1->Memo1.SetVisible(true);
    EXPECT_EQ(Walk(VK_TAB, false, 5), (std::vector<HWND>{Exit, Help, Panel, Check, Select}));
    EXPECT_EQ(Walk(VK_TAB, true, 5), (std::vector<HWND>{Check, Panel, Help, Exit, Select}));
    EXPECT_EQ(Form1->Memo1.Text(), Text) << "Tab in the panel inserts nothing";
}

TEST_F(TKeyboardTest, TabIntoThePanelSelectsNothing) {
    Click(Form1->Bnhelp);
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), Form1->Memo1.Handle());
    // Unequal on purpose: if the panel did not answer EM_GETSEL, the comparison below would fail
    // instead of passing by chance.
    DWORD Start = 1, End = 0;
    SendMessageA(Form1->Memo1.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, End);
}

TEST_F(TKeyboardTest, ArrowsMoveAlongTheTabOrderOutsideThePanel) {
    HWND Select = Form1->BnSelect.Handle(), Exit = Form1->Bnexit.Handle(), Help = Form1->Bnhelp.Handle(),
         Check = Form1->CheckBox1.Handle();
    EXPECT_EQ(Walk(VK_RIGHT, false, 2), (std::vector<HWND>{Exit, Help}));
    // Goes on from "Help", where the walk before ended: the hidden panel is passed over to the
    // check box, then the order wraps round to "Select SP-file".
    EXPECT_EQ(Walk(VK_DOWN, false, 2), (std::vector<HWND>{Check, Select}));
    EXPECT_EQ(Walk(VK_LEFT, false, 2), (std::vector<HWND>{Check, Help}));
    EXPECT_EQ(Walk(VK_UP, false, 2), (std::vector<HWND>{Exit, Select}));
    Form1->Memo1.SetVisible(true);
    SetFocus(Form1->Memo1.Handle());
    // Inside the panel the arrow keys belong to the caret, so the focus stays.
    EXPECT_EQ(Walk(VK_DOWN, false, 1), (std::vector<HWND>{Form1->Memo1.Handle()}));
}

TEST_F(TKeyboardTest, EnterClicksOnlyThePushButtonWithTheFocus) {
    TBoxWatcher Watcher(TBoxWatcher::PressCancel);
    SetFocus(Form1->CheckBox1.Handle());
    PressKey(VK_RETURN);
    // Still checked as at the start: Enter does not act as a click on the check box.
    EXPECT_TRUE(Form1->CheckBox1.Checked());
    SetFocus(Form1->Bnhelp.Handle());
    PressKey(VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(Form1->Memo1.Handle()));
    EXPECT_TRUE(Watcher.Seen.empty());
    // Comes last because this press ends the program; PressKey also pumps the posted quit request,
    // so Terminated can be read straight away.
    SetFocus(Form1->Bnexit.Handle());
    PressKey(VK_RETURN);
    EXPECT_TRUE(App->Terminated());
}

TEST_F(TKeyboardTest, EnterInThePanelBreaksTheLine) {
    Form1->Memo1.SetVisible(true);
    HWND Panel = Form1->Memo1.Handle();
    SetFocus(Panel);
    // The caret stands after the four letters of "Help", so the break falls between them and "
    // fo".
    SendMessageA(Panel, EM_SETSEL, 4, 4);
    PressKey(VK_RETURN);
    EXPECT_EQ(Form1->Memo1.Text().rfind("Help\r\n fo quandil.exe", 0), 0u);
    EXPECT_EQ(GetFocus(), Panel);
}

// The system's controls ignore Esc on their own (under Wine at least), so
// what shows the form took it is that it never reaches them.
class TEscSpy {
public:
    explicit TEscSpy(const std::vector<TControl*>& Controls) {
        for (TControl* Control : Controls)
            Procs[Control->Handle()] = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(Control->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
    }
    // Has to run while the windows still exist. The old procedures go back before the map is
    // cleared, since Spy would otherwise find no procedure to pass messages on to.
    ~TEscSpy() {
        for (const auto& [Window, Proc] : Procs)
            SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
        Procs.clear();
    }
    // A copy would share the static map, and the first of the two to be destroyed would end the
    // spying for both.
    TEscSpy(const TEscSpy&) = delete;
    TEscSpy& operator=(const TEscSpy&) = delete;
    // Static because a window procedure gets no object pointer. Two spies alive at once would
    // therefore mix their entries.
    static inline std::map<HWND, WNDPROC> Procs;
    static inline std::vector<HWND> Reached;

private:
    static LRESULT CALLBACK Spy(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        // The message loop can turn the key press into a character message as well, so both forms
        // of Esc are caught.
        if ((Msg == WM_KEYDOWN && WParam == VK_ESCAPE) || (Msg == WM_CHAR && WParam == 0x1B)) Reached.push_back(Window);
        return CallWindowProcA(Procs[Window], Window, Msg, WParam, LParam);
    }
};

TEST_F(TKeyboardTest, EscDoesNothing) {
    TBoxWatcher Watcher;
    Form1->Memo1.SetVisible(true);
    std::string Text = Form1->Memo1.Text();
    const std::vector<TControl*> Controls = {&Form1->BnSelect, &Form1->Bnexit, &Form1->Bnhelp, &Form1->Memo1,
                                             &Form1->CheckBox1};
    // The destructor leaves this list alone so that it can be read later; a new use has to empty
    // it first.
    TEscSpy::Reached.clear();
    TEscSpy Spy(Controls);
    for (TControl* Control : Controls) {
        SetFocus(Control->Handle());
        PressKey(VK_ESCAPE);
        EXPECT_EQ(GetFocus(), Control->Handle());
    }
    // Gives an effect that comes late, after the last key press, time to show before the checks.
    PumpFor(100);
    EXPECT_TRUE(TEscSpy::Reached.empty()) << TEscSpy::Reached.size() << " reached a control";
    EXPECT_FALSE(App->Terminated());
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(IsWindowVisible(Form1->Memo1.Handle()));
    EXPECT_EQ(Form1->Memo1.Text(), Text);
    EXPECT_TRUE(Watcher.Seen.empty());
}

// A click into the panel gives it the focus; its hiding leaves no control
// focused, Enter then does nothing and Tab goes to "Select SP-file".
TEST_F(TKeyboardTest, FocusAfterThePanelHides) {
    Click(Form1->Bnhelp);
    HWND Panel = Form1->Memo1.Handle();
    SendMessageA(Panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(GetFocus(), Panel);
    SendMessageA(Panel, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    ASSERT_FALSE(IsWindowVisible(Panel));
    // The focus falls back to the form itself, so the keys pressed below are posted to the form
    // and not to a control.
    EXPECT_EQ(GetFocus(), Form1->Handle());
    TBoxWatcher Watcher(TBoxWatcher::PressCancel);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Watcher.Seen.empty());
    EXPECT_FALSE(App->Terminated());
    // With no control to go on from, Tab starts at the beginning of the tab order.
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Form1->BnSelect.Handle());
}

}  // namespace
