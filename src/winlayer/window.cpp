/*
 * Connects windows to their TWindow objects and passes unhandled messages to the procedure each
 * class builds on. RegisterWindowClass has to run first, as it records that procedure where
 * CreateHandle looks it up. CreateHandle hands the object to the system, WindowProc attaches it at
 * WM_NCCREATE and detaches it at WM_NCDESTROY, and in between HandleMessage runs under Guarded.
 */
#include "winlayer/window.h"

#include <map>
#include <string>

#include "core/exceptions.h"
#include "texts/messages.h"
#include "winlayer/messageguard.h"

namespace {

// For each class of ours, the procedure of the class it builds on.
std::map<std::string, WNDPROC>& BaseProcs() {
    static std::map<std::string, WNDPROC> Procs;
    return Procs;
}

WNDPROC BaseProcOf(const char* ClassName) {
    auto Found = BaseProcs().find(ClassName);
    return Found == BaseProcs().end() ? DefWindowProcA : Found->second;
}

// Messages that arrive before WM_NCCREATE or after the object let go.
LRESULT WithoutObject(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // With no object there is no FBaseProc to ask, so the procedure is looked up by class name.
    char ClassName[64] = {};
    GetClassNameA(Window, ClassName, sizeof ClassName);
    return CallWindowProcA(BaseProcOf(ClassName), Window, Msg, WParam, LParam);
}

}  // namespace

TWindow::~TWindow() { Detach(); }

// The object sits in the window's user data, which the window keeps in our own
// process: a window property would cost a trip to the Wine server per message.
// Only windows of our classes count, since another window may use its user data.
TWindow* TWindow::FromHandle(HWND Window) {
    if (!Window || reinterpret_cast<WNDPROC>(GetClassLongPtrA(Window, GCLP_WNDPROC)) != &WindowProc)
        return nullptr;
    return reinterpret_cast<TWindow*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
}

void TWindow::Attach(HWND Window) {
    FHandle = Window;
    SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TWindow::Detach() {
    // The handle may outlive its window, so IsWindow is asked before the user data is cleared.
    if (FHandle && IsWindow(FHandle)) SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
    FHandle = nullptr;
}

LRESULT CALLBACK TWindow::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_NCCREATE) {
        auto* Create = reinterpret_cast<CREATESTRUCTA*>(LParam);
        // The pointer travels as void*, so this cast must name the type CreateHandle passed:
        // TWindow*, not a derived class.
        static_cast<TWindow*>(Create->lpCreateParams)->Attach(Window);
    }
    TWindow* Object = FromHandle(Window);
    if (!Object) return WithoutObject(Window, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY) {
        // The default handling comes first because it needs FHandle, which Detach clears.
        // Overrides of HandleMessage do not see this message.
        LRESULT Result = Object->DefaultHandler(Msg, WParam, LParam);
        Object->Detach();
        return Result;
    }
    return Guarded<LRESULT>(0, [&] { return Object->HandleMessage(Msg, WParam, LParam); });
}

void TWindow::CreateHandle(DWORD ExStyle, const char* ClassName, const char* Caption, DWORD Style, int X, int Y,
                           int Width, int Height, HWND Parent) {
    // Set before the window is made, since messages already reach DefaultHandler while
    // CreateWindowExA runs.
    FBaseProc = BaseProcOf(ClassName);
    HWND Window = CreateWindowExA(ExStyle, ClassName, Caption, Style, X, Y, Width, Height, Parent, nullptr,
                                  GetModuleHandleA(nullptr), this);
    if (!Window) throw Exception(WindowNotCreatedMessage(ClassName));
}

LRESULT TWindow::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    return DefaultHandler(Msg, WParam, LParam);
}

LRESULT TWindow::DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam) {
    return CallWindowProcA(FBaseProc, FHandle, Msg, WParam, LParam);
}

void RegisterWindowClass(const char* ClassName, const char* Base, HICON Icon) {
    HINSTANCE Instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA Class = {};
    Class.cbSize = sizeof Class;
    // A class already registered stays as it is; Base and Icon of a later call have no effect.
    if (GetClassInfoExA(Instance, ClassName, &Class)) return;
    if (Base) {
        if (!GetClassInfoExA(nullptr, Base, &Class)) throw Exception(WindowClassFailedMessage);
        // Saved before lpfnWndProc is overwritten below; otherwise the system control's own
        // behaviour would be out of reach.
        BaseProcs()[ClassName] = Class.lpfnWndProc;
        Class.style &= ~CS_GLOBALCLASS;
    } else {
        Class.style = CS_DBLCLKS;
        Class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        Class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        Class.hIcon = Icon;
        BaseProcs()[ClassName] = DefWindowProcA;
    }
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = TWindow::WindowProc;
    Class.hInstance = Instance;
    Class.lpszClassName = ClassName;
    Class.hIconSm = nullptr;
    if (!RegisterClassExA(&Class)) throw Exception(WindowClassFailedMessage);
}
