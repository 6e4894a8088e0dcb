// The application object with the test form as its main window, shown and active.
#pragma once

#include "startedappfixture.h"
#include "testform.h"

class TShellTest : public TStartedAppTest<TTestForm, &TestForm> {
protected:
    void ClickFirst() { SendMessageA(TestForm->First.Handle(), BM_CLICK, 0, 0); }
};
