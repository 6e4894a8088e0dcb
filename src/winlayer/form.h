// A top-level window owned by the application's hidden window, holding
// controls in a tab order, with keyboard handling like a dialog's, scroll bars
// when its client area is smaller than its controls, and a layout made for
// 96 dots per inch and scaled to the screen.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "winlayer/font.h"
#include "winlayer/window.h"

class TApplication;
class TControl;

struct TFormArgs {
    const char* ClassName;
    const char* Caption;
    int Left, Top, Width, Height;  // outer rectangle, used as given
    TFontArgs Font;
};

class TForm : public TWindow {
public:
    TForm(TApplication& Owner, const TFormArgs& Args);
    ~TForm() override;

    // Closing the main form ends the program; no question is asked.
    void Close();
    // Tab, arrows, Enter and Esc; true when the key was taken.
    bool IsDialogKey(const MSG& Msg);

    int PixelsPerInch() const { return FPixelsPerInch; }
    int Scale(int Pixels) const { return MulDiv(Pixels, FPixelsPerInch, 96); }
    HFONT FontHandle() const { return FFont->Handle(); }

    // Called by the controls.
    void AddControl(TControl& Control);
    void RemoveControl(TControl& Control);
    void ControlFocused(TControl& Control);
    void UpdateScrollBars();

protected:
    LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void Activated();
    TControl* FocusedControl() const;
    std::vector<TControl*> TabStops() const;
    void SelectNext(TControl* From, bool Forward);
    bool ScrollBarsFit();
    void Scroll(int Bar, int Code);

    TApplication& FApplication;
    int FPixelsPerInch;
    std::unique_ptr<TFont> FFont;
    std::vector<TControl*> FControls;
    TControl* FActiveControl = nullptr;
    bool FFocusSet = false;
    bool FUpdatingScrollBars = false;
    POINT FScrolled = {0, 0};
};
