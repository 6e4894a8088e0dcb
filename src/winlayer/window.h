// The base of all our windows: holds an HWND without owning it. The window's
// object is found from its handle through the window's user data, set at
// WM_NCCREATE, so messages reach the object from the first one on.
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
    // Creates the window; BaseProc handles what the object leaves to it.
    void CreateHandle(DWORD ExStyle, const char* ClassName, const char* Caption, DWORD Style, int X, int Y,
                      int Width, int Height, HWND Parent, WNDPROC BaseProc);
    virtual LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam);

private:
    void Attach(HWND Window);
    void Detach();

    HWND FHandle = nullptr;
    WNDPROC FBaseProc = DefWindowProcA;
};

// Registers a class of ours once; Base names a system class to build on
// (its procedure handles what ours leaves), or nullptr for a plain window.
void RegisterWindowClass(const char* ClassName, const char* Base, HICON Icon = nullptr);
// The procedure of the system class a class of ours is built on.
WNDPROC BaseProcOf(const char* ClassName);
