/*
 * Wraps the system's multi-line EDIT control, appends text through its selection and reports mouse
 * releases to OnMouseUp.
 */
#include "winlayer/memo.h"

#include <windowsx.h>

namespace {

TShiftState ShiftFrom(WPARAM Keys) {
    TShiftState State;
    State.Shift = (Keys & MK_SHIFT) != 0;
    State.Ctrl = (Keys & MK_CONTROL) != 0;
    // The message's key flags have no bit for Alt, so it is read from the key state, negative
    // while down.
    State.Alt = GetKeyState(VK_MENU) < 0;
    State.Left = (Keys & MK_LBUTTON) != 0;
    State.Right = (Keys & MK_RBUTTON) != 0;
    State.Middle = (Keys & MK_MBUTTON) != 0;
    return State;
}

}  // namespace

TMemo::TMemo(TForm& Parent, const TControlArgs& Args)
    : TControl(Parent, "TMemo", "EDIT", ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE,
               Args) {}

void TMemo::AddLine(const std::string& Line) {
    int End = GetWindowTextLengthA(Handle());
    // Equal start and end select nothing, so the next message inserts instead of replacing text.
    SendMessageA(Handle(), EM_SETSEL, End, End);
    SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((Line + "\r\n").c_str()));
}

LRESULT TMemo::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMouseButton Button;
    switch (Msg) {
    case WM_LBUTTONUP: Button = TMouseButton::Left; break;
    case WM_RBUTTONUP: Button = TMouseButton::Right; break;
    case WM_MBUTTONUP: Button = TMouseButton::Middle; break;
    default: return TControl::HandleMessage(Msg, WParam, LParam);
    }
    LRESULT Result = TControl::HandleMessage(Msg, WParam, LParam);
    // The coordinates are signed: a drag released left of the box gives a negative X.
    if (OnMouseUp) OnMouseUp(*this, Button, ShiftFrom(WParam), GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam));
    return Result;
}
