/*
 * Splits a line of a data table into number tokens and reads the numbers of header records. Next
 * passes the separators, then the first character decides between a plain decimal (ReadAffn) and a
 * compressed form (ReadAsdf); both move FAt past what they took. DIF and DUP tokens are only
 * recognised here, not applied to a previous value. A fault ends the line for good. Plain decimals
 * of the table and of the header get their value from the same AffnValue.
 */
#include "readers/jcampnumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "readers/jcamplines.h"

namespace {

// Counts stop at this value instead of wrapping round to a small one that would pass a later
// limit.
constexpr std::uint64_t Saturated = std::uint64_t{1} << 62;
// SQZ and DIF digits beyond these no longer fit a 64-bit whole number.
constexpr std::size_t MostAsdfDigits = 18;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsSign(char C) { return C == '+' || C == '-'; }

// The ASDF character's form and first digit, its sign included.
bool AsdfStart(char C, TJcampToken::TKind& Kind, int& Digit) {
    using TKind = TJcampToken::TKind;
    // A row covers consecutive characters with consecutive digits. 'C' is 2 past 'A', so 1 + 2
    // gives 3; 'k' is 1 past 'j', so -(1 + 1) gives -2.
    struct TRange {
        char From;
        char To;
        TKind Kind;
        int First;
        int Sign;
    };
    static constexpr TRange Ranges[] = {
        {'@', '@', TKind::Sqz, 0, 1},  {'A', 'I', TKind::Sqz, 1, 1},  {'a', 'i', TKind::Sqz, 1, -1},
        {'%', '%', TKind::Dif, 0, 1},  {'J', 'R', TKind::Dif, 1, 1},  {'j', 'r', TKind::Dif, 1, -1},
        {'S', 'Z', TKind::Dup, 1, 1},  {'s', 's', TKind::Dup, 9, 1},
    };
    for (const TRange& R : Ranges)
        if (C >= R.From && C <= R.To) {
            Kind = R.Kind;
            Digit = R.Sign * (R.First + (C - R.From));
            return true;
        }
    return false;
}

double PowerOfTen(int Exponent) {
    // The clamp bounds the loop. 400 is beyond a double's range either way: the power becomes
    // infinity, and its reciprocal 0.
    Exponent = std::clamp(Exponent, -400, 400);
    double Power = 1;
    for (int I = 0; I < (Exponent < 0 ? -Exponent : Exponent); ++I) Power *= 10;
    // Powers up to 1e22 are exact doubles, so one division at the end rounds once, where repeated
    // division by ten would round at each step.
    return Exponent < 0 ? 1 / Power : Power;
}

// Magnitude with Digit appended, at most Saturated.
std::uint64_t Appended(std::uint64_t Magnitude, char Digit) {
    // Tested before the multiplication, which therefore cannot wrap; a saturated magnitude stays
    // saturated.
    if (Magnitude >= Saturated / 10) return Saturated;
    return std::min(Magnitude * 10 + static_cast<unsigned>(Digit - '0'), Saturated);
}

std::size_t SkipDigits(std::string_view Text, std::size_t At) {
    while (At < Text.size() && IsDigit(Text[At])) ++At;
    return At;
}

}  // namespace

// Moves to the line's end and keeps the fault, so Next gives no further token. Returns false so
// that callers can fail and return in one step.
bool TJcampTokens::Fail(TJcampFault Fault) {
    FFault = Fault;
    FAt = FLine.size();
    return false;
}

// With the comma as mark, only one with a digit right after it belongs to a number: "1,5, 2,5" is
// 1.5 and 2.5, the middle comma being a separator.
bool TJcampTokens::AtDecimalComma(std::size_t At) const {
    return FMark == TDecimalMark::Comma && At + 1 < FLine.size() && FLine[At] == ',' && IsDigit(FLine[At + 1]);
}

// A comma between digits where the header left the mark open: read with the
// comma as the mark, the digits around it would make a number too, unless they
// hold a point or another comma, which no number holds beside a decimal comma
// ("1.5,10" and "1,2,3" read one way only).
bool TJcampTokens::AtAmbiguousComma() const {
    if (FMark != TDecimalMark::Unknown || FAt == 0 || FAt + 1 >= FLine.size() || !IsDigit(FLine[FAt - 1]) ||
        !IsDigit(FLine[FAt + 1]))
        return false;
    // No number is longer: a look this far keeps a line of commas linear.
    auto InNumber = [](char C) { return IsDigit(C) || C == '.' || C == ','; };
    std::size_t From = FAt;
    while (From > 0 && FAt - From < MostNumberChars && InNumber(FLine[From - 1])) --From;
    std::size_t To = FAt + 1;
    while (To < FLine.size() && To - FAt < MostNumberChars && InNumber(FLine[To])) ++To;
    const std::string_view Run = FLine.substr(From, To - From);
    return Run.find('.') == std::string_view::npos && Run.find(',') == Run.rfind(',');
}

// False at the line's end as well as on a fault; FFault tells the two apart.
bool TJcampTokens::SkipSeparators() {
    for (; FAt < FLine.size(); ++FAt) {
        const char C = FLine[FAt];
        // Must come before the comma is passed as a separator: with the mark unknown, "1,5" may be
        // 1.5 or the two values 1 and 5.
        if (C == ',' && AtAmbiguousComma()) return Fail(TJcampFault::Ambiguous);
        if (C != ' ' && C != '\t' && C != ',' && C != ';') return true;
    }
    return false;
}

bool TJcampTokens::Next(TJcampToken& Token) {
    if (FFault != TJcampFault::None || !SkipSeparators()) return false;
    const char C = FLine[FAt];
    if (IsDigit(C) || IsSign(C) || C == '.') return ReadAffn(Token);
    return ReadAsdf(Token);
}

// A sign, digits with one decimal mark among or after them, and an exponent
// only where 'E' is followed by a sign: "1E5" is 1, then the SQZ value 55.
bool TJcampTokens::ReadAffn(TJcampToken& Token) {
    const std::size_t Start = FAt;
    if (IsSign(FLine[FAt])) ++FAt;
    std::size_t Digits = SkipDigits(FLine, FAt) - FAt;
    FAt += Digits;
    if (FAt < FLine.size() && (FLine[FAt] == '.' || AtDecimalComma(FAt))) {
        const std::size_t After = SkipDigits(FLine, FAt + 1);
        // Counts digits on both sides without the mark, so "5." and ".5" are numbers while a lone
        // "." or sign is refused below.
        Digits += After - FAt - 1;
        FAt = After;
    }
    if (Digits == 0) return Fail(TJcampFault::Unreadable);
    if (FAt + 2 < FLine.size() && (FLine[FAt] == 'E' || FLine[FAt] == 'e') && IsSign(FLine[FAt + 1]) &&
        IsDigit(FLine[FAt + 2]))
        FAt = SkipDigits(FLine, FAt + 2);
    // Keeps the text within the room that AffnValue, and whoever copies Token.Text, reckons with.
    if (FAt - Start > MostNumberChars) return Fail(TJcampFault::Unreadable);
    // A second mark, as in "1.2.3", is damage; without this test ".3" would come out as a value of
    // its own.
    if (FAt < FLine.size() && (FLine[FAt] == '.' || AtDecimalComma(FAt))) return Fail(TJcampFault::Unreadable);
    Token.Kind = TJcampToken::TKind::Affn;
    Token.Text = FLine.substr(Start, FAt - Start);
    const TJcampFault Fault = AffnValue(Token.Text, Token.Value);
    return Fault == TJcampFault::None || Fail(Fault);
}

bool TJcampTokens::ReadAsdf(TJcampToken& Token) {
    int Digit = 0;
    if (!AsdfStart(FLine[FAt], Token.Kind, Digit)) return Fail(TJcampFault::Unreadable);
    const std::size_t Start = FAt++;
    const std::size_t End = SkipDigits(FLine, FAt);
    const bool Dup = Token.Kind == TJcampToken::TKind::Dup;
    // The leading character counts as a digit here. A DUP may be longer, since its count merely
    // saturates.
    if (!Dup && End - Start > MostAsdfDigits) return Fail(TJcampFault::Unreadable);
    // Digits are gathered without the sign, which is applied at the end: "a23" goes 1, 12, 123 and
    // gives -123.
    std::uint64_t Magnitude = static_cast<std::uint64_t>(Digit < 0 ? -Digit : Digit);
    for (; FAt < End; ++FAt) Magnitude = Appended(Magnitude, FLine[FAt]);
    // ASDF values are whole: a decimal mark after one is damage, not a new number.
    if (FAt < FLine.size() && (FLine[FAt] == '.' || AtDecimalComma(FAt))) return Fail(TJcampFault::Unreadable);
    Token.Text = FLine.substr(Start, FAt - Start);
    Token.Count = Magnitude;
    Token.Value = (Digit < 0 ? -1.0 : 1.0) * static_cast<double>(Magnitude);
    return true;
}

TJcampFault AffnValue(std::string_view Text, double& Value) {
    char Plain[MostNumberChars];
    // std::from_chars takes neither a leading '+' nor a decimal comma, so both are changed in a
    // copy.
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    if (Text.size() > sizeof Plain) return TJcampFault::Unreadable;
    std::replace_copy(Text.begin(), Text.end(), Plain, ',', '.');
    const char* End = Plain + Text.size();
    const std::from_chars_result Result = std::from_chars(Plain, End, Value);
    if (Result.ptr != End) return TJcampFault::Unreadable;
    if (Result.ec == std::errc::result_out_of_range) {
        // Below the smallest double: zero; above the largest: no finite number.
        const bool Small = Text.find("E-") != std::string_view::npos || Text.find("e-") != std::string_view::npos;
        // std::from_chars leaves Value untouched when out of range, so it is set here.
        Value = Small ? 0 : std::numeric_limits<double>::infinity();
        if (!Small) return TJcampFault::NotFinite;
    } else if (Result.ec != std::errc()) {
        return TJcampFault::Unreadable;
    }
    return TJcampFault::None;
}

double LastDigitUnit(std::string_view Text) {
    const std::size_t Mark = Text.find_first_of(".,");
    const std::size_t Exponent = Text.find_first_of("Ee");
    int Place = 0;
    if (Mark != std::string_view::npos) Place = -static_cast<int>(SkipDigits(Text, Mark + 1) - Mark - 1);
    if (Exponent != std::string_view::npos) {
        int Power = 0;
        // The '+' is stepped over for std::from_chars, a '-' is kept: "1.5E-3" has place -1, then
        // -4, so its unit is 1e-4.
        const std::string_view Digits = Text.substr(Exponent + (Text[Exponent + 1] == '+' ? 2 : 1));
        std::from_chars(Digits.data(), Digits.data() + Digits.size(), Power);
        Place += std::clamp(Power, -400, 400);
    }
    return PowerOfTen(Place);
}

// Text must be one number and nothing else. Unlike in a table, an exponent needs no sign: "1E5" is
// 100000. The mark found is reported along with the value.
std::optional<THeaderNumber> HeaderNumber(std::string_view Text) {
    Text = Trimmed(Text);
    std::size_t At = !Text.empty() && IsSign(Text[0]) ? 1 : 0;
    std::size_t Digits = SkipDigits(Text, At) - At;
    At += Digits;
    THeaderNumber Number;
    if (At < Text.size() && (Text[At] == '.' || Text[At] == ',')) {
        Number.Mark = Text[At] == '.' ? TDecimalMark::Point : TDecimalMark::Comma;
        const std::size_t After = SkipDigits(Text, At + 1);
        Digits += After - At - 1;
        At = After;
    }
    if (Digits == 0) return std::nullopt;
    if (At + 1 < Text.size() && (Text[At] == 'E' || Text[At] == 'e')) {
        const std::size_t Power = At + 1 + (IsSign(Text[At + 1]) ? 1 : 0);
        const std::size_t End = SkipDigits(Text, Power);
        if (End == Power) return std::nullopt;
        At = End;
    }
    // Only unreadable text is refused here; a number too large for a double is returned as
    // infinity, for the caller to judge.
    if (At != Text.size() || AffnValue(Text, Number.Value) == TJcampFault::Unreadable) return std::nullopt;
    return Number;
}

// Digits only: a sign, a point or empty text gives no count. A huge count comes back as Saturated,
// still large enough to fail a limit.
std::optional<std::uint64_t> HeaderCount(std::string_view Text) {
    Text = Trimmed(Text);
    if (Text.empty() || SkipDigits(Text, 0) != Text.size()) return std::nullopt;
    std::uint64_t Count = 0;
    for (char C : Text) Count = Appended(Count, C);
    return Count;
}
