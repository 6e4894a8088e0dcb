/*
 * Supplies two forms for window tests: one counts clicks on its first button, the other throws
 * once its base is built.
 */
#include "support/testform.h"

#include "core/exceptions.h"

TTestForm* TestForm = nullptr;
TFailingForm* FailingForm = nullptr;
bool FailingFormReferencedEarly = false;

namespace {

TFormArgs FormArgs(const char* ClassName) {
    // Edges become sizes: 420 - 100 = 320 wide, 320 - 120 = 200 high.
    return {ClassName, "Test window", TestFormRect.left, TestFormRect.top, TestFormRect.right - TestFormRect.left,
            TestFormRect.bottom - TestFormRect.top, {"MS Sans Serif", 8}};
}

}  // namespace

TTestForm::TTestForm(TApplication& Owner)
    : TForm(Owner, FormArgs("TTestForm")),
      First(*this, {10, 10, 75, 25, "First", 0}),
      Second(*this, {100, 10, 75, 25, "Second", 1}) {
    First.OnClick = [this](TControl&) {
        // Counted before FirstClick runs, so a click whose handler raises counts too.
        ++FirstClicks;
        if (FirstClick) FirstClick();
    };
}

TFailingForm::TFailingForm(TApplication& Owner) : TForm(Owner, FormArgs("TFailingForm")) {
    FailingFormReferencedEarly = FailingForm == this;
    throw Exception("Hauptfenster nicht erzeugt");
}
