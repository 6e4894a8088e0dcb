// Writes the block files and JCAMP-DX files the fuzzer starts from into
// FOLDER, each behind the three bytes of options the fuzz target reads first:
// spectra as their writers hold them, and some that are refused.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/blockfilewriter.h"
#include "support/jcampwriter.h"

using namespace BlockFile;

namespace {

// Name and Options point to string literals, so copies of a seed stay valid after the list it came
// from is gone.
struct TSeed {
    const char* Name;
    // May hold NUL bytes, so it has to be read by its length of 3 and not as a C string.
    const char* Options;  // 3 bytes: comma, character device, large buffers; buffer size; part size
    std::string Bytes;
};

// Every number form, the y check, pairs, a LINK with a block of another kind,
// the decimal comma, each line end, and some that are refused.
std::vector<TSeed> JcampSeeds() {
    using namespace Jcamp;
    // The defaults give ten points at x 0 to 9. With YFACTOR 0.001 a Y written as 3 stands for
    // 0.003. Data that holds another number of points needs its own Last and Points.
    auto Evenly = [](const std::string& Data, const std::string& First = "0", const std::string& Last = "9",
                     const std::string& Points = "10") {
        return Block("evenly", Record("XUNITS", "NANOMETERS") + Record("YUNITS", "ABSORBANCE") +
                                   Record("XFACTOR", "1") + Record("YFACTOR", "0.001") + Record("FIRSTX", First) +
                                   Record("LASTX", Last) + Record("NPOINTS", Points) +
                                   Record("XYDATA", "(X++(Y..Y))") + Data);
    };
    // The same ten values are written by the loop over the forms and by the mixed line, so these
    // seeds differ in spelling, not in the spectrum.
    const std::vector<std::int64_t> Y = {1, 2, 3, 3, 2, 1, 0, -1, -2, -3};
    const std::string Pairs = Block("pairs", Record("XYPOINTS", "(XY..XY)") + PairLines({{"1.5", "0.25"}, {"2.5", "-1E-3"}}));
    // FIRSTX and LASTX show the comma as the decimal mark, so "176,36" in the table is one number
    // and not two.
    const std::string Comma = Block("comma", Record("FIRSTX", "176,36") + Record("LASTX", "176,80") +
                                                 Record("NPOINTS", "3") + Record("XYPOINTS", "(XY..XY)") +
                                                 PairLines({{"176,36", "32822,795"}, {"176,58", "1479,043"}, {"176,80", "1,5"}}));
    std::vector<TSeed> Seeds;
    const std::pair<const char*, TForm> Forms[] = {{"affn", TForm::Affn}, {"pac", TForm::Pac},     {"sqz", TForm::Sqz},
                                                   {"sqzdup", TForm::SqzDup}, {"dif", TForm::Dif}, {"difdup", TForm::DifDup}};
    for (const auto& [Name, Form] : Forms)
        Seeds.push_back({Name, "\x01\x01\x00", Evenly(EvenlyLines({{Form, {1, 2, 3, 3, 2}}, {Form, {1, 0, -1, -2, -3}}}))});
    // After the line's X of 0 this reads 1, 2, 3, then differences of 0 and -1 giving 3 and 2, T
    // repeating the -1 to give 1, then 0, -1, -2, -3: ten points.
    Seeds.push_back({"mixed", "\x05\x20\x00", Evenly("0 1+2C%jT@-1b-3\n")});
    // The first line ends at 3 through differences, so the second should repeat 3; its D is 4, and
    // the check fails at the right X.
    Seeds.push_back({"ycheck-fails", "\x01\x01\x00", Evenly("0AJJ%\n3D%jjjjj\n")});
    // S0 is a count of 10: A gives 1, % gives 1 again, and nine repeats follow, which makes the 11
    // points claimed.
    Seeds.push_back({"dup-count", "\x01\x01\x00", Evenly("0A%S0\n", "0", "10", "11")});
    // FIRSTX is above LASTX, so the x run down from 9 to 0, and a bare CR ends each line.
    Seeds.push_back({"descending-cr", "\x03\x10\x00", WithLineEnds(Evenly(EvenlyLines({{TForm::Dif, Y}}, 9, -1), "9", "0"), "\r")});
    Seeds.push_back({"pairs-crlf", "\x00\x01\x00", WithLineEnds(Pairs, "\r\n")});
    Seeds.push_back({"comma", "\x01\x01\x00", Comma});
    // Four blocks, of which the assignments have no table and so give no spectrum.
    Seeds.push_back({"link", "\x01\x01\x00",
                     Link("run", {Evenly(EvenlyLines({{TForm::DifDup, Y}})), Evenly(EvenlyLines({{TForm::Sqz, Y}})),
                                  Block("assignments", Record("PEAKASSIGNMENTS", "(XYA)") + "(1.5, 2, <a>)\n"),
                                  Pairs})});
    // An outer block with NTUPLES and no plain table, which the model refuses.
    Seeds.push_back({"ntuples", "\x01\x01\x00", Block("nmr", Record("NTUPLES", "NMR SPECTRUM") + Record("PAGE", "X=0"))});
    return Seeds;
}

}  // namespace

// Returns 2 for wrong arguments and 1 at the first file that cannot be written, with the files
// before it left in place; 0 means that every seed is there.
int main(int Argc, char** Argv) {
    if (Argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    // The error is not looked at here: if the folder cannot be made, opening the first file in it
    // fails and the program returns 1.
    std::error_code Failed;
    std::filesystem::create_directories(Argv[1], Failed);
    // 300 values from -1 in steps of 1/128, which a double holds exactly; index 128 gives 0 and
    // the last is 1.3359375.
    std::vector<double> Long;
    for (int I = 0; I < 300; ++I) Long.push_back(I * 0.0078125 - 1);
    const std::string MapFile = File(Entry(5100, std::string(20, 'm')) + Entry(5105, Doubles({1, 2})), Map);
    // Six decimals turn the second value into a negative zero and round the third up to 1.000001.
    // This file also serves as the base of the cut one.
    const std::string Good = SpectrumFile({350, -1, {0.0412, -0.0000004, 1.0000005}});
    // Members of every other type before the four that count: uint16, enum, key/value lists.
    const std::string OtherTypes = Entry(-29801, std::string("\x2C\x75\x07\x00", 4)) +
                                   Entry(-29802, std::string("\x15\x75\x01\x00", 4)) +
                                   Entry(-29803, std::string("\x12\x75\x00\x00\x00\x00", 6)) +
                                   Entry(-29804, std::string("\x13\x75\x00\x00\x00\x00", 6));
    const std::string AllTypes = File(Entry(120, OtherTypes + DataSetMembers({5, 0.25, {1, 2}})));
    TSpectrum SecondDouble{10, 0.5, {1, 2}};
    SecondDouble.IntervalType = 29980;
    TSpectrum Leftover{7, 1, {0.5}};
    // Nine bytes with a NUL as the second; without the length only the first would be kept.
    Leftover.Leftover = std::string("\x10\x00\x7f\x20 junk", 9);
    TSpectrum DataLine{7, 1, {0.5, 0.25}};
    // A search for the #DATA line of a text export would find one inside this binary file.
    DataLine.SampleName = "Probe\r\n#DATA\r\n1\t2\r\n";
    // The good files come with several options; the map, the cut file, the value that is no number
    // and the count of 2^28 for three values are there to be refused.
    std::vector<TSeed> Seeds = {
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
    for (TSeed& Seed : JcampSeeds()) Seeds.push_back({Seed.Name, Seed.Options, Seed.Bytes});
    for (const auto& Seed : Seeds) {
        // Files that begin with PEPE keep their name, the others get a prefix: "comma" becomes
        // "jcamp-comma". The test looks at the seed's own bytes, before the options are put in
        // front.
        const std::string Path = std::string(Argv[1]) + "/" + (Seed.Bytes.rfind("PEPE", 0) == 0 ? "" : "jcamp-") + Seed.Name;
        FILE* F = std::fopen(Path.c_str(), "wb");
        if (F == nullptr) return 1;
        const std::string Bytes = std::string(Seed.Options, 3) + Seed.Bytes;
        const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
        // fclose comes first in the condition, so the file is closed even after a short write, and
        // a failure to flush the last bytes counts as well.
        if (std::fclose(F) != 0 || !Written) return 1;
    }
    return 0;
}
