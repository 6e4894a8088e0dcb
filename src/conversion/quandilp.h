// The conversion of an SP-file into its CSV file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/linesink.h"
#include "core/textfiles.h"
#include "writers/tablewriter.h"

// The CSV file's name, beside the SP-file: the first "." of the file's own
// name and the two characters (UTF-8) after it go, ".csv" is appended. Both
// "\\" and "/" end a folder, on every platform.
std::string CsvFileName(const std::string& SpFileName);

// The table of a run that begins with this SP-file (a full path): in its
// folder, named after that folder, "D:\\Lauf 3\\p.sp" giving
// "D:\\Lauf 3\\Lauf 3 - Tabelle.csv"; in a drive's or file system's root
// "Tabelle.csv". Both "\\" and "/" end a folder, on every platform.
std::string TableFileName(const std::string& SpFileName);
// A spectrum's column in the table: its file's own name without the
// extension, the last "." and what follows it.
std::string SpectrumName(const std::string& SpFileName);

// A data line longer than this goes through in parts of it, each written as
// soon as it is read, so that no line takes more memory; a shorter line is
// read whole before it is written.
constexpr std::size_t LinePartSize = 1024 * 1024;

// The blocks of a JCAMP-DX LINK that its table left out: each one's title and why.
using TLeftOut = std::vector<std::pair<std::string, std::string>>;

// What a conversion wrote: the output's name, and a LINK's blocks left out.
struct TConverted {
    std::string Output;
    TLeftOut LeftOut;
};

// Asked with the output's name once the input's format is known, before the
// output is created: raises Exception where that name may not be written.
using TOutputCheck = std::function<void(const std::string& Output)>;

// Reads the SP-file (a full path) and writes its CSV file beside it; TAB
// becomes ";", and "." becomes "," with the decimal comma. A binary block file
// of one spectrum gives the lines its text export would hold, a JCAMP-DX file
// its points, x TAB y, into a CSV named by the file's name without its last
// extension, a JCAMP-DX LINK of several spectra a table of them. Failures are
// raised as EInOutError (file steps) or Exception (no data marker, a file
// that cannot be converted); nothing is caught. PartSize 0 stands for
// LinePartSize; tests take small parts to reach them.
TConverted ConvertSpFile(const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize = DefaultTextBufSize,
                         std::size_t PartSize = LinePartSize);

// The two text files of a conversion. A batch hands the same ones to each of
// its conversions, so that their buffers are made once, not for every file.
struct TConversionFiles {
    TTextFile In;
    TTextFile Out;
};

// ConvertSpFile through Files, which it leaves closed; Check, where given,
// before the output is created.
TConverted ConvertSpFile(TConversionFiles& Files, const std::string& SpFileName, bool DecimalComma,
                         std::uint32_t BufSize, std::size_t PartSize = LinePartSize, const TOutputCheck& Check = {});

// Reads the SP-file as ConvertSpFile does and gives its spectrum to Table
// (a column named by the file's name without its extension) instead of a CSV
// file, a LINK's spectra each named by its title; Files.Out stays closed.
// Failures are raised as ConvertSpFile raises them, a single spectrum left
// out of the table too; a LINK's blocks left out are given back.
TLeftOut ReadSpFile(TConversionFiles& Files, const std::string& SpFileName, TTableWriter& Table,
                    std::uint32_t BufSize, std::size_t PartSize = LinePartSize);

// Writes Table into the file TableName as a CSV file is written: an older
// file replaced, one that may not be replaced refused, after a failure the
// part written before it. Failures are raised as ConvertSpFile raises them.
void WriteTableFile(TConversionFiles& Files, const TTableWriter& Table, const std::string& TableName,
                    bool DecimalComma, std::uint32_t BufSize);
