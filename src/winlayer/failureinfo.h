// What the boxes say about a failure of any kind: its class name and message.
#pragma once

#include <exception>
#include <string>

struct TFailureInfo {
    std::string ClassName;
    std::string Message;  // empty for a failure that is not an Exception
    // An Exception or one derived from it: a failure of our own, meant for the error box.
    bool IsOurs = false;
};

TFailureInfo DescribeFailure(std::exception_ptr Failure);
