// What the boxes say about a failure of any kind.
#pragma once

#include <exception>
#include <string>

struct TFailureInfo {
    std::string ClassName;
    std::string Message;  // empty for a failure that is not an Exception
    bool IsException = false;
};

TFailureInfo DescribeFailure(std::exception_ptr Failure);
