// The application object with the test form as its main window, shown and active.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "application.h"
#include "testform.h"
#include "wintesting.h"

class TShellTest : public testing::Test {
protected:
    void SetUp() override {
        App = std::make_unique<TApplication>();
        App->CreateForm(TestForm);
        App->ShowMainForm(SW_SHOWNORMAL);
        PumpMessages();
        ASSERT_EQ(GetActiveWindow(), TestForm->Handle());
    }
    void TearDown() override {
        App.reset();
        TestForm = nullptr;
    }
    void ClickFirst() { SendMessageA(TestForm->First.Handle(), BM_CLICK, 0, 0); }

    std::unique_ptr<TApplication> App;
};
