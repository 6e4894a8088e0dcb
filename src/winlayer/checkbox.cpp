#include "winlayer/checkbox.h"

TCheckBox::TCheckBox(TForm& Parent, const TControlArgs& Args, bool Checked)
    : TControl(Parent, "TCheckBox", "BUTTON", BS_AUTOCHECKBOX, 0, Args) {
    SetChecked(Checked);
}

void TCheckBox::SetChecked(bool Checked) {
    SendMessageA(Handle(), BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A click switches the box inside the system control; its notification follows.
void TCheckBox::Notify(WORD Code) {
    if (Code == BN_CLICKED) ReadState();
}

// BM_SETCHECK from anywhere, our own SetChecked included, passes here.
LRESULT TCheckBox::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    LRESULT Result = TControl::HandleMessage(Msg, WParam, LParam);
    if (Msg == BM_SETCHECK) ReadState();
    return Result;
}

void TCheckBox::ReadState() { FChecked = DefaultHandler(BM_GETCHECK, 0, 0) == BST_CHECKED; }
