// One call's work: each FILE or FOLDER argument converted as the window
// converts, failures reported one line each, the others going on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "conversion/quandilp.h"
#include "convert/folder.h"
#include "convert/paths.h"
#include "convert/summary.h"

class TBatch {
public:
    // With Table, the spectra named go into one table instead of a CSV each.
    // List lists a folder (nullptr: FileNamesIn).
    TBatch(bool AComma, bool ATable, TFolderLister List = nullptr) : FComma(AComma), FTable(ATable), FList(List) {}
    void Argument(const std::string& Arg);
    // A table's call: reads the spectra named, then writes the table.
    void Finish();
    int Status() const { return Failures.empty() ? 0 : 1; }

    std::size_t Converted = 0;  // files converted, or spectra in the table
    std::string Table;          // the table written, empty when none
    std::vector<TFailedFile> Failures;

private:
    // Message in UTF-8.
    void Fail(const std::string& File, const std::string& Message, const std::int32_t* Code);
    // Runs Step; a failure it raises is reported for File. False when it failed.
    bool Reported(const std::string& File, const std::function<void()>& Step);
    // File as given, Chosen its full path: converted, or kept for the table.
    void Take(const std::string& File, const std::string& Chosen);
    void ConvertOne(const std::string& File, const std::string& Chosen);
    // A LINK's blocks that its table left out, a failure line each.
    void FailLeftOut(const std::string& File, const TLeftOut& LeftOut);
    void ReadIntoTable(TTableWriter& Writer, const std::string& TableKey, const std::string& File,
                       const std::string& Chosen);

    bool FComma;
    bool FTable;
    TFolderLister FList;
    TConversionFiles FFiles;  // one pair of buffers for the whole batch
    std::unordered_set<std::string> FWritten;  // OutputNameKey of the outputs so far
    std::vector<std::pair<std::string, std::string>> FSpectra;  // a table's: File and Chosen, in order
};
