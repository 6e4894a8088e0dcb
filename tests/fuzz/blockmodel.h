// The fuzz oracle's own reading of a block file ("PEPE"), written plainly from
// the format's facts with offsets and explicit bounds, apart from the
// program's cursor: what it refuses and why, or the values of its points.
#pragma once

#include <string>
#include <vector>

enum class TBlockVerdict { Spectrum, NoSingleSpectrum, Damaged, NotFinite };

struct TBlockModel {
    TBlockVerdict Verdict = TBlockVerdict::Damaged;
    std::vector<double> X, Y;  // for a spectrum
};

TBlockModel ModelBlockFile(const std::string& Bytes);
