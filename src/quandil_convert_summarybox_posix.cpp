// Never called here: a POSIX program has no console of its own to lose.
#include <cstdio>

#include "quandil_convert_summary.h"

void ShowSummaryBox(const std::string& Text) { std::fputs(Text.c_str(), stderr); }
