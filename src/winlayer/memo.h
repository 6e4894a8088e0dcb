// An editable multi-line text box: word-wrapped, no scroll bars, sunken
// border; Enter breaks the line. OnMouseUp runs after the box's own handling
// of a released mouse button.
#pragma once

#include <functional>
#include <string>

#include "winlayer/control.h"

enum class TMouseButton { Left, Right, Middle };

struct TShiftState {
    bool Shift = false, Alt = false, Ctrl = false;
    bool Left = false, Right = false, Middle = false;  // buttons still held
};

using TMouseEvent = std::function<void(TControl& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TMemo : public TControl {
public:
    TMemo(TForm& Parent, const TControlArgs& Args);
    TKeyRole KeyRole() const override { return TKeyRole::Text; }
    // Appends the line and a line break at the end of the text.
    void AddLine(const std::string& Line);

    TMouseEvent OnMouseUp;

protected:
    LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};
