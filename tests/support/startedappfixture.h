// The application object with a form of TFormClass as its main window, made as
// at start, shown and active; Reference is the form's global.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/wintesting.h"
#include "winlayer/application.h"

template <class TFormClass, TFormClass** Reference>
class TStartedAppTest : public testing::Test {
protected:
    void SetUp() override {
        App = std::make_unique<TApplication>();
        App->CreateForm(*Reference);
        App->ShowMainForm(SW_SHOWNORMAL);
        PumpMessages();
        ASSERT_EQ(GetActiveWindow(), (*Reference)->Handle());
    }
    void TearDown() override {
        App.reset();
        *Reference = nullptr;
    }

    std::unique_ptr<TApplication> App;
};
