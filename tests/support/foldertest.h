// A test with a folder of its own that must end with no I/O code pending, as
// every file step here leaves none behind once its failure is raised.
#pragma once

#include <gtest/gtest.h>

#include "core/textfiles.h"
#include "support/tempfolder.h"

class TFolderTest : public ::testing::Test {
protected:
    explicit TFolderTest(TTempPlace Place = TTempPlace::NoDotInPath) : Folder(Place) {}
    void SetUp() override { PendingIoCode = 0; }
    void TearDown() override { EXPECT_EQ(PendingIoCode, 0); }
    TTempFolder Folder;
};
