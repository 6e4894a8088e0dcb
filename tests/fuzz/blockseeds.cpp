// Writes the block files the fuzzer starts from into FOLDER, each behind the
// three bytes of options the fuzz target reads first: spectra as recent files
// hold them, and some that are refused.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/blockfilewriter.h"

using namespace BlockFile;

// Builds the seeds in memory, then writes each to a file of its own. Returns 2 for wrong arguments
// and 1 at the first file that cannot be written, leaving the rest unwritten.
int main(int Argc, char** Argv) {
    if (Argc != 2) {
        std::fprintf(stderr, "usage: fuzz_block_seeds FOLDER\n");
        return 2;
    }
    std::error_code Failed;
    // With an error code the call does not throw for a folder it cannot make; fopen then fails
    // below and main returns 1.
    std::filesystem::create_directories(Argv[1], Failed);
    std::vector<double> Long;
    // Steps of 1/128 are exact in binary, so the values run from -1 to 1.3359375 without rounding.
    for (int I = 0; I < 300; ++I) Long.push_back(I * 0.0078125 - 1);
    const std::string MapFile = File(Entry(5100, std::string(20, 'm')) + Entry(5105, Doubles({1, 2})), Map);
    // At six decimals -0.0000004 rounds to zero, and 1.0000005 lies about halfway between two
    // results.
    const std::string Good = SpectrumFile({350, -1, {0.0412, -0.0000004, 1.0000005}});
    // Members of every other type before the four that count: uint16, enum, key/value lists.
    const std::string OtherTypes = Entry(-29801, std::string("\x2C\x75\x07\x00", 4)) +
                                   Entry(-29802, std::string("\x15\x75\x01\x00", 4)) +
                                   Entry(-29803, std::string("\x12\x75\x00\x00\x00\x00", 6)) +
                                   Entry(-29804, std::string("\x13\x75\x00\x00\x00\x00", 6));
    // The members ModelBlockFile looks for come last, so its walk has to step over four other ids
    // first.
    const std::string AllTypes = File(Entry(120, OtherTypes + DataSetMembers({5, 0.25, {1, 2}})));
    TSpectrum SecondDouble{10, 0.5, {1, 2}};
    SecondDouble.IntervalType = 29980;
    TSpectrum Leftover{7, 1, {0.5}};
    // The length is given because the text holds a NUL, at which the string would otherwise end
    // after one byte.
    Leftover.Leftover = std::string("\x10\x00\x7f\x20 junk", 9);
    TSpectrum DataLine{7, 1, {0.5, 0.25}};
    // Holds a whole "#DATA" line, yet the fuzz target expects a block file, as it looks at the
    // first bytes before any marker.
    DataLine.SampleName = "Probe\r\n#DATA\r\n1\t2\r\n";
    const struct {
        const char* Name;
        const char* Options;  // 3 bytes: comma, character device, large buffers; buffer size; part size
        std::string Bytes;
    } Seeds[] = {
        {"block-descending", "\x01\x01\x00", Good},
        {"block-ascending-dots", "\x00\x01\x00", SpectrumFile({200, 0.5, {0.5, -0.25, 2.5e-6}})},
        {"block-long-small-buffers", "\x01\x10\x00", SpectrumFile({4000, -1, Long})},
        {"block-char-device", "\x03\x01\x00", SpectrumFile({1.5, 0.3, {1, 2}})},
        {"block-large-buffers", "\x05\xFF\x00", SpectrumFile({1e20, -1e18, Long})},
        {"block-map", "\x01\x01\x00", MapFile},
        {"block-cut", "\x01\x01\x00", Good.substr(0, Good.size() - 60)},
        {"block-no-number", "\x01\x01\x00", SpectrumFile({1, 1, {1, std::numeric_limits<double>::quiet_NaN()}})},
        {"block-count-too-large", "\x01\x01\x00", SpectrumFile({1, 1, {1, 2, 3}, 1 << 28})},
        {"block-every-member-type", "\x01\x01\x00", AllTypes},
        {"block-second-double-type", "\x00\x01\x00", SpectrumFile(SecondDouble)},
        {"block-description-leftover", "\x01\x01\x00", SpectrumFile(Leftover)},
        {"block-data-line-in-a-text", "\x01\x01\x00", SpectrumFile(DataLine)},
    };
    for (const auto& Seed : Seeds) {
        const std::string Path = std::string(Argv[1]) + "/" + Seed.Name;
        FILE* F = std::fopen(Path.c_str(), "wb");
        if (F == nullptr) return 1;
        // Options hold NUL bytes too, hence the explicit 3. The bytes 05 FF 00, for example, pick
        // a buffer of 1 + 255 * 257 = 65536 bytes.
        const std::string Bytes = std::string(Seed.Options, 3) + Seed.Bytes;
        const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
        // fclose comes first in the condition, so the file is closed even after a short write, and
        // a failed last flush counts as well.
        if (std::fclose(F) != 0 || !Written) return 1;
    }
    return 0;
}
