// Where a spectrum's lines go: every reader gives them to a sink, every writer
// takes them as one. The lines are those a text export holds after its
// header (x TAB y), before the character rule.
#pragma once

#include <cstddef>

class TLineSink {
public:
    virtual ~TLineSink() = default;
    // Count bytes from Data on: whole lines, each ended by CR LF, or a part of one line's text whose
    // end comes in a later call. False when the output failed (its I/O code pending); Data then stands
    // past the bytes that went in.
    virtual bool Put(const char*& Data, std::size_t Count) = 0;
    virtual bool PutLineEnd() = 0;      // the end of the line whose text came before
    virtual bool LineByLine() const = 0; // each line in calls of its own (an output written out at
                                         // each line end: a console, NUL)
};
// A line's text never holds CR LF: in CR mode it has no CR, in LF mode no LF;
// so a sink may split a Put at CR LF.
