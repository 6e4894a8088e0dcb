// The program's run from start to end: the application object first, then
// Start (create the main form, run the loop). A failure that escapes before
// the loop runs is a start-up failure: it is shown in the last-resort box and
// the program ends with exit code 1.
#pragma once

class TApplication;

int RunProgram(void (*Start)(TApplication& App));
