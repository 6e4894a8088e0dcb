// A hook DLL for the start-up failure test: set on quandil.exe's first thread
// before it runs, it refuses the main window's creation, so the real program
// meets a failing TForm1 with nothing of it changed for the test.
#include <windows.h>

#include <cstring>

// Exported by mainformblock.def under this undecorated name.
extern "C" LRESULT CALLBACK BlockMainForm(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_CREATEWND) {
        char ClassName[64] = {};
        GetClassNameA(reinterpret_cast<HWND>(WParam), ClassName, sizeof ClassName);
        if (std::strcmp(ClassName, "TForm1") == 0) return 1;  // CreateWindowEx then fails
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}
