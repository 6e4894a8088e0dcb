// Started by the scaling test at another screen resolution, which Wine reads
// only when a process starts. Makes the main window as at start and writes
// the font of each control to the file named on the command line: the test
// cannot read them itself, as a font handle means nothing in another process.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/fontreading.h"
#include "app/quandilp_form.h"
#include "core/exceptions.h"
#include "winlayer/application.h"
#include "winlayer/program.h"

namespace {

std::wstring OutputPath;

void WriteFonts(TApplication& App) {
    App.CreateForm(Form1);
    std::FILE* Out = _wfopen(OutputPath.c_str(), L"wb");
    if (!Out) throw Exception("no output file");
    const std::pair<const char*, HWND> Windows[] = {
        {"BnSelect", Form1->BnSelect.Handle()}, {"Bnexit", Form1->Bnexit.Handle()},
        {"Bnhelp", Form1->Bnhelp.Handle()},     {"Memo1", Form1->Memo1.Handle()},
        {"CheckBox1", Form1->CheckBox1.Handle()},
    };
    for (const auto& [Name, Window] : Windows) {
        LOGFONTA Font = FontOf(Window);
        std::fprintf(Out, "%s %ld %s / %s\n", Name, static_cast<long>(Font.lfHeight), Font.lfFaceName,
                     SelectedFace(Window).c_str());
    }
    std::fclose(Out);
}

}  // namespace

// The name taken wide: the test folder's path may hold letters that the ANSI
// code page lacks.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int Count = 0;
    if (LPWSTR* Args = CommandLineToArgvW(GetCommandLineW(), &Count)) {
        if (Count == 2) OutputPath = Args[1];
        LocalFree(Args);
    }
    return RunProgram(WriteFonts);
}
