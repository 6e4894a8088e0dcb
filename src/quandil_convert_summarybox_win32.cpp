/*
 * Shows the text in an ownerless warning box and returns once it is dismissed.
 */
#include <windows.h>

#include "quandil_convert_summary.h"

void ShowSummaryBox(const std::string& Text) {
    MessageBoxA(nullptr, Text.c_str(), "quandil-convert", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}
