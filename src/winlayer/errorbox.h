// Showing a failure: the error box for one of ours while the program runs,
// the last-resort box for any other and for a failure at start-up.
#pragma once

#include <windows.h>

#include <string>

#include "winlayer/failureinfo.h"

// The message, with a "." added when its last byte's code is above that of ".".
std::string ErrorBoxText(const std::string& Message);
// Modal on the whole program; the windows that were usable are usable again
// after. Message and Caption in UTF-8.
void ShowErrorBox(HWND Owner, const std::string& Message, const std::string& Caption);

// In UTF-8.
std::string LastResortText(const TFailureInfo& Failure);
void ShowLastResortBox(const TFailureInfo& Failure);
