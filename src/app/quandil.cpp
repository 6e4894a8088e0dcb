// QUANDIL: turns a spectrophotometer's SP-file into a CSV file.
#include <windows.h>

#include "app/quandilp_form.h"
#include "winlayer/application.h"
#include "winlayer/program.h"

namespace {

void StartMainForm(TApplication& App) {
    App.CreateForm(Form1);
    App.Run();
}

}  // namespace

// Arguments are not read: the program has no command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(StartMainForm); }
