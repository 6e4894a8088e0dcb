// The two boxes that report failures: the error box for an Exception while
// the program runs, the last-resort box for everything else.
#pragma once

#include <windows.h>

#include <string>

#include "failure.h"

// The message, with a "." added when its last byte's code is above that of ".".
std::string ErrorBoxText(const std::string& Message);
// Modal on the whole program; the windows that were usable are usable again after.
void ShowErrorBox(HWND Owner, const std::string& Message, const std::string& Caption);

std::string LastResortText(const TFailureInfo& Failure);
void ShowLastResortBox(const TFailureInfo& Failure);
