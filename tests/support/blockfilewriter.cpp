/*
 * Builds binary block files as byte strings from the inside out: numbers become little-endian
 * bytes, a type code in front makes them a payload, Entry adds id and size, and File puts the
 * fixed header before the blocks. Blocks nest because a payload may itself be a row of entries, as
 * in DataSetMembers. No state is kept, so the pieces can be made in any order and joined with +.
 */
#include "support/blockfilewriter.h"

#include <cstring>

namespace BlockFile {

namespace {

// Shifting takes the low byte first whatever the byte order of the machine. TUnsigned must be
// unsigned, hence the casts in I16 and I32: -29838 becomes 0x8B72 and is written as 72 8B.
template <class TUnsigned>
std::string Le(TUnsigned Bits) {
    std::string Bytes;
    for (std::size_t I = 0; I < sizeof Bits; ++I) Bytes += static_cast<char>((Bits >> (8 * I)) & 0xFF);
    return Bytes;
}

std::string I16(std::int16_t Value) { return Le(static_cast<std::uint16_t>(Value)); }
std::string I32(std::int32_t Value) { return Le(static_cast<std::uint32_t>(Value)); }

std::string F64(double Value) {
    std::uint64_t Bits = 0;
    std::memcpy(&Bits, &Value, sizeof Bits);
    return Le(Bits);
}

}  // namespace

// Claim changes only the size stated, not the bytes written: 16 bytes with Claim 4 are announced
// as 20.
std::string Entry(std::int16_t Id, const std::string& Payload, std::int32_t Claim) {
    return I16(Id) + I32(static_cast<std::int32_t>(Payload.size()) + Claim) + Payload;
}

std::string TwoDoubles(double First, double Second) { return I16(29981) + F64(First) + F64(Second); }
std::string Double(double Value, std::int16_t Type) { return I16(Type) + F64(Value); }
std::string Int32(std::int32_t Value) { return I16(29995) + I32(Value); }
std::string Text(const std::string& Value) { return I16(29987) + I16(static_cast<std::int16_t>(Value.size())) + Value; }

// The length is in bytes, not values: 24 for three doubles.
std::string Doubles(const std::vector<double>& Values) {
    std::string Bytes = I16(29974) + I32(static_cast<std::int32_t>(Values.size() * 8));
    for (double Value : Values) Bytes += F64(Value);
    return Bytes;
}

// The field is 40 bytes whatever goes in; longer input is cut. OneSpectrum has 33 characters, so
// after its NUL 6 bytes of Leftover fit.
std::string File(const std::string& Blocks, const std::string& Description, const std::string& Leftover) {
    std::string Field = Description;
    if (!Leftover.empty()) Field += '\0' + Leftover;
    Field.resize(40, '\0');
    return "PEPE" + Field + Blocks;
}

std::string DataSetMembers(const TSpectrum& S) {
    // A count given by the test may contradict Y, and Last follows that count, not Y.
    const std::int32_t Points = S.Points >= 0 ? S.Points : static_cast<std::int32_t>(S.Y.size());
    const double Last = S.First + (Points - 1) * S.Interval;
    // The history's own members under the ids that count, with other values.
    const std::string History = Entry(-29838, TwoDoubles(9, 9)) + Entry(-29835, Int32(7)) +
                                Entry(-29828, Doubles({9, 9, 9}));
    return Entry(-29827, Text(S.SampleName)) + Entry(-29825, History) + Entry(-29826, I16(29978) + I32(1)) +
           Entry(-29838, TwoDoubles(S.First, Last)) +
           Entry(-29837, TwoDoubles(-5, 5)) + Entry(-29836, Double(S.Interval, S.IntervalType)) + Entry(-29835, Int32(Points)) +
           Entry(-29833, Text("nm")) + Entry(-29832, Text("A")) + Entry(-29823, Text("Probe 7")) +
           Entry(-29828, Doubles(S.Y)) + Entry(-29822, std::string(16, 'k'), 4);
}

std::string SpectrumFile(const TSpectrum& S) {
    return File(Entry(120, DataSetMembers(S)) + Entry(-29820, "") + Entry(-29815, std::string(9, 'r')) +
                    Entry(-29814, std::string(6, '\0')),
                OneSpectrum, S.Leftover);
}

}  // namespace BlockFile
