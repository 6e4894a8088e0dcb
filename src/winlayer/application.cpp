#include "winlayer/application.h"

#include "texts/utf16.h"
#include "winlayer/errorbox.h"
#include "winlayer/form.h"
#include "winlayer/messageguard.h"
#include "winlayer/modulename.h"

TApplication* Application = nullptr;

namespace {

const char* const WindowClassName = "TApplication";
// Posted when the hidden window was activated: the main form takes over.
const UINT ActivateMainForm = WM_APP + 1;

// The hidden window stands for the program in the task bar; its menu there
// holds Restore, Minimize and Close only.
void TrimSystemMenu(HWND Window) {
    HMENU Menu = GetSystemMenu(Window, FALSE);
    for (UINT Item : {SC_MAXIMIZE, SC_SIZE, SC_MOVE}) DeleteMenu(Menu, Item, MF_BYCOMMAND);
}

}  // namespace

TApplication::TApplication() : FTitle(TitleFromModuleName()) {
    FIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    RegisterWindowClass(WindowClassName, nullptr, FIcon);
    // Zero size at the screen's centre: it stands for the program in the
    // task bar and in Alt+Tab, and is never seen itself.
    int X = GetSystemMetrics(SM_CXSCREEN) / 2;
    int Y = GetSystemMetrics(SM_CYSCREEN) / 2;
    CreateHandle(0, WindowClassName, "", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, X, Y,
                 0, 0, nullptr);
    SetWindowTextW(Handle(), Utf16FromUtf8(FTitle).c_str());
    TrimSystemMenu(Handle());
    Application = this;
    SetFailureHandler([this](std::exception_ptr Failure) { HandleFailure(Failure); });
}

TApplication::~TApplication() {
    while (!FForms.empty()) FForms.pop_back();
    FMainForm = nullptr;
    DestroyWindow(Handle());
    SetFailureHandler(nullptr);
    Application = nullptr;
}

void TApplication::AdoptForm(TForm* Form) {
    FForms.emplace_back(Form);
    if (!FMainForm) FMainForm = Form;
}

int StartupShowCommand() {
    STARTUPINFOA Info = {};
    Info.cb = sizeof Info;
    GetStartupInfoA(&Info);
    return (Info.dwFlags & STARTF_USESHOWWINDOW) ? Info.wShowWindow : SW_SHOWDEFAULT;
}

void TApplication::ShowMainForm(int ShowCommand) {
    if (ShowCommand == SW_SHOWMINNOACTIVE) {
        ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
        return;
    }
    // Not ShowWindow: Windows may put the start-up show command in place of
    // the one given to a program's first ShowWindow call.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (FMainForm)
        ShowWindow(FMainForm->Handle(), ShowCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void TApplication::Run() {
    ShowMainForm(StartupShowCommand());
    while (!FTerminated)
        if (!ProcessMessage() && !FTerminated) WaitMessage();
}

bool TApplication::ProcessMessage() {
    MSG Msg;
    if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    if (!OfferKey(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

// Key messages go to the keyboard handling of the form they are meant for first.
bool TApplication::OfferKey(const MSG& Msg) {
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST || !Msg.hwnd) return false;
    auto* Form = dynamic_cast<TForm*>(TWindow::FromHandle(GetAncestor(Msg.hwnd, GA_ROOT)));
    return Form && Form->IsDialogKey(Msg);
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleFailure(std::exception_ptr Failure) {
    if (HWND Captured = GetCapture()) SendMessageA(Captured, WM_CANCELMODE, 0, 0);
    TFailureInfo Info = DescribeFailure(Failure);
    if (Info.IsOurs)
        ShowErrorBox(Handle(), Info.Message, FTitle);
    else
        ShowLastResortBox(Info);
}

void TApplication::Minimize() {
    if (FMainForm) ShowWindow(FMainForm->Handle(), SW_HIDE);
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
    ShowWindow(Handle(), SW_RESTORE);
    if (!FMainForm) return;
    ShowWindow(FMainForm->Handle(), SW_SHOW);
    SetForegroundWindow(FMainForm->Handle());
    SetActiveWindow(FMainForm->Handle());
}

LRESULT TApplication::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_SYSCOMMAND:
        switch (WParam & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return 0;
        case SC_RESTORE: Restore(); return 0;
        case SC_CLOSE:
            if (FMainForm) FMainForm->Close();
            return 0;
        }
        break;
    case WM_CLOSE:
        if (FMainForm) FMainForm->Close();
        return 0;
    case WM_ACTIVATE:
        // Alt+Tab or the task bar activate the hidden window; the user means the form.
        if (LOWORD(WParam) != WA_INACTIVE) PostMessageA(Handle(), ActivateMainForm, 0, 0);
        break;
    case ActivateMainForm:
        if (FMainForm && IsWindowVisible(FMainForm->Handle()) && IsWindowEnabled(FMainForm->Handle()) &&
            GetActiveWindow() == Handle())
            SetActiveWindow(FMainForm->Handle());
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (WParam) FTerminated = true;
        return 0;
    }
    return DefaultHandler(Msg, WParam, LParam);
}
