/*
 * Builds a top-level window with its font and turns window messages into closing, focus changes,
 * scrolling and control notifications; what it does not take goes on to DefaultHandler. Controls
 * enter and leave FControls through AddControl and RemoveControl, and focus lookups search that
 * list. FActiveControl carries the focus across a deactivation: ControlFocused sets it, Activated
 * reads it back, and WM_SETFOCUS on the form itself clears it.
 */
#include "winlayer/form.h"

#include <algorithm>

#include "winlayer/application.h"
#include "winlayer/control.h"

namespace {

int ScreenPixelsPerInch() {
    HDC Screen = GetDC(nullptr);
    int Result = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    // Scale() multiplies by this value, so a query that yields nothing falls back to 96, where
    // lengths stay unchanged.
    return Result > 0 ? Result : 96;
}

}  // namespace

TForm::TForm(TApplication& Owner, const TFormArgs& Args) : FApplication(Owner), FPixelsPerInch(ScreenPixelsPerInch()) {
    FFont = std::make_unique<TFont>(Args.Font, FPixelsPerInch);
    RegisterWindowClass(Args.ClassName, nullptr, Owner.Icon());
    CreateHandle(0, Args.ClassName, Args.Caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, Args.Left, Args.Top,
                 Args.Width, Args.Height, Owner.Handle());
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), FALSE);
}

TForm::~TForm() {
    // Handle() is null once WM_NCDESTROY has detached the object. The window must go here, while
    // the members that HandleMessage uses still exist.
    if (Handle()) DestroyWindow(Handle());
}

void TForm::Close() {
    if (FApplication.MainForm() == this)
        FApplication.Terminate();
    else
        ShowWindow(Handle(), SW_HIDE);
}

void TForm::AddControl(TControl& Control) { FControls.push_back(&Control); }

void TForm::RemoveControl(TControl& Control) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), &Control), FControls.end());
    // Activated dereferences this pointer, so a control that goes must not stay remembered.
    if (FActiveControl == &Control) FActiveControl = nullptr;
}

void TForm::ControlFocused(TControl& Control) { FActiveControl = &Control; }

TControl* TForm::FocusedControl() const {
    HWND Focus = GetFocus();
    for (TControl* Control : FControls)
        if (Control->Handle() == Focus) return Control;
    return nullptr;
}

// The focus goes back to the control that had it; the first time, to the
// first stop of the tab order.
void TForm::Activated() {
    if (!FFocusSet) {
        FFocusSet = true;
        std::vector<TControl*> Stops = TabStops();
        FActiveControl = Stops.empty() ? nullptr : Stops.front();
    }
    HWND Target = FActiveControl ? FActiveControl->Handle() : nullptr;
    // A hidden or disabled target sends the focus to the form, whose WM_SETFOCUS then forgets that
    // control.
    if (Target && IsWindowVisible(Target) && IsWindowEnabled(Target))
        SetFocus(Target);
    else
        SetFocus(Handle());
}

LRESULT TForm::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits itself: 0xF022 masked gives 0xF020, SC_MINIMIZE.
        if ((WParam & 0xFFF0) == SC_MINIMIZE && FApplication.MainForm() == this) {
            FApplication.Minimize();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized. Returning 0 keeps the default
        // handling from focusing the form.
        if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
            Activated();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The form itself has the focus: no control holds it.
        FActiveControl = nullptr;
        break;
    case WM_COMMAND:
        if (auto* Control = dynamic_cast<TControl*>(TWindow::FromHandle(reinterpret_cast<HWND>(LParam)))) {
            Control->Notify(HIWORD(WParam));
            return 0;
        }
        break;
    case WM_NEXTDLGCTL:
        // A multi-line edit sends it for Tab when it believes itself in a dialog.
        if (LOWORD(LParam))
            SetFocus(reinterpret_cast<HWND>(WParam));
        else
            SelectNext(FocusedControl(), WParam == 0);
        return 0;
    case WM_SIZE:
        if (WParam != SIZE_MINIMIZED) UpdateScrollBars();
        break;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(WParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(WParam));
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    }
    return DefaultHandler(Msg, WParam, LParam);
}
