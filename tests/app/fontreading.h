// The font a window uses, read from the window: what was asked for, and the
// face the font mapper really chose for it.
#pragma once

#include <windows.h>

#include <string>

inline HFONT FontHandleOf(HWND Window) { return reinterpret_cast<HFONT>(SendMessageA(Window, WM_GETFONT, 0, 0)); }

inline LOGFONTA FontOf(HWND Window) {
    LOGFONTA Font = {};
    GetObjectA(FontHandleOf(Window), sizeof Font, &Font);
    return Font;
}

// A face that is not installed is replaced silently by another one.
inline std::string SelectedFace(HWND Window) {
    HDC Context = GetDC(Window);
    HGDIOBJ Old = SelectObject(Context, FontHandleOf(Window));
    char Face[LF_FACESIZE] = {};
    GetTextFaceA(Context, sizeof Face, Face);
    SelectObject(Context, Old);
    ReleaseDC(Window, Context);
    return Face;
}
