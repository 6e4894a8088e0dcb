// The numbers of a JCAMP-DX file: those of the header records, and the
// tokens of its data lines in every form (AFFN, PAC, and the ASDF forms
// SQZ, DIF and DUP, mixed as a line pleases).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The decimal mark of a block, as its header records show it. Unknown: they
// hold whole numbers only; the block is read with the point, and a comma
// between two digits, which the two readings would read apart, is refused
// unless a point or a second comma beside it rules it out as the mark.
enum class TDecimalMark { Point, Comma, Unknown };

// What stops a data table, each with a message of its own.
enum class TJcampFault { None, Unreadable, Ambiguous, NotFinite, YCheck, XCheck, LoneX, PointCount, TooMany };

// A number token longer than this is refused: it bounds the line a value
// printed as written makes.
inline constexpr std::size_t MostNumberChars = 64;

struct TJcampToken {
    enum class TKind { Affn, Sqz, Dif, Dup };
    TKind Kind = TKind::Affn;
    std::string_view Text;    // as written
    double Value = 0;         // Affn, Sqz: the value; Dif: the difference
    std::uint64_t Count = 0;  // Dup: the count, the value it repeats included
};

// The tokens of one data line (without its comment).
class TJcampTokens {
public:
    TJcampTokens() = default;
    TJcampTokens(std::string_view Line, TDecimalMark Mark) : FLine(Line), FMark(Mark) {}
    // The next token; false at the line's end, or at a fault that Fault() names.
    bool Next(TJcampToken& Token);
    TJcampFault Fault() const { return FFault; }

private:
    bool SkipSeparators();
    bool ReadAffn(TJcampToken& Token);
    bool ReadAsdf(TJcampToken& Token);
    bool AtDecimalComma(std::size_t At) const;
    bool AtAmbiguousComma() const;
    bool Fail(TJcampFault Fault);

    std::string_view FLine;
    std::size_t FAt = 0;
    TDecimalMark FMark = TDecimalMark::Point;
    TJcampFault FFault = TJcampFault::None;
};

// The value of a number written as a plain decimal (an AFFN token, or a
// header record's), a decimal comma taken as the point.
TJcampFault AffnValue(std::string_view Text, double& Value);

// The place of the last digit an AFFN token was written with: 0.01 for
// "12.34", 1 for "1234", 100 for "1.5E+3".
double LastDigitUnit(std::string_view Text);

// A header record's one number ("##FIRSTX= 176,36") and the mark it was
// written with (Unknown for a whole number); none when it is no number.
struct THeaderNumber {
    double Value = 0;
    TDecimalMark Mark = TDecimalMark::Unknown;
};
std::optional<THeaderNumber> HeaderNumber(std::string_view Text);
// A header record's count ("##NPOINTS=", "##BLOCKS="): digits only; a count
// beyond 2^62 comes out as 2^62, more than anything counted.
std::optional<std::uint64_t> HeaderCount(std::string_view Text);
