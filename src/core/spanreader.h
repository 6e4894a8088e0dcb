// A cursor over bytes that never reads past them. Every read checks what is
// left; one that cannot be served fails the cursor, and every read after it
// fails too, so a walk can check once at its end. Values are little-endian,
// whatever the processor's own order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class TSpanReader {
public:
    TSpanReader() = default;
    TSpanReader(const char* Data, std::size_t Size) : FData(Data), FLeft(Size) {}

    std::size_t Remaining() const { return FLeft; }
    bool Failed() const { return FFailed; }

    // The next Count bytes, now behind the cursor; nullptr when fewer are left.
    const char* Take(std::size_t Count) {
        if (FFailed || Count > FLeft) {
            FFailed = true;
            FLeft = 0;
            return nullptr;
        }
        const char* At = FData;
        FData += Count;
        FLeft -= Count;
        return At;
    }

    // A cursor of its own over the next Count bytes, which this one passes.
    bool ReadSpan(std::size_t Count, TSpanReader& Span) {
        const char* At = Take(Count);
        Span = At ? TSpanReader(At, Count) : Failing();
        return At != nullptr;
    }

    bool Skip(std::size_t Count) { return Take(Count) != nullptr; }
    bool ReadI16(std::int16_t& Value) { return ReadAs<std::uint16_t>(Value); }
    bool ReadI32(std::int32_t& Value) { return ReadAs<std::uint32_t>(Value); }

    bool ReadF64(double& Value) {
        const char* At = Take(sizeof Value);
        if (!At) return false;
        Value = F64At(At);
        return true;
    }

    // The double at At, within bytes a cursor has handed out (Take): for
    // arrays read by their index after one check of their whole size.
    static double F64At(const char* At) {
        const std::uint64_t Bits = Le<std::uint64_t>(At);
        double Value;
        std::memcpy(&Value, &Bits, sizeof Value);
        return Value;
    }

private:
    static TSpanReader Failing() {
        TSpanReader R;
        R.FFailed = true;
        return R;
    }

    template <class TUnsigned>
    static TUnsigned Le(const char* At) {
        TUnsigned Value;
        std::memcpy(&Value, At, sizeof Value);
        if constexpr (std::endian::native == std::endian::big) {
            TUnsigned Swapped = 0;
            for (std::size_t I = 0; I < sizeof Value; ++I) Swapped = static_cast<TUnsigned>(Swapped << 8 | ((Value >> (8 * I)) & 0xFF));
            Value = Swapped;
        }
        return Value;
    }

    template <class TUnsigned>
    bool ReadLe(TUnsigned& Value) {
        const char* At = Take(sizeof(TUnsigned));
        if (!At) return false;
        Value = Le<TUnsigned>(At);
        return true;
    }

    // A signed value from its two's complement bits.
    template <class TUnsigned, class TSigned>
    bool ReadAs(TSigned& Value) {
        TUnsigned Bits = 0;
        if (!ReadLe(Bits)) return false;
        std::memcpy(&Value, &Bits, sizeof Value);
        return true;
    }

    const char* FData = nullptr;
    std::size_t FLeft = 0;
    bool FFailed = false;
};
