// Writes a binary spectrum of POINTS points for tools/bench, made by the
// tests' writer of block files, and the text export the instrument software
// saves for it: a header, "#DATA", then x TAB y with six decimals (printf,
// not the program's own numbers), CR LF.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/blockfilewriter.h"

namespace {

bool Store(const char* Path, const std::string& Bytes) {
    FILE* F = std::fopen(Path, "wb");
    if (F == nullptr) return false;
    const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
    return std::fclose(F) == 0 && Written;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc != 4) {
        std::fprintf(stderr, "usage: block_pair POINTS BINARY EXPORT\n");
        return 2;
    }
    BlockFile::TSpectrum Spectrum{2350, -1, {}};
    std::string Export = "PE UV       SUBTECH     SPECTRUM    ASCII       PEDS        4.00        -1\r\n";
    for (int I = 0; I < 40; ++I) Export += "header line " + std::to_string(I) + "\r\n";
    Export += "#DATA\r\n";
    for (int I = 0, Points = std::atoi(Argv[1]); I < Points; ++I) {
        const double Y = 0.8 + 0.5 * std::sin(I / 97.0) + (I % 13) * 1.37e-5;
        Spectrum.Y.push_back(Y);
        char Line[96];
        std::snprintf(Line, sizeof Line, "%.6f\t%.6f\r\n", Spectrum.First + I * Spectrum.Interval, Y);
        Export += Line;
    }
    return Store(Argv[2], BlockFile::SpectrumFile(Spectrum)) && Store(Argv[3], Export) ? 0 : 1;
}
