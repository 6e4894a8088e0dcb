// The window's own conversion for tools/bench, as the window program runs it:
// the application and Form1 are made as at start, FILE is chosen once through
// the real file-open dialog (that conversion is not counted), then ROUNDS
// times in turn: Form1 converts the chosen file REPEAT times as its click does,
// and REPEAT copies of FILE through 128-byte file calls, the
// floor, in the same process. Prints "conversion floor" seconds per round.
// With VERSUS, the second figure is the window's conversion of that file
// instead (a binary spectrum against its text export, say).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/quandilp_form.h"
#include "bench/floorcopy.h"
#include "conversion/quandilp.h"
#include "core/exceptions.h"
#include "core/textfiles.h"
#include "support/wintesting.h"
#include "winlayer/application.h"

namespace {

template <class TWork>
double Seconds(int Repeat, TWork Work) {
    auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < Repeat; ++I) Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2) {
        std::fprintf(stderr, "usage: window_bench FILE [REPEAT [ROUNDS [VERSUS]]]\n");
        return 2;
    }
    const std::string File = Argv[1];
    const int Repeat = Argc > 2 ? std::atoi(Argv[2]) : 1;
    const int Rounds = Argc > 3 ? std::atoi(Argv[3]) : 1;
    const std::string Versus = Argc > 4 ? Argv[4] : "";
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
        bool Copied = true;
        for (int Round = 0; Round < Rounds; ++Round) {
            double Conversion = Seconds(Repeat, [] { Form1->ConvertChosenFile(); });
            double Floor = Versus.empty()
                               ? Seconds(Repeat, [&] { Copied &= CopyThroughFileApi(File, File + ".copy", DefaultTextBufSize); })
                               : Seconds(Repeat, [&] { ConvertSpFile(Versus, Form1->DecimalComma()); });
            std::printf("%.6f %.6f\n", Conversion, Floor);
        }
        if (!Copied) {
            std::fprintf(stderr, "window_bench: the floor's copy failed\n");
            return 1;
        }
    } catch (const Exception& E) {
        std::fprintf(stderr, "window_bench: %s\n", E.Message().c_str());
        return 1;
    }
    return 0;
}
