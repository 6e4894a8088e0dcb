// The form's keyboard handling, offered every key message before dispatch.
#include <algorithm>

#include "winlayer/control.h"
#include "winlayer/form.h"

std::vector<TControl*> TForm::TabStops() const {
    std::vector<TControl*> Stops;
    for (TControl* Control : FControls)
        if (IsWindowVisible(Control->Handle()) && IsWindowEnabled(Control->Handle())) Stops.push_back(Control);
    std::stable_sort(Stops.begin(), Stops.end(),
                     [](const TControl* A, const TControl* B) { return A->TabOrder() < B->TabOrder(); });
    return Stops;
}

// Without a focused control, forward starts at the first stop, back at the last.
void TForm::SelectNext(TControl* From, bool Forward) {
    std::vector<TControl*> Stops = TabStops();
    if (Stops.empty()) return;
    auto Count = static_cast<std::ptrdiff_t>(Stops.size());
    auto At = std::find(Stops.begin(), Stops.end(), From) - Stops.begin();
    std::ptrdiff_t Next = At == Count ? (Forward ? 0 : Count - 1) : (At + (Forward ? 1 : Count - 1)) % Count;
    SetFocus(Stops[static_cast<std::size_t>(Next)]->Handle());
}

bool TForm::IsDialogKey(const MSG& Msg) {
    if (Msg.message != WM_KEYDOWN) return false;
    TControl* Focused = FocusedControl();
    TKeyRole Role = Focused ? Focused->KeyRole() : TKeyRole::None;
    switch (Msg.wParam) {
    case VK_TAB:
        SelectNext(Focused, GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (Role != TKeyRole::PushButton && Role != TKeyRole::CheckBox) return false;
        SelectNext(Focused, Msg.wParam == VK_RIGHT || Msg.wParam == VK_DOWN);
        return true;
    case VK_RETURN:
        if (Role == TKeyRole::Text) return false;
        // Through the form's window procedure, so the click runs under its guard.
        if (Role == TKeyRole::PushButton)
            SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(Focused->Handle()));
        return true;
    case VK_ESCAPE:
        // No cancel button: Esc does nothing, in the text box too.
        return true;
    }
    return false;
}
