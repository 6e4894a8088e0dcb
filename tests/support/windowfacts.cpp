#include "support/windowfacts.h"

std::string WindowText(HWND Window) {
    char Text[4096] = {};
    GetWindowTextA(Window, Text, sizeof Text);
    return Text;
}

std::string ClassNameOf(HWND Window) {
    char Name[256] = {};
    GetClassNameA(Window, Name, sizeof Name);
    return Name;
}

RECT ClientRectOf(HWND Control) {
    RECT Rect;
    GetWindowRect(Control, &Rect);
    MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT*>(&Rect), 2);
    return Rect;
}

std::string RectText(const RECT& Rect) {
    return std::to_string(Rect.left) + "," + std::to_string(Rect.top) + "," + std::to_string(Rect.right) + "," +
           std::to_string(Rect.bottom);
}
