// The main window's stored layout as rectangles, to hold the live windows against.
#pragma once

#include <windows.h>

#include <string>

#include "app/quandilp_form.h"

// The outer rectangle, used as stored at every resolution.
inline RECT StoredWindowRect() {
    const TFormArgs& Args = Form1Layout::Window;
    return {Args.Left, Args.Top, Args.Left + Args.Width, Args.Top + Args.Height};
}

// A control's rectangle at PixelsPerInch: each stored number is scaled and
// rounded on its own, so a half rounds up.
inline RECT StoredRect(const TControlArgs& Args, int PixelsPerInch = 96) {
    auto Scaled = [PixelsPerInch](int Pixels) { return MulDiv(Pixels, PixelsPerInch, 96); };
    int Left = Scaled(Args.Left), Top = Scaled(Args.Top);
    return {Left, Top, Left + Scaled(Args.Width), Top + Scaled(Args.Height)};
}

inline std::string RectText(const RECT& Rect) {
    return std::to_string(Rect.left) + "," + std::to_string(Rect.top) + "," + std::to_string(Rect.right) + "," +
           std::to_string(Rect.bottom);
}
