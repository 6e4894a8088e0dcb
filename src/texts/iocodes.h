// Every code an I/O failure carries, named once: the Windows error numbers of
// the file calls (the Windows backend passes GetLastError on, the POSIX backend
// makes the same numbers from errno) and the text files' own codes.
#pragma once

#include <cstdint>

// The text files' own codes.
constexpr std::int32_t IoFileNotOpen = 103;
constexpr std::int32_t IoNotOpenForInput = 104;
constexpr std::int32_t IoNotOpenForOutput = 105;
// A write that reported success with fewer bytes than asked.
constexpr std::int32_t IoDiskWriteError = 101;
// Codes that only have a message here: the text files never record them.
constexpr std::int32_t IoReadPastEnd = 100;
constexpr std::int32_t IoInvalidNumber = 106;

// Windows error numbers.

constexpr std::int32_t ErrorFileNotFound = 2;
constexpr std::int32_t ErrorPathNotFound = 3;
constexpr std::int32_t ErrorTooManyOpenFiles = 4;
constexpr std::int32_t ErrorAccessDenied = 5;
constexpr std::int32_t ErrorInvalidHandle = 6;
constexpr std::int32_t ErrorNotEnoughMemory = 8;
constexpr std::int32_t ErrorWriteProtect = 19;
constexpr std::int32_t ErrorNotReady = 21;
// The one number for a failure that has no Windows counterpart of its own.
constexpr std::int32_t ErrorGeneralFailure = 31;
constexpr std::int32_t ErrorSharingViolation = 32;
constexpr std::int32_t ErrorLockViolation = 33;
constexpr std::int32_t ErrorSharingBufferExceeded = 36;
constexpr std::int32_t ErrorNotSupported = 50;
constexpr std::int32_t ErrorUnexpectedNetError = 59;
constexpr std::int32_t ErrorInvalidParameter = 87;
constexpr std::int32_t ErrorBrokenPipe = 109;
constexpr std::int32_t ErrorInvalidName = 123;
constexpr std::int32_t ErrorDiskFull = 112;
constexpr std::int32_t ErrorSemTimeout = 121;
constexpr std::int32_t ErrorBusy = 170;
constexpr std::int32_t ErrorFileNameTooLong = 206;
constexpr std::int32_t ErrorFileTooLarge = 223;
constexpr std::int32_t ErrorInvalidAddress = 487;
constexpr std::int32_t ErrorOperationAborted = 995;
constexpr std::int32_t ErrorDeviceIo = 1117;
constexpr std::int32_t ErrorDiskQuotaExceeded = 1295;
constexpr std::int32_t ErrorCantResolveFileName = 1921;
