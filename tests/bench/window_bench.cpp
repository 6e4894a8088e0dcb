// The window's own conversion for tools/bench, as the window program runs it:
// the application and Form1 are made as at start, FILE is chosen once through
// the real file-open dialog (that conversion is not counted), then
// ConvertSpFile runs REPEAT times on Form1, which answers every query itself.
// Prints the seconds of those REPEAT conversions.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "application.h"
#include "quandilp_form.h"
#include "wintesting.h"

int main(int Argc, char** Argv) {
    if (Argc < 2) {
        std::fprintf(stderr, "usage: window_bench FILE [REPEAT]\n");
        return 2;
    }
    const std::string File = Argv[1];
    const int Repeat = Argc > 2 ? std::atoi(Argv[2]) : 1;
    try {
        TApplication App;
        App.CreateForm(Form1);
        App.ShowMainForm(SW_SHOWNORMAL);
        PumpMessages();
        {
            TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(File));
            SendMessageA(Form1->BnSelect.Handle(), BM_CLICK, 0, 0);
            PumpMessages();
            if (Watcher.Seen.size() != 1 || Form1->ChosenFile() != File) {
                std::fprintf(stderr, "window_bench: the dialog did not convert %s\n", File.c_str());
                return 1;
            }
        }
        auto Start = std::chrono::steady_clock::now();
        for (int I = 0; I < Repeat; ++I) ConvertSpFile(*Form1);
        std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
        std::printf("%.6f\n", Took.count());
    } catch (const Exception& E) {
        std::fprintf(stderr, "window_bench: %s\n", E.Message().c_str());
        return 1;
    }
    return 0;
}
