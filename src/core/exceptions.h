// The failures the program raises: Exception carries the message the error box
// shows; EInOutError is a failed file step and adds its I/O code. Knows neither
// Windows nor files, so every layer can raise and describe them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
    const std::string& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }
    // The name shown in the last-resort box; not the compiler's mangled name.
    virtual const char* ClassName() const { return "Exception"; }

private:
    std::string FMessage;
};

class EInOutError : public Exception {
public:
    EInOutError(std::string AMessage, std::int32_t ACode) : Exception(std::move(AMessage)), IoCode(ACode) {}
    const char* ClassName() const override { return "EInOutError"; }
    std::int32_t IoCode;
};
