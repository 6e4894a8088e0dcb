// The main window made by the application object as at start, shown and active.
#pragma once

#include "app/quandilp_form.h"
#include "support/startedappfixture.h"

class TForm1Test : public TStartedAppTest<TForm1, &Form1> {
protected:
    static void Click(const TControl& Control) { SendMessageA(Control.Handle(), BM_CLICK, 0, 0); }
public:
    // A key pressed where the focus is, through the program's own loop.
    static void PressKey(WPARAM Key, bool Shift = false) {
        BYTE Keys[256];
        GetKeyboardState(Keys);
        Keys[VK_SHIFT] = Shift ? 0x80 : 0;
        SetKeyboardState(Keys);
        HWND Target = GetFocus() ? GetFocus() : Form1->Handle();
        LPARAM Scan = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(Key), 0)) << 16;
        PostMessageA(Target, WM_KEYDOWN, Key, Scan | 1);
        PostMessageA(Target, WM_KEYUP, Key, Scan | 0xC0000001);
        PumpMessages();
        Keys[VK_SHIFT] = 0;
        SetKeyboardState(Keys);
    }
};
