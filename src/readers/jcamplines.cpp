/*
 * Walks a text line by line as views into the caller's bytes, and takes a record line apart into
 * its label and its value. Only labels and upper-cased text are copied, so those bytes must
 * outlive the lines and values handed out. RecordOf counts on a line that IsRecordLine has
 * accepted.
 */
#include "readers/jcamplines.h"

namespace {

// Longer labels are no label this reader knows; cut, they still match none.
constexpr std::size_t MostLabelChars = 40;

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

bool LeftOutOfLabels(char C) { return IsBlank(C) || C == '-' || C == '/' || C == '_'; }

char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

}  // namespace

// find_first_of would call memchr for every byte.
std::size_t TJcampLines::LineEnd() const {
    for (std::size_t At = 0; At < FRest.size(); ++At)
        if (FRest[At] == '\r' || FRest[At] == '\n') return At;
    return std::string_view::npos;
}

// Blanks never end a line: the look stays within the next one.
bool TJcampLines::AtRecord() const { return IsRecordLine(FRest); }

std::string_view TJcampLines::Next() {
    const std::size_t End = LineEnd();
    ++FNumber;
    if (End == std::string_view::npos) {
        const std::string_view Line = FRest;
        // Shortened, not replaced by an empty view: data() then points at the bytes' end, as
        // Position promises.
        FRest.remove_prefix(FRest.size());
        return Line;
    }
    const std::string_view Line = FRest.substr(0, End);
    // CR LF counts as one line end; "a\r\r\nb" gives "a", an empty line and "b".
    const bool CrLf = FRest[End] == '\r' && End + 1 < FRest.size() && FRest[End + 1] == '\n';
    FRest.remove_prefix(End + (CrLf ? 2 : 1));
    return Line;
}

std::string_view WithoutComment(std::string_view Line) { return Line.substr(0, Line.find("$$")); }

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
    return Text;
}

std::string UpperCased(std::string_view Text) {
    std::string Upper(Text);
    // The local string hides the function of the same name, hence the "::".
    for (char& C : Upper) C = ::Upper(C);
    return Upper;
}

bool IsRecordLine(std::string_view Line) {
    std::size_t At = 0;
    while (At < Line.size() && IsBlank(Line[At])) ++At;
    return Line.substr(At, 2) == "##";
}

TJcampRecord RecordOf(std::string_view Line) {
    // The comment goes first, so that a '=' inside it is not taken for the record's own.
    Line = WithoutComment(Line);
    Line.remove_prefix(Line.find("##") + 2);
    const std::size_t Equals = Line.find('=');
    TJcampRecord Record;
    for (char C : Line.substr(0, Equals)) {
        if (LeftOutOfLabels(C)) continue;
        // Tested before the append, so a cut label holds 41 characters and cannot equal one within
        // the limit.
        if (Record.Label.size() > MostLabelChars) break;
        Record.Label += Upper(C);
    }
    if (Equals != std::string_view::npos) Record.Value = Line.substr(Equals + 1);
    return Record;
}
