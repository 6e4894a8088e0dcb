// The table writer: the spectra of a run in one CSV, a column each. The
// first line names the columns; then a line per point, the x of the first
// spectrum and the y of each. A spectrum whose x differ from the first's, or
// whose lines are no x TAB y, is left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/linesink.h"
#include "core/textfiles.h"

// A sheet has 16,384 columns, the x takes one.
constexpr std::size_t MostTableSpectra = 16383;

class TTableWriter {
public:
    explicit TTableWriter(std::size_t MostSpectra = MostTableSpectra) : FMost(MostSpectra) {}
    // Raises Exception when Count spectra are more than a table holds.
    void CheckCount(std::size_t Count) const;
    // The sink for the lines of the next spectrum, its column named Name (a
    // file name without its extension, a block's title). Whatever went in
    // since the last Take is dropped.
    TLineSink& Begin(const std::string& Name);
    // Takes the spectrum whose lines went in since Begin, or leaves it out,
    // raising Exception with what differs from the first one taken. A line
    // that is no x TAB y raises it while it goes in.
    void Take();
    std::size_t Spectra() const { return FColumns.size(); }
    // The table into Out, open for writing, through the character rule: the
    // names UTF-8 with a byte-order mark and quoted where they must be, the
    // data lines as each spectrum's own CSV has its fields. A failed output
    // raises its EInOutError.
    void Write(TTextFile& Out, bool DecimalComma) const;

private:
    struct TColumn {
        std::string Name;
        std::string Y;  // each field followed by a TAB, which no field holds
    };
    // The lines as they go in: split at their TAB into x and y.
    class TSplitter final : public TLineSink {
    public:
        explicit TSplitter(TTableWriter& Table) : FTable(Table) {}
        bool Put(const char*& Data, std::size_t Count) override;
        bool PutLineEnd() override;
        bool LineByLine() const override { return false; }

    private:
        void Text(const char* P, const char* End);
        TTableWriter& FTable;
    };
    void TakeX();
    void WriteLines(TTextFile& Out, bool DecimalComma) const;

    const std::size_t FMost;
    std::vector<TColumn> FColumns;
    std::string FX;          // the first spectrum's x fields, each followed by a TAB
    std::size_t FPoints = 0;  // its point count
    // The spectrum going in.
    TSplitter FSplitter{*this};
    TColumn FNext;
    std::string FNextX;       // its x fields, while it may become the first
    std::string FLineX;       // the x of the line going in
    bool FInY = false;        // the line's TAB has gone in
    std::size_t FLines = 0;   // lines ended so far
    std::size_t FXAt = 0;     // where the first spectrum's x of the next line starts
    std::size_t FDiffPoint = 0;  // the first point whose x differs (from 1), 0 while none
    std::string FDiffX, FDiffFirstX;
};
