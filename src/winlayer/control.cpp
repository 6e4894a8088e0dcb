/*
 * Creates a system control as a child of its form and keeps the two in step. The constructor
 * enters it in the form's controls and the destructor takes it out, so the form must outlive it.
 * Focus changes are reported to the form, and its scroll bars are updated when a control is added,
 * shown or hidden.
 */
#include "winlayer/control.h"

#include "winlayer/form.h"

TControl::TControl(TForm& Parent, const char* ClassName, const char* BaseClass, DWORD Style, DWORD ExStyle,
                   const TControlArgs& Args)
    : FParent(Parent), FTabOrder(Args.TabOrder) {
    RegisterWindowClass(ClassName, BaseClass);
    if (Args.Font) FFont = std::make_unique<TFont>(*Args.Font, Parent.PixelsPerInch());
    Style |= WS_CHILD | WS_TABSTOP | (Args.Visible ? WS_VISIBLE : 0);
    CreateHandle(ExStyle, ClassName, Args.Caption, Style, Parent.Scale(Args.Left), Parent.Scale(Args.Top),
                 Parent.Scale(Args.Width), Parent.Scale(Args.Height), Parent.Handle());
    // The control's own font lives in FFont, as the window uses the handle without owning it.
    HFONT Font = FFont ? FFont->Handle() : Parent.FontHandle();
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    Parent.AddControl(*this);
    Parent.UpdateScrollBars();
}

TControl::~TControl() { FParent.RemoveControl(*this); }

void TControl::SetVisible(bool Visible) {
    ShowWindow(Handle(), Visible ? SW_SHOW : SW_HIDE);
    FParent.UpdateScrollBars();
}

std::string TControl::Text() const {
    // The length leaves out the NUL, hence the + 1; the resize then cuts to what was really
    // copied.
    std::string Result(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
    Result.resize(static_cast<std::size_t>(GetWindowTextA(Handle(), Result.data(), static_cast<int>(Result.size()))));
    return Result;
}

void TControl::Notify(WORD) {}

LRESULT TControl::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_SETFOCUS) FParent.ControlFocused(*this);
    return DefaultHandler(Msg, WParam, LParam);
}
