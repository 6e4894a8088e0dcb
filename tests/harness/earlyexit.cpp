// Ends in the middle of its run with status 0, before GoogleTest writes its
// report: the harness must count such a run as failed (winerun_test).
#include <gtest/gtest.h>

#include <cstdlib>

TEST(EarlyExit, PassesBeforeTheEnd) { SUCCEED(); }

TEST(EarlyExit, EndsTheProgramWithStatusZero) { std::exit(0); }

TEST(EarlyExit, IsNeverReached) { SUCCEED(); }
