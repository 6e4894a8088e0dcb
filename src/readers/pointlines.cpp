/*
 * Moves a reader's points to a sink through one buffer, filled afresh each round.
 */
#include "readers/pointlines.h"

#include <vector>

#include "core/textfiles.h"

namespace {

constexpr std::size_t LinesAtOnce = 4096;  // bytes of lines given out in one go

}  // namespace

void PutPointLines(TPointLines& Points, TLineSink& Sink) {
    const bool OneByOne = Sink.LineByLine();
    // PutLines ends a line that crosses byte 4096, so LineRoom more bytes hold its rest.
    std::vector<char> Lines(LinesAtOnce + Points.LineRoom);
    char* const Start = Lines.data();
    while (!Points.AtEnd()) {
        char* const End = OneByOne ? Points.PutLine(Start) : Points.PutLines(Start, Start + LinesAtOnce);
        const char* Data = Start;
        Sink.Put(Data, static_cast<std::size_t>(End - Start));
        if (OneByOne) Sink.PutLineEnd();
        CheckIo();
    }
}
