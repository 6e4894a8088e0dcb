// Prints the screen position of the middle of a control, found by its class and
// caption in the top-level window whose caption begins with a given text, so
// that tools/screenshots can click it where it really is.
// Usage: controlcentre WINDOWCAPTIONSTART CLASS CAPTION   (prints "X Y")
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct TSearch {
    std::string CaptionStart;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND Window, LPARAM Data) {
    auto* Search = reinterpret_cast<TSearch*>(Data);
    char Caption[256] = {};
    GetWindowTextA(Window, Caption, sizeof Caption);
    if (!IsWindowVisible(Window) || std::string(Caption).rfind(Search->CaptionStart, 0) != 0) return TRUE;
    Search->Found = Window;
    return FALSE;
}

}  // namespace

int main(int Count, char** Arguments) {
    if (Count != 4) return 2;
    TSearch Search{Arguments[1]};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&Search));
    HWND Control = Search.Found ? FindWindowExA(Search.Found, nullptr, Arguments[2], Arguments[3]) : nullptr;
    RECT Rect;
    if (!Control || !GetWindowRect(Control, &Rect)) return 1;
    std::printf("%ld %ld\n", (Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2);
    return 0;
}
