// A child window of a form, built on a system control class. Its place and
// size are given for 96 dots per inch and scaled by the form.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "winlayer/font.h"
#include "winlayer/window.h"

class TForm;

struct TControlArgs {
    int Left, Top, Width, Height;
    const char* Caption;
    int TabOrder;
    bool Visible = true;
    const TFontArgs* Font = nullptr;  // the form's font when none
};

// How the form's keyboard handling treats the focused control.
enum class TKeyRole { None, PushButton, CheckBox, Text };

class TControl : public TWindow {
public:
    ~TControl() override;

    int TabOrder() const { return FTabOrder; }
    void SetVisible(bool Visible);
    std::string Text() const;
    virtual TKeyRole KeyRole() const = 0;
    // A notification the parent received from this control (WM_COMMAND).
    virtual void Notify(WORD Code);

protected:
    TControl(TForm& Parent, const char* ClassName, const char* BaseClass, DWORD Style, DWORD ExStyle,
             const TControlArgs& Args);
    LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    TForm& FParent;
    int FTabOrder;
    std::unique_ptr<TFont> FFont;
};
