// The check box keeps its own state: whatever switches the system control,
// Checked (and so the conversion's option) follows at once, without asking it.
#include <gtest/gtest.h>

#include "app/formfixture.h"

namespace {

// Sets the tick the system control reports against the state the object keeps, so a drift between
// the two shows up.
class TCheckBoxStateTest : public TForm1Test {
protected:
    static bool ControlShowsTicked() {
        return SendMessageA(Form1->CheckBox1.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

// The steps share one form and each starts from the state the last one left, so their order
// matters. The second BM_SETCHECK off changes nothing and must leave all three answers at false.
TEST_F(TCheckBoxStateTest, FollowsClicksSpaceAndBmSetCheckFromOutside) {
    struct TStep {
        const char* What;
        void (*Act)();
        bool Ticked;
    } Steps[] = {
        {"click", [] { Click(Form1->CheckBox1); }, false},
        {"click again", [] { Click(Form1->CheckBox1); }, true},
        {"Space", [] { SetFocus(Form1->CheckBox1.Handle()); PressKey(VK_SPACE); }, false},
        {"Space again", [] { PressKey(VK_SPACE); }, true},
        {"BM_SETCHECK off", [] { SendMessageA(Form1->CheckBox1.Handle(), BM_SETCHECK, BST_UNCHECKED, 0); }, false},
        {"BM_SETCHECK off twice", [] { SendMessageA(Form1->CheckBox1.Handle(), BM_SETCHECK, BST_UNCHECKED, 0); }, false},
        {"BM_SETCHECK on, posted", [] {
             // A posted message waits in the queue; without pumping, the checks would run before
             // the control received it.
             PostMessageA(Form1->CheckBox1.Handle(), BM_SETCHECK, BST_CHECKED, 0);
             PumpMessages();
         }, true},
        {"SetChecked off", [] { Form1->CheckBox1.SetChecked(false); }, false},
        {"click after SetChecked", [] { Click(Form1->CheckBox1); }, true},
    };
    // The first click is expected to untick the box, so the table only holds from a ticked start.
    ASSERT_TRUE(Form1->CheckBox1.Checked());
    for (const TStep& Step : Steps) {
        Step.Act();
        EXPECT_EQ(ControlShowsTicked(), Step.Ticked) << Step.What;
        EXPECT_EQ(Form1->CheckBox1.Checked(), Step.Ticked) << Step.What;
        EXPECT_EQ(Form1->DecimalComma(), Step.Ticked) << Step.What;
    }
}

// A window that is not ours has no object, even with user data of its own.
TEST_F(TCheckBoxStateTest, FromHandleKnowsOnlyOurWindows) {
    EXPECT_EQ(TWindow::FromHandle(Form1->Handle()), Form1);
    EXPECT_EQ(TWindow::FromHandle(nullptr), nullptr);
    // Made directly from the system's BUTTON class, so its class procedure is not
    // TWindow::WindowProc.
    HWND Foreign = CreateWindowExA(0, "BUTTON", "foreign", WS_CHILD, 0, 0, 10, 10, Form1->Handle(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(Foreign, nullptr);
    // A real object's address makes the test strict: a lookup that trusted user data alone would
    // return the check box here.
    SetWindowLongPtrA(Foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Form1->CheckBox1));
    EXPECT_EQ(TWindow::FromHandle(Foreign), nullptr);
    DestroyWindow(Foreign);
}

}  // namespace
