// What the JCAMP-DX tests share: a spectrum's lines as PutLine gives them,
// the message a file is refused with, and the two shapes of file most cases
// take, with their line numbers fixed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exceptions.h"
#include "readers/jcamp.h"
#include "support/jcampwriter.h"

inline std::vector<std::string> LinesOf(TJcampSpectrum& Spectrum) {
    std::vector<std::string> Lines;
    char Line[TJcampSpectrum::LineRoom];
    while (!Spectrum.AtEnd()) Lines.emplace_back(Line, Spectrum.PutLine(Line));
    return Lines;
}

// The lines of a file that holds one spectrum.
inline std::vector<std::string> LinesOfFile(const std::string& Bytes) {
    TJcampFile File(Bytes);
    EXPECT_FALSE(File.IsLink());
    EXPECT_TRUE(File.LeftOut().empty());
    if (File.Spectra() != 1) {
        ADD_FAILURE() << File.Spectra() << " spectra";
        return {};
    }
    return LinesOf(File.Spectrum(0));
}

// The message Bytes are refused with, or "read".
inline std::string RefusalOf(const std::string& Bytes) {
    try {
        TJcampFile File(Bytes);
    } catch (const Exception& E) {
        EXPECT_STREQ(E.ClassName(), "Exception");
        return E.Message();
    }
    return "read";
}

// (X++(Y..Y)): lines 1 to 5 are ##TITLE=, ##JCAMP-DX=, ##FIRSTX=, ##LASTX=,
// ##NPOINTS=, then the Extra records, ##XYDATA= and the data (line 7 on
// without Extra).
inline std::string EvenlyFile(const std::string& FirstX, const std::string& LastX, const std::string& Points,
                              const std::string& Data, const std::string& Extra = "") {
    using namespace Jcamp;
    return Block("Probe", Record("FIRSTX", FirstX) + Record("LASTX", LastX) + Record("NPOINTS", Points) + Extra +
                              Record("XYDATA", "(X++(Y..Y))") + Data);
}

// (XY..XY): ##TITLE=, ##JCAMP-DX=, the Extra records, ##XYPOINTS=, the data
// (line 4 on without Extra).
inline std::string PairsFile(const std::string& Data, const std::string& Extra = "") {
    using namespace Jcamp;
    return Block("Probe", Extra + Record("XYPOINTS", "(XY..XY)") + Data);
}
