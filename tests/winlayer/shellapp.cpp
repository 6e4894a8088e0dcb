// A program built like the real one, with a test form as its main window.
// QUANDIL_SHELLAPP_MODE=failstart makes the main form's construction fail,
// failclick a click of its button First.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/exceptions.h"
#include "support/testform.h"
#include "winlayer/application.h"
#include "winlayer/program.h"

namespace {

void StartTestForm(TApplication& App) {
    App.CreateForm(TestForm);
    App.Run();
}

void StartFailingClick(TApplication& App) {
    App.CreateForm(TestForm);
    TestForm->FirstClick = [] { throw Exception("Klick fehlgeschlagen"); };
    App.Run();
}

void StartFailingForm(TApplication& App) {
    App.CreateForm(FailingForm);
    App.Run();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string Mode = std::getenv("QUANDIL_SHELLAPP_MODE") ? std::getenv("QUANDIL_SHELLAPP_MODE") : "";
    if (Mode == "failstart") return RunProgram(StartFailingForm);
    return RunProgram(Mode == "failclick" ? StartFailingClick : StartTestForm);
}
