// Driving real windows from a test: modal boxes and dialogs watched and ended,
// the application's own loop pumped by hand, and the program run as a child
// process and watched from outside.
#pragma once

#include "support/boxwatcher.h"
#include "support/childprocess.h"
#include "support/messagepump.h"
#include "support/windowfacts.h"
