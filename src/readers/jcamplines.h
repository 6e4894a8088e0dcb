// The lines of a JCAMP-DX file and the records they start. A line ends at
// CR LF, at LF or at a lone CR, whichever the file has; nothing here reads
// past the bytes it was given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TJcampLines {
public:
    TJcampLines() = default;
    // FirstNumber: the number of Text's first line in its file.
    explicit TJcampLines(std::string_view Text, std::size_t FirstNumber = 1)
        : FRest(Text), FNumber(FirstNumber - 1) {}

    bool AtEnd() const { return FRest.empty(); }
    // The next line without its end; the cursor passes it.
    std::string_view Next();
    // The next line, left for Next.
    std::string_view Peek() const { return FRest.substr(0, LineEnd()); }
    // Whether the next line starts a record (IsRecordLine).
    bool AtRecord() const;
    // The number of the line Next gave last.
    std::size_t Number() const { return FNumber; }
    // Where the next line begins (the bytes' end when none is left).
    const char* Position() const { return FRest.data(); }

private:
    std::size_t LineEnd() const;

    std::string_view FRest;
    std::size_t FNumber = 0;
};

// Line without its comment ("$$" to the line's end).
std::string_view WithoutComment(std::string_view Line);
// Text without blanks and tabs at either end.
std::string_view Trimmed(std::string_view Text);
// Text with ASCII letters upper-cased; no locale has a say.
std::string UpperCased(std::string_view Text);

// Whether Line starts a record: "##" after blanks.
bool IsRecordLine(std::string_view Line);

struct TJcampRecord {
    std::string Label;       // as labels are compared: no blanks, '-', '/', '_'; upper case
    std::string_view Value;  // the rest of the line after '=', without its comment
};
// The record Line starts (IsRecordLine).
TJcampRecord RecordOf(std::string_view Line);
