// A reader that holds a spectrum's points in memory (a block file's) gives
// them out as lines here, so that every writer takes them the one way.
#pragma once

#include <cstddef>

#include "core/linesink.h"

class TPointLines {
public:
    explicit TPointLines(std::size_t Room) : LineRoom(Room) {}
    virtual ~TPointLines() = default;
    virtual bool AtEnd() const = 0;
    // The next point's line at To, x TAB y, without a line end. Its end.
    virtual char* PutLine(char* To) = 0;
    // The next lines, each ended by CR LF, from To on until one ends at Until
    // or later, or the points are out: so at most LineRoom past Until. Their end.
    virtual char* PutLines(char* To, const char* Until) = 0;
    // Room enough for any line with its line end.
    const std::size_t LineRoom;
};

// The lines go into Sink some kilobytes at a time, line ends and all, as one
// by one they would: the same bytes and write-outs, and after a failed one the
// same part written. A sink that takes lines one by one gets them so. A failed
// output raises its EInOutError.
void PutPointLines(TPointLines& Points, TLineSink& Sink);
