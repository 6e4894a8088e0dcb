// The base of all our windows. The window's object is found from its handle
// through the window's user data, set at WM_NCCREATE, so messages reach the object
// from the first one on.
//
// Who destroys what: this base class destroys no window; its destructor only
// lets go of the handle. The application object destroys its forms, then its
// hidden window; a form destroys its window, and Windows destroys the
// controls' windows with it. A form's controls are its members, so their
// objects go just before the form destroys its window.
#pragma once

#include <windows.h>

class TWindow {
public:
    TWindow() = default;
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND Handle() const { return FHandle; }
    // Our object of the window, or nullptr for a window that is not ours.
    static TWindow* FromHandle(HWND Window);
    // The window procedure of every window class we register.
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

protected:
    // Creates a window of a class made by RegisterWindowClass; what the
    // object leaves unhandled goes to the procedure of the class it builds on.
    void CreateHandle(DWORD ExStyle, const char* ClassName, const char* Caption, DWORD Style, int X, int Y,
                      int Width, int Height, HWND Parent);
    virtual LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam);

private:
    void Attach(HWND Window);
    void Detach();

    HWND FHandle = nullptr;
    // Looked up once when the window is made, as every message needs it.
    WNDPROC FBaseProc = DefWindowProcA;
};

// Registers a class of ours once; Base names a system class to build on
// (its procedure handles what ours leaves), or nullptr for a plain window.
void RegisterWindowClass(const char* ClassName, const char* Base, HICON Icon = nullptr);
