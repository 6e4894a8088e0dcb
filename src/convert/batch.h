// One call's work: each FILE or FOLDER argument converted as the window
// converts, failures reported one line each, the others going on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "conversion/quandilp.h"
#include "convert/paths.h"
#include "convert/summary.h"

class TBatch {
public:
    explicit TBatch(bool AComma) : FComma(AComma) {}
    void Argument(const std::string& Arg);
    int Status() const { return Failures.empty() ? 0 : 1; }

    std::size_t Converted = 0;
    std::vector<TFailedFile> Failures;

private:
    // Message in UTF-8.
    void Fail(const std::string& File, const std::string& Message, const std::int32_t* Code);
    // Runs Step; a failure it raises is reported for File. False when it failed.
    bool Reported(const std::string& File, const std::function<void()>& Step);
    // File as given, Chosen its full path.
    void ConvertOne(const std::string& File, const std::string& Chosen);

    bool FComma;
    TConversionFiles FFiles;  // one pair of buffers for the whole batch
    std::unordered_set<std::string> FWritten;  // OutputNameKey of the outputs so far
};
