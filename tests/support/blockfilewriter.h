// Writes the instrument software's binary block files ("PEPE") from the facts
// of the format, so that a test states its input: blocks and members are put
// together here, byte by byte, little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BlockFile {

// The description of a file of one spectrum, and that of a map.
inline constexpr char OneSpectrum[] = "2D constant interval DataSet file";
inline constexpr char Map[] = "DataSet - 4DConst3DInterval";

// A block or member: id, the size of the payload (plus Claim, for a size that
// lies), the payload.
std::string Entry(std::int16_t Id, const std::string& Payload, std::int32_t Claim = 0);
// Member payloads: a type code, then the value.
std::string TwoDoubles(double First, double Second);
// One double, of the first type or of the second one (29980) that some files use.
std::string Double(double Value, std::int16_t Type = 29979);
std::string Int32(std::int32_t Value);
std::string Text(const std::string& Value);
std::string Doubles(const std::vector<double>& Values);
// "PEPE", the description ended by NUL and filled to 40 bytes with Leftover
// (what the writer's memory held; NUL bytes when empty), the blocks.
std::string File(const std::string& Blocks, const std::string& Description = OneSpectrum,
                 const std::string& Leftover = "");

// A spectrum as recent files hold it: history records that re-use the ids of
// the members that count, the members in their usual order, the member after
// the values that claims 4 bytes more than it holds, and the small top-level
// blocks after the data set.
struct TSpectrum {
    double First = 0;
    double Interval = 1;
    std::vector<double> Y;
    std::int32_t Points = -1;  // -1: as many as Y holds
    std::int16_t IntervalType = 29979;
    std::string Leftover = "";  // after the description's NUL
    // The data set's first member, a text (no Ctrl-Z before it ends the bytes read as text).
    std::string SampleName = "C:\\Daten\\Probe 7.sp";
};
// The data set block's members, and the whole file.
std::string DataSetMembers(const TSpectrum& Spectrum);
std::string SpectrumFile(const TSpectrum& Spectrum);

}  // namespace BlockFile
