// The instrument software's own binary format, the block file ("PEPE", also
// named "*.sp"), holding one spectrum: read and checked whole before anything
// is written, then given out as the lines its text export holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/spanreader.h"
#include "readers/pointlines.h"

// Whether a file that begins with Start is a block file.
bool IsBlockFile(const std::string& Start);

class TBlockSpectrum final : public TPointLines {
public:
    // Checks the whole file: one that holds no single spectrum, a damaged or
    // cut one and one with a value that is no finite number raise Exception
    // with a message of their own. Bytes must outlive the object.
    explicit TBlockSpectrum(const std::string& Bytes);

    bool AtEnd() const override { return FNext == FPoints; }
    // Room enough for any line with its line end.
    static constexpr std::size_t LineRoom = 2 * 330;
    // The next point's line as the text export prints it at To: x TAB y, each
    // with six decimals, correctly rounded, whatever the locale. Its end.
    char* PutLine(char* To) override;
    // The next lines, each ended by CR LF, from To on until one ends at Until
    // or later, or the points are out: so at most LineRoom past Until. Their end.
    char* PutLines(char* To, const char* Until) override;

private:
    // The file stores the first x and the step, and its export prints this.
    double X(std::size_t Point) const { return FFirst + static_cast<double>(Point) * FInterval; }
    // Point below FPoints, the count the values' size was checked against.
    double Y(std::size_t Point) const { return TSpanReader::F64At(FValues + Point * sizeof(double)); }
    char* PutPoint(char* To, std::size_t Point) const;

    double FFirst = 0;
    double FInterval = 0;
    std::size_t FPoints = 0;
    std::size_t FNext = 0;
    const char* FValues = nullptr;  // FPoints doubles, as the file's cursor handed them out
    // Where every x is a whole number, it is counted in whole numbers.
    bool FWholeX = false;
    std::int64_t FFirstWhole = 0;
    std::int64_t FStepWhole = 0;
};
