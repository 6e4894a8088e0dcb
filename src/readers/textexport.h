// The text export's lines: those after its marker line, as they stand.
#pragma once

#include <cstddef>

#include "core/linesink.h"
#include "core/textfiles.h"

// Gives the lines of In from its read position (past the marker line) to the
// end of the input into Sink: a buffer of lines at a time as far as they go,
// a line longer than PartSize in parts of it, each given out as soon as it is
// read, so that no line takes more memory. Every line gets its line end, the
// last one too. A failed read or output raises its EInOutError.
void PutExportLines(TTextFile& In, TLineSink& Sink, std::size_t PartSize);
