#include "winlayer/errorbox.h"

#include <cstdio>

#include "winlayer/disabledwindows.h"
#include "winlayer/modulename.h"

std::string ErrorBoxText(const std::string& Message) {
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

void ShowErrorBox(HWND Owner, const std::string& Message, const std::string& Caption) {
    TDisabledWindows Disabled;
    MessageBoxA(Owner, ErrorBoxText(Message).c_str(), Caption.c_str(), MB_OK | MB_ICONSTOP);
}

// A C++ failure does not record where it was raised, so the box always names
// the executable as the module and 0 as the place.
std::string LastResortText(const TFailureInfo& Failure) {
    const std::string Pattern = "Exception %s in Modul %s bei %08X.";
    std::string Module = ExecutableFileName();
    std::string Head(Pattern.size() + Failure.ClassName.size() + Module.size() + 16, '\0');
    int Length = std::snprintf(Head.data(), Head.size(), Pattern.c_str(), Failure.ClassName.c_str(),
                               Module.c_str(), 0u);
    Head.resize(Length > 0 ? static_cast<std::size_t>(Length) : 0);
    std::string Dot = (!Failure.Message.empty() && Failure.Message.back() != '.') ? "." : "";
    return Head + "\n" + Failure.Message + Dot;
}

void ShowLastResortBox(const TFailureInfo& Failure) {
    MessageBoxA(nullptr, LastResortText(Failure).c_str(), "Anwendungsfehler",
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}
