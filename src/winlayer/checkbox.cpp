#include "checkbox.h"

TCheckBox::TCheckBox(TForm& Parent, const TControlArgs& Args, bool Checked)
    : TControl(Parent, "TCheckBox", "BUTTON", BS_AUTOCHECKBOX, 0, Args) {
    SetChecked(Checked);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool Checked) {
    SendMessageA(Handle(), BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
