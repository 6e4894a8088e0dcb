// Driving real windows from a test: modal boxes and dialogs watched and ended,
// the application's own loop pumped by hand, and the program run as a child
// process and watched from outside.
#pragma once

#include "boxwatcher.h"
#include "childprocess.h"
#include "messagepump.h"
#include "windowfacts.h"
