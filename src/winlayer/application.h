// The application object: title, icon, the hidden window that carries the
// task-bar entry and owns the forms, the main form, the message loop and the
// handling of failures that the message guards stop.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "winlayer/window.h"

class TForm;

// While it exists, the failures that the message guards stop come to HandleFailure.
class TApplication : public TWindow {
public:
    TApplication();
    ~TApplication() override;

    const std::string& Title() const { return FTitle; }
    HICON Icon() const { return FIcon; }
    TForm* MainForm() const { return FMainForm; }
    bool Terminated() const { return FTerminated; }

    // Reference points to the new form before its construction runs, and is
    // none again if construction fails. The first form made is the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference);

    // Shows the main form as the process was started to show it, and runs the
    // loop until terminated.
    void Run();
    // One turn of the loop without waiting; false when no message was waiting.
    bool ProcessMessage();
    void ShowMainForm(int ShowCommand);
    void Terminate();
    void HandleFailure(std::exception_ptr Failure);

    void Minimize();
    void Restore();

protected:
    LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void AdoptForm(TForm* Form);
    bool OfferKey(const MSG& Msg);

    std::string FTitle;
    HICON FIcon = nullptr;
    TForm* FMainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> FForms;
    bool FTerminated = false;
};

// The one application object while it exists.
extern TApplication* Application;

// The show command the process was started with (a shortcut's "Run" setting,
// for one), or SW_SHOWDEFAULT when none was given.
int StartupShowCommand();

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& Reference) {
    void* Memory = ::operator new(sizeof(TFormClass));
    Reference = static_cast<TFormClass*>(Memory);
    TFormClass* Made = nullptr;
    try {
        Made = new (Memory) TFormClass(*this);
    } catch (...) {
        Reference = nullptr;
        ::operator delete(Memory);
        throw;
    }
    AdoptForm(Made);
}
