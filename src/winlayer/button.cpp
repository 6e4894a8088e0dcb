/*
 * Passes the system button's click on to OnClick, if one is set.
 */
#include "winlayer/button.h"

TButton::TButton(TForm& Parent, const TControlArgs& Args)
    : TControl(Parent, "TButton", "BUTTON", BS_PUSHBUTTON, 0, Args) {}

void TButton::Notify(WORD Code) {
    if (Code == BN_CLICKED && OnClick) OnClick(*this);
}
