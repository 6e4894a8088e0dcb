// A program built like the real one, with a test form as its main window.
// QUANDIL_SHELLAPP_MODE=failstart makes the main form's construction fail.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/testform.h"
#include "winlayer/application.h"
#include "winlayer/program.h"

namespace {

void StartTestForm(TApplication& App) {
    App.CreateForm(TestForm);
    App.Run();
}

void StartFailingForm(TApplication& App) {
    App.CreateForm(FailingForm);
    App.Run();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* Mode = std::getenv("QUANDIL_SHELLAPP_MODE");
    bool Fail = Mode && std::string(Mode) == "failstart";
    return RunProgram(Fail ? StartFailingForm : StartTestForm);
}
