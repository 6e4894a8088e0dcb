// What a test reads off a window, its own or another process's.
#pragma once

#include <windows.h>

#include <string>

// In UTF-8.
std::string WindowText(HWND Window);
std::string ClassNameOf(HWND Window);
// A child's rectangle in its parent's client coordinates.
RECT ClientRectOf(HWND Control);
// "left,top,right,bottom", to compare and to show in a failure.
std::string RectText(const RECT& Rect);
