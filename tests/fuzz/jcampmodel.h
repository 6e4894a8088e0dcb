// The fuzz oracle's own reading of a JCAMP-DX file, written plainly from the
// format's facts: the text cut into lines and records with string functions,
// every data line split into its numbers, the points expanded into vectors
// (up to the program's cap). Where the program's choices are finer than a
// plain reading can tell (an X just between a half and a whole step off, a
// comma the header leaves open), the reading says it is unsure.
#pragma once

#include <string>
#include <vector>

struct TModelSpectrum {
    std::string Title;
    std::vector<double> X, Y;
    double Scale = 0;  // the magnitude the x are computed at
};

struct TJcampModel {
    bool Readable = false;  // its spectra are those below
    bool Sure = true;       // the verdict leaves the program no choice
    bool Link = false;
    std::vector<TModelSpectrum> Spectra;
};

TJcampModel ModelJcampFile(const std::string& Bytes);
// Whether the program takes a file without the data marker for JCAMP-DX:
// 1 yes, 0 no, -1 unsure.
int ModelJcampProbe(const std::string& Bytes);
