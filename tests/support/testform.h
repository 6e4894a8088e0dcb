// Small forms for testing the window layer without the program's main window.
#pragma once

#include <functional>

#include "winlayer/application.h"
#include "winlayer/button.h"
#include "winlayer/form.h"

// Outer rectangle of the test form, as created.
constexpr RECT TestFormRect = {100, 120, 100 + 320, 120 + 200};

class TTestForm : public TForm {
public:
    explicit TTestForm(TApplication& Owner);
    TButton First;
    TButton Second;
    // Runs on a click of First; may raise.
    std::function<void()> FirstClick;
    int FirstClicks = 0;
};

// Its construction fails after its window has been made.
class TFailingForm : public TForm {
public:
    explicit TFailingForm(TApplication& Owner);
};

extern TTestForm* TestForm;
extern TFailingForm* FailingForm;
// Whether FailingForm pointed at the object while its construction ran.
extern bool FailingFormReferencedEarly;
