// The floor of a conversion for the bench programs: From copied to To through
// the very platform calls the text files make, BufSize bytes a call, with no
// work on the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/textfiles_platform.h"

inline bool CopyThroughFileApi(const std::string& From, const std::string& To, std::uint32_t BufSize) {
    TFileApi& Api = NativeFileApi();
    TFileHandle In = InvalidFileHandle, Out = InvalidFileHandle;
    if (Api.OpenRead(From, In) != 0) return false;
    if (Api.CreateWrite(To, Out) != 0) {
        Api.Close(In);
        return false;
    }
    std::vector<char> Buffer(BufSize);
    std::uint32_t Got = 0, Put = 0;
    bool Ok = true;
    while (Ok && Api.Read(In, Buffer.data(), BufSize, Got) == 0 && Got > 0)
        Ok = Api.Write(Out, Buffer.data(), Got, Put) == 0 && Put == Got;
    Ok &= Api.Close(In) == 0;
    Ok &= Api.Close(Out) == 0;
    return Ok;
}
