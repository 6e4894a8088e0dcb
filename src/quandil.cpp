// QUANDIL: turns a spectrophotometer's SP-file into a CSV file.
#include <windows.h>

#include "application.h"
#include "program.h"
#include "quandilp_form.h"

namespace {

void StartMainForm(TApplication& App) {
    App.CreateForm(Form1);
    App.Run();
}

}  // namespace

// Arguments are not read: the program has no command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(StartMainForm); }
