// One call's work: each FILE or FOLDER argument converted as the window
// converts, failures reported one line each, the others going on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "convert/args.h"
#include "convert/summary.h"

class TBatch {
public:
    explicit TBatch(bool AComma) : FComma(AComma) {}
    void Argument(const TArgument& Arg);
    int Status() const { return Failures.empty() ? 0 : 1; }

    std::size_t Converted = 0;
    std::vector<TFailedFile> Failures;

private:
    void Fail(const std::string& File, const std::string& Message, const std::int32_t* Code);
    void ConvertOne(const std::string& File);

    bool FComma;
    std::set<std::string> FWritten;  // output names so far, as the file system compares them
};
