#include "support/windowfacts.h"

#include "texts/utf16.h"

// Read as UTF-16, so a text is compared as shown, on any ANSI code page.
std::string WindowText(HWND Window) {
    wchar_t Text[4096] = {};
    GetWindowTextW(Window, Text, 4096);
    return Utf8FromUtf16(Text);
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
