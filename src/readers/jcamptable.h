// A JCAMP-DX data table read point by point: (X++(Y..Y)), x evenly spaced
// from FIRSTX to LASTX, or (XY..XY), pairs. The file is checked by reading
// each table once, counting; its lines are then given by reading it again, so
// no value is kept beyond the point being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "readers/jcamplines.h"
#include "readers/jcampnumbers.h"

enum class TJcampTableKind { Evenly, Pairs };

// The largest FIRSTX and LASTX an evenly spaced table of Points may have: its
// x are weighted from both ends by whole counts, and larger ends would pass
// the largest double on the way (on x87 they would not, in its wider exponent).
double GridRoom(std::uint64_t Points);

struct TJcampTableForm {
    TJcampTableKind Kind = TJcampTableKind::Pairs;
    TDecimalMark Mark = TDecimalMark::Point;
    double XFactor = 1;
    double YFactor = 1;
    double FirstX = 0;  // Evenly: the real x of the first and the last point
    double LastX = 0;
    std::optional<std::uint64_t> Claimed;  // ##NPOINTS=, always there for Evenly
    std::string_view Data;                 // the table's lines, once checked
    std::size_t FirstLine = 1;             // the number of Data's first line
};

struct TJcampPoint {
    double X = 0;  // the real values, factors applied; X is 0 where XIsWhole
    double Y = 0;
    double YRead = 0;  // y as the file has it, before its factor
    bool XIsWhole = false;  // X is XWhole, a whole number of magnitude below 2^31
    std::int64_t XWhole = 0;
    std::string_view XText;  // the number as written where the value is printed so, else empty
    std::string_view YText;
};

class TJcampTable {
public:
    // Lines start after the table's record and run on to the next record or
    // the bytes' end; Room: the most points the table may give.
    TJcampTable(const TJcampTableForm& Form, TJcampLines Lines, std::uint64_t Room);

    // The next point; false at the table's end, or at a fault that Fault()
    // names with the line it is in (FaultLine()).
    bool Next(TJcampPoint& Point);
    TJcampFault Fault() const { return FFault; }
    std::size_t FaultLine() const { return FFaultLine; }
    std::uint64_t Points() const { return FPoints; }
    // The x of (X++(Y..Y)) are not wanted (the file's check): Next leaves them 0.
    void LeaveX() { FWantX = false; }
    // Past the last line read: at the next record.
    const TJcampLines& Lines() const { return FLines; }

private:
    enum class TLast { None, Value, Dif };

    bool NextEvenly(TJcampPoint& Point);
    bool NextPair(TJcampPoint& Point);
    bool Take(TJcampToken& Token);
    bool StartLine();
    bool EndOfLine();
    bool Value(const TJcampToken& Token, TJcampPoint& Point, bool& Given);
    bool Dif(const TJcampToken& Token, TJcampPoint& Point);
    bool Dup(const TJcampToken& Token);
    bool CheckX(std::uint64_t Point);
    bool Admit(std::uint64_t More);
    bool Give(TJcampPoint& Point);
    double GridX(std::uint64_t Point) const;
    bool Fail(TJcampFault Fault, std::size_t Line = 0);

    TJcampTableForm FForm;
    TJcampLines FLines;
    TJcampTokens FTokens;
    std::uint64_t FRoom;
    std::uint64_t FMostPoints;  // the room, or NPOINTS= where less: what Admit lets in
    double FMostX;  // the largest magnitudes a value may have before its factor
    double FMostY;
    double FLastIndex;  // (X++(Y..Y)): the number of the last point NPOINTS claims
    bool FWholeGrid = false;  // each x FirstX + i x FStep, whole numbers (FastPaths::WholeGrid)
    std::int64_t FFirstWhole = 0;
    std::int64_t FStep = 0;
    std::int64_t FNextWhole = 0;  // the whole grid's next x
    bool FYAsWritten;  // factor 1: y printed as written where it was
    bool FWantX = true;
    std::uint64_t FPoints = 0;
    TJcampFault FFault = TJcampFault::None;
    std::size_t FFaultLine = 0;
    // (X++(Y..Y)): where the line is, and the value the next token builds on.
    double FLineX = 0;
    double FLineXUnit = 0;
    bool FInLine = false;
    bool FFirstY = false;
    bool FAfterDup = false;
    bool FCheckDue = false;
    TLast FLast = TLast::None;
    double FValue = 0;
    double FDif = 0;
    std::string_view FValueText;
    std::uint64_t FRepeats = 0;
};
