// The POSIX backend's one decision worth a test of its own.
#pragma once

#include <cstdint>

// The Windows error number that Windows reports for the condition errno Err
// stands for; an errno without a counterpart gives ErrorGeneralFailure.
std::int32_t PosixErrorToWindows(int Err);
