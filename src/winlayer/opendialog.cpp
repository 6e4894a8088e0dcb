/*
 * Runs the system's wide file-open dialog for a form and keeps the confirmed path for the next
 * call. Execute passes DialogHook to the system, which calls it back while the dialog is being set
 * up, and the hook places the dialog.
 */
#include "winlayer/opendialog.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "winlayer/disabledwindows.h"
#include "winlayer/form.h"
#include "winlayer/messageguard.h"

namespace {

// Centred horizontally on the owner's monitor, a third of the remaining height above.
void PlaceDialog(HWND Dialog, HWND Owner) {
    MONITORINFO Monitor = {};
    Monitor.cbSize = sizeof Monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(Owner, MONITOR_DEFAULTTONEAREST), &Monitor)) return;
    RECT Area = Monitor.rcMonitor, Rect;
    GetWindowRect(Dialog, &Rect);
    int Width = Rect.right - Rect.left, Height = Rect.bottom - Rect.top;
    int X = Area.left + (Area.right - Area.left - Width) / 2;
    // On a 1920 by 1080 monitor at the origin, a 600 by 400 dialog lands at X 660 and Y 226.
    int Y = Area.top + (Area.bottom - Area.top - Height) / 3;
    SetWindowPos(Dialog, nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// With the Explorer style the hook gets a child of the real dialog.
UINT_PTR CALLBACK DialogHook(HWND Child, UINT Msg, WPARAM, LPARAM LParam) {
    return Guarded<UINT_PTR>(0, [&]() -> UINT_PTR {
        if (Msg == WM_NOTIFY) {
            auto* Notify = reinterpret_cast<OFNOTIFYW*>(LParam);
            if (Notify->hdr.code == CDN_INITDONE) PlaceDialog(GetParent(Child), Notify->lpOFN->hwndOwner);
        }
        return 0;
    });
}

}  // namespace

bool TOpenDialog::Execute() {
    std::vector<wchar_t> Path(MaxPath, L'\0');
    // copy() writes no terminator; the zero-filled buffer supplies it, as at least the last
    // character stays untouched.
    FFileName.copy(Path.data(), MaxPath - 1);
    OPENFILENAMEW Dialog = {};
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = FOwner.Handle();
    Dialog.hInstance = GetModuleHandleW(nullptr);
    Dialog.lpstrFile = Path.data();
    Dialog.nMaxFile = MaxPath;
    Dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK;
    Dialog.lpfnHook = DialogHook;
    bool Confirmed;
    {
        TDisabledWindows Disabled(Dialog.hwndOwner);
        Confirmed = GetOpenFileNameW(&Dialog) != FALSE;
    }
    // A cancelled or failed dialog leaves the earlier name in place.
    if (Confirmed) FFileName = Path.data();
    return Confirmed;
}
