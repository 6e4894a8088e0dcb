// The application object with the test form as its main window, shown and active.
#pragma once

#include "support/startedappfixture.h"
#include "support/testform.h"

class TShellTest : public TStartedAppTest<TTestForm, &TestForm> {
protected:
    void ClickFirst() { SendMessageA(TestForm->First.Handle(), BM_CLICK, 0, 0); }
};
