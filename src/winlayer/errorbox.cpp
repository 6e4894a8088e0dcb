#include "winlayer/errorbox.h"

#include "texts/messages.h"
#include "texts/utf16.h"
#include "winlayer/disabledwindows.h"
#include "winlayer/modulename.h"

std::string ErrorBoxText(const std::string& Message) {
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

void ShowErrorBox(HWND Owner, const std::string& Message, const std::string& Caption) {
    TDisabledWindows Disabled(Owner);
    MessageBoxW(Owner, Utf16FromUtf8(ErrorBoxText(Message)).c_str(), Utf16FromUtf8(Caption).c_str(),
                MB_OK | MB_ICONSTOP);
}

// A C++ failure does not record where it was raised, so the box always names
// the executable as the module and 0 as the place.
std::string LastResortText(const TFailureInfo& Failure) {
    std::string Dot = (!Failure.Message.empty() && Failure.Message.back() != '.') ? "." : "";
    return LastResortHead(Failure.ClassName, ExecutableFileName(), 0) + "\n" + Failure.Message + Dot;
}

void ShowLastResortBox(const TFailureInfo& Failure) {
    MessageBoxW(nullptr, Utf16FromUtf8(LastResortText(Failure)).c_str(), Utf16FromUtf8(LastResortCaption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}
