#include "readers/jcamptable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fastpaths.h"

using TKind = TJcampToken::TKind;

namespace {

// The largest magnitude a value times Factor may have: the product must stay
// away from the largest double, as x87 holds it in its wider exponent, where
// it stays finite, so it is caught before it is made, alike on every build.
double MostScaled(double Factor) {
    if (Factor == 1) return std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::max() / 2 / std::fabs(Factor);
}

// Value times Factor, or false where its magnitude passes Most (MostScaled).
bool Scaled(double Value, double Factor, double Most, double& Product) {
    if (std::fabs(Value) > Most) return false;
    Product = Value * Factor;
    return true;
}

}  // namespace

double GridRoom(std::uint64_t Points) {
    return std::numeric_limits<double>::max() / 4 / std::max(1.0, static_cast<double>(Points) - 1);
}

TJcampTable::TJcampTable(const TJcampTableForm& Form, TJcampLines Lines, std::uint64_t Room)
    : FForm(Form), FLines(Lines), FRoom(Room), FMostPoints(Form.Claimed ? std::min(Room, *Form.Claimed) : Room),
      FMostX(MostScaled(Form.XFactor)), FMostY(MostScaled(Form.YFactor)),
      FLastIndex(Form.Claimed ? static_cast<double>(*Form.Claimed) - 1 : 0), FYAsWritten(Form.YFactor == 1) {
    if (Form.Kind == TJcampTableKind::Evenly && FastPaths::WholeGrid(Form.FirstX, Form.LastX, FLastIndex, FStep)) {
        FWholeGrid = true;
        FFirstWhole = FNextWhole = static_cast<std::int64_t>(Form.FirstX);
    }
}

bool TJcampTable::Fail(TJcampFault Fault, std::size_t Line) {
    FFault = Fault;
    FFaultLine = Line != 0 ? Line : FLines.Number();
    return false;
}

bool TJcampTable::Next(TJcampPoint& Point) {
    if (FFault != TJcampFault::None) return false;
    return FForm.Kind == TJcampTableKind::Evenly ? NextEvenly(Point) : NextPair(Point);
}

bool TJcampTable::NextPair(TJcampPoint& Point) {
    TJcampToken X;
    TJcampToken Y;
    if (!Take(X)) return false;
    const std::size_t XLine = FLines.Number();
    if (!Take(Y)) return FFault == TJcampFault::None && Fail(TJcampFault::LoneX, XLine);
    if (X.Kind != TKind::Affn || Y.Kind != TKind::Affn) return Fail(TJcampFault::Unreadable);
    if (!Admit(1)) return false;
    if (!Scaled(X.Value, FForm.XFactor, FMostX, Point.X) || !Scaled(Y.Value, FForm.YFactor, FMostY, Point.Y))
        return Fail(TJcampFault::NotFinite);
    Point.YRead = Y.Value;
    Point.XText = FForm.XFactor == 1 ? X.Text : std::string_view();
    Point.YText = FForm.YFactor == 1 ? Y.Text : std::string_view();
    ++FPoints;
    return true;
}

// The next token of the table, across its lines.
bool TJcampTable::Take(TJcampToken& Token) {
    for (;;) {
        if (FInLine && FTokens.Next(Token)) return true;
        if (FTokens.Fault() != TJcampFault::None) return Fail(FTokens.Fault());
        if (FLines.AtEnd() || FLines.AtRecord()) return false;
        FTokens = TJcampTokens(WithoutComment(FLines.Next()), FForm.Mark);
        FInLine = true;
    }
}

bool TJcampTable::NextEvenly(TJcampPoint& Point) {
    for (;;) {
        if (FRepeats > 0) {
            --FRepeats;
            if (FLast == TLast::Dif) FValue += FDif;
            return Give(Point);
        }
        if (!FInLine && !StartLine()) return false;
        TJcampToken Token;
        if (!FTokens.Next(Token)) {
            if (!EndOfLine()) return false;
            continue;
        }
        bool Given = false;
        if (Token.Kind == TKind::Dif) return Dif(Token, Point);
        if (Token.Kind == TKind::Dup) {
            if (!Dup(Token)) return false;
        } else if (!Value(Token, Point, Given) || Given) {
            return Given;
        }
    }
}

// The next data line that holds a number: its X, in plain digits.
bool TJcampTable::StartLine() {
    for (;;) {
        if (FLines.AtEnd() || FLines.AtRecord()) return false;
        FTokens = TJcampTokens(WithoutComment(FLines.Next()), FForm.Mark);
        TJcampToken X;
        if (FTokens.Next(X)) {
            if (X.Kind != TKind::Affn) return Fail(TJcampFault::Unreadable);
            if (!Scaled(X.Value, FForm.XFactor, FMostX, FLineX)) return Fail(TJcampFault::NotFinite);
            FLineXUnit = LastDigitUnit(X.Text) * std::fabs(FForm.XFactor);
            FInLine = FFirstY = true;
            FAfterDup = false;
            return true;
        }
        if (FTokens.Fault() != TJcampFault::None) return Fail(FTokens.Fault());
    }
}

// A line whose last value came from a difference is checked by the next
// line's first value, which repeats it; a line of its X alone changes nothing.
bool TJcampTable::EndOfLine() {
    if (FTokens.Fault() != TJcampFault::None) return Fail(FTokens.Fault());
    if (!FFirstY) FCheckDue = FLast == TLast::Dif;
    FInLine = false;
    return true;
}

// An AFFN or SQZ value: a new point, or the check of the line before.
bool TJcampTable::Value(const TJcampToken& Token, TJcampPoint& Point, bool& Given) {
    const bool Check = FFirstY && FCheckDue;
    if (FFirstY && !CheckX(Check ? FPoints - 1 : FPoints)) return false;
    FFirstY = false;
    FAfterDup = false;
    if (Check && Token.Value != FValue) return Fail(TJcampFault::YCheck);
    FValue = Token.Value;
    FValueText = Token.Kind == TKind::Affn ? Token.Text : std::string_view();
    FLast = TLast::Value;
    if (Check) return true;
    Given = true;
    return Give(Point);
}

bool TJcampTable::Dif(const TJcampToken& Token, TJcampPoint& Point) {
    if (FLast == TLast::None) return Fail(TJcampFault::Unreadable);
    if (FFirstY && FCheckDue) return Fail(TJcampFault::YCheck);
    if (FFirstY && !CheckX(FPoints)) return false;
    FFirstY = false;
    FAfterDup = false;
    FDif = Token.Value;
    FValue += FDif;
    FValueText = std::string_view();
    FLast = TLast::Dif;
    return Give(Point);
}

// The count takes in the value it repeats; repeated, a difference is added
// again each time. Checked against the room before a single repeat is made.
bool TJcampTable::Dup(const TJcampToken& Token) {
    if (FFirstY || FAfterDup || FLast == TLast::None) return Fail(TJcampFault::Unreadable);
    FAfterDup = true;
    if (!Admit(Token.Count - 1)) return false;
    FRepeats = Token.Count - 1;
    return true;
}

// A line's X names the x of its first value; a missing value or one too
// many puts it a whole step from there. Half a step tells the two apart; a
// writer that rounds X to fewer digits than the step needs is off by up to
// half its last digit on top, but never by 0.9 of a step, or an X one point
// off would pass.
bool TJcampTable::CheckX(std::uint64_t Point) {
    const double Last = FLastIndex;
    const double Step = std::fabs(Last > 0 ? (FForm.LastX - FForm.FirstX) / Last : 0);
    const double Expected = GridX(Point);
    const double Room = Step > 0 ? std::min(0.5 * Step + 0.5 * FLineXUnit, 0.9 * Step)
                                 : 0.5 * FLineXUnit + 1e-9 * std::fabs(Expected);
    return std::fabs(FLineX - Expected) <= Room || Fail(TJcampFault::XCheck);
}

// Weighted from both ends rather than FIRSTX + i x step: both ends come out
// as the file gives them, and an x near a LASTX of 0 keeps its digits, which
// the sum loses to FIRSTX's rounding (0.341380770512842 for 0.341380770512785).
// The walk keeps the ends small enough for the weights (GridRoom).
double TJcampTable::GridX(std::uint64_t Point) const {
    if (FWholeGrid) return static_cast<double>(FFirstWhole + static_cast<std::int64_t>(Point) * FStep);
    const double Last = FLastIndex;
    if (Last <= 0) return FForm.FirstX;
    const double At = static_cast<double>(Point);
    return (FForm.FirstX * (Last - At) + FForm.LastX * At) / Last;
}

// The counts stay far below 2^64: More is at most 2^62, the points so far at
// most the room.
bool TJcampTable::Admit(std::uint64_t More) {
    if (FPoints + More <= FMostPoints) return true;
    return Fail(FPoints + More > FRoom ? TJcampFault::TooMany : TJcampFault::PointCount);
}

bool TJcampTable::Give(TJcampPoint& Point) {
    if (!Admit(1)) return false;
    if (!Scaled(FValue, FForm.YFactor, FMostY, Point.Y)) return Fail(TJcampFault::NotFinite);
    Point.YRead = FValue;
    Point.XIsWhole = FWantX && FWholeGrid;
    Point.XWhole = FNextWhole;
    FNextWhole += FStep;
    Point.X = FWantX && !FWholeGrid ? GridX(FPoints) : 0;
    Point.XText = std::string_view();
    Point.YText = FYAsWritten ? FValueText : std::string_view();
    ++FPoints;
    return true;
}
