// A two-state check box, its caption right of the box; each click switches it.
// It keeps its state itself, so reading it costs no message: the conversion
// asks for it at every character.
#pragma once

#include "winlayer/control.h"

class TCheckBox : public TControl {
public:
    TCheckBox(TForm& Parent, const TControlArgs& Args, bool Checked);
    TKeyRole KeyRole() const override { return TKeyRole::CheckBox; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Checked);
    void Notify(WORD Code) override;

protected:
    LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    // Takes over the state the system control shows.
    void ReadState();

    bool FChecked = false;
};
