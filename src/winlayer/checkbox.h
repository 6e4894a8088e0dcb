// A two-state check box, its caption right of the box; each click switches it.
#pragma once

#include "control.h"

class TCheckBox : public TControl {
public:
    TCheckBox(TForm& Parent, const TControlArgs& Args, bool Checked);
    TKeyRole KeyRole() const override { return TKeyRole::CheckBox; }
    bool Checked() const;
    void SetChecked(bool Checked);
};
