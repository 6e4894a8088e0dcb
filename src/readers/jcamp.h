// JCAMP-DX files, the public exchange format for spectra: a file of one 1-D
// spectrum, or a LINK of blocks each its own. Checked whole before anything is
// written, then given out as the lines "x TAB y" that the CSV takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/jcampnumbers.h"
#include "readers/jcamptable.h"
#include "readers/pointlines.h"

// The most points a file gives, all its spectra together; a file that claims
// more is refused before any work (JcampTooManyPointsMessage names the number).
inline constexpr std::size_t MostJcampPoints = 10'000'000;
// The most blocks a LINK holds: each keeps its title (JcampTooManyBlocksMessage).
inline constexpr std::size_t MostJcampBlocks = 1'000;
// A longer title is cut: it names a spectrum, and is kept for each.
inline constexpr std::size_t MostJcampTitleChars = 1'000;

// Whether Bytes looks like a JCAMP-DX file: after blanks and blank lines it
// begins with a ##TITLE= record, its label in any spelling.
bool IsJcampFile(std::string_view Bytes);

// One spectrum's points as lines "x\ty", given out some at a time.
class TJcampSpectrum final : public TPointLines {
public:
    // Form: a table the file's check has read whole, giving Points points.
    TJcampSpectrum(std::string Title, const TJcampTableForm& Form, std::uint64_t Points);

    // The block's ##TITLE= value, trimmed.
    const std::string& Title() const { return FTitle; }
    bool AtEnd() const override { return FNext == FPoints; }
    // Room enough for any line with its CR LF.
    static constexpr std::size_t LineRoom = 2 * MostNumberChars + 3;
    // The next point's line at To, without a line end; its end.
    char* PutLine(char* To) override;
    // The next lines, each ended by CR LF, from To on until one ends at Until
    // or later, or the points are out: so at most LineRoom past Until. Their end.
    char* PutLines(char* To, const char* Until) override;

private:
    char* PutPoint(char* To);

    std::string FTitle;
    TJcampTable FTable;
    std::uint64_t FPoints;
    std::uint64_t FNext = 0;
    int FYPlaces;  // YFACTOR as 10^-k: k, else -1 (FastPaths::DecimalPlaces)
};

// The whole file, checked before anything is written: a file that is refused
// raises Exception (core/exceptions.h) with its message. Bytes must outlive
// the object.
class TJcampFile {
public:
    explicit TJcampFile(const std::string& Bytes);

    // A ##BLOCKS= container of several spectra.
    bool IsLink() const { return FLink; }
    // Its 1-D spectra, in file order; 1 when it is no LINK.
    std::size_t Spectra() const { return FSpectra.size(); }
    // I below Spectra(); the lines of each are given out once.
    TJcampSpectrum& Spectrum(std::size_t I) { return FSpectra[I]; }
    // The blocks of a LINK that are no 1-D spectrum (peak assignments, a
    // structure, ...): each one's title and the German reason.
    const std::vector<std::pair<std::string, std::string>>& LeftOut() const { return FLeftOut; }

private:
    friend class TJcampWalk;

    bool FLink = false;
    std::vector<TJcampSpectrum> FSpectra;
    std::vector<std::pair<std::string, std::string>> FLeftOut;
};
