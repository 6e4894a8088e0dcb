#include "readers/textexport.h"

#include <string>

namespace {

void PutText(TLineSink& Sink, const std::string& Text) {
    const char* Data = Text.data();
    Sink.Put(Data, Text.size());
}

// The lines a buffer at a time as far as they go, then one line that this
// leaves: the last one, when the input ends without a line end, or one longer
// than a buffer or a part.
void PutLines(TTextFile& In, TLineSink& Sink, std::string& Line, std::size_t PartSize) {
    const bool Taken = CopyWholeLines(In, Sink, PartSize);
    CheckIo();
    if (Taken && CheckedAtEnd(In)) return;
    while (ReadLinePart(In, Line, PartSize)) {
        CheckIo();
        PutText(Sink, Line);
        CheckIo();
    }
    SkipToNextLine(In);
    CheckIo();
    PutText(Sink, Line);
    Sink.PutLineEnd();
    CheckIo();
}

}  // namespace

void PutExportLines(TTextFile& In, TLineSink& Sink, std::size_t PartSize) {
    std::string Line;
    do {
        PutLines(In, Sink, Line, PartSize);
    } while (!CheckedAtEnd(In));
}
