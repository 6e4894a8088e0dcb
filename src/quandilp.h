// The conversion of an SP-file into its CSV file.
#pragma once

#include <string>

#include "textfiles.h"

// What the conversion asks of the window that runs it.
class TSpFileQueries {
public:
    virtual ~TSpFileQueries() = default;
    // Full path of the file the user confirmed last.
    virtual std::string ChosenFile() = 0;
    // Whether "." becomes "," (the check box). Asked at every character,
    // since the window's answer is the one of the moment.
    virtual bool DecimalComma() = 0;
    // True when DecimalComma cannot change within one conversion; it is then
    // asked once per line, which keeps long batch runs fast.
    virtual bool DecimalCommaFixed() { return false; }
};

// The CSV file's name: the first "." and the two characters after it go, ".csv" is appended.
std::string CsvFileName(const std::string& SpFileName);

// Reads the chosen SP-file and writes its CSV file. Failures are raised as
// EInOutError (file steps) or Exception (no data marker); nothing is caught.
void ConvertSpFile(TSpFileQueries& Queries, std::uint32_t BufSize = DefaultTextBufSize);
