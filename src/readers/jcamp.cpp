#include "readers/jcamp.h"

#include <algorithm>
#include <charconv>

#include "core/doubleprecision.h"
#include "core/fastpaths.h"

namespace {

// The longest double in 15 significant digits: "-1.23456789012345e-308".
constexpr std::size_t ComputedRoom = 22;
static_assert(ComputedRoom <= MostNumberChars);

// How values are printed. A plain decimal of the file (AFFN, PAC) with
// factor 1 keeps the characters it was written with, a decimal comma as the
// point and a leading '+' dropped: 0.1234 stays 0.1234 (17 digits would give
// 0.12339999999999999) and 1.50 stays 1.50, as the instrument wrote them.
// Every other value is computed, and printed with 15 significant digits:
// 12345 x 0.001 gives 12.345 (its shortest form is 12.345000000000001), each
// reads back within 1e-12 of the exact value, and Excel, LibreOffice and
// Dataplot read the exponent form (1e-07) as well.
char* PutValue(char* To, double Value, std::string_view Text) {
    if (!Text.empty()) {
        if (Text.front() == '+') Text.remove_prefix(1);
        return std::replace_copy(Text.begin(), Text.end(), To, ',', '.');
    }
    // A zero with a sign, from a factor below 0, is a zero all the same.
    if (Value == 0) Value = 0;
    if (char* End = FastPaths::GeneralFifteenAtOnce(To, Value)) return End;
    return std::to_chars(To, To + ComputedRoom, Value, std::chars_format::general, 15).ptr;
}

bool IsBlankByte(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

}  // namespace

bool IsJcampFile(std::string_view Bytes) {
    std::size_t At = 0;
    while (At < Bytes.size() && IsBlankByte(Bytes[At])) ++At;
    const std::string_view Line = TJcampLines(Bytes.substr(At)).Peek();
    return Line.substr(0, 2) == "##" && WithoutComment(Line).find('=') != std::string_view::npos &&
           RecordOf(Line).Label == "TITLE";
}

TJcampSpectrum::TJcampSpectrum(std::string Title, const TJcampTableForm& Form, std::uint64_t Points)
    : TPointLines(LineRoom), FTitle(std::move(Title)), FTable(Form, TJcampLines(Form.Data, Form.FirstLine), Points), FPoints(Points),
      FYPlaces(FastPaths::DecimalPlaces(Form.YFactor)) {}

// The table gives no fault here: the file's check read the same bytes so.
char* TJcampSpectrum::PutPoint(char* To) {
    TJcampPoint Point;
    FTable.Next(Point);
    ++FNext;
    To = Point.XIsWhole ? FastPaths::WholeAtOnce(To, Point.XWhole) : PutValue(To, Point.X, Point.XText);
    *To++ = '\t';
    if (Point.YText.empty() && FYPlaces >= 0)
        if (char* End = FastPaths::ShiftedWholeAtOnce(To, Point.YRead, FYPlaces)) return End;
    return PutValue(To, Point.Y, Point.YText);
}

char* TJcampSpectrum::PutLine(char* To) {
    TDoublePrecision Precision;
    return PutPoint(To);
}

char* TJcampSpectrum::PutLines(char* To, const char* Until) {
    TDoublePrecision Precision;
    while (!AtEnd()) {
        To = PutPoint(To);
        *To++ = '\r';
        *To++ = '\n';
        if (To >= Until) break;
    }
    return To;
}
