/*
 * Turns a block file's bytes into a verdict and, for a spectrum, its points. A first walk over the
 * entries from byte 44 on looks for the one with id 120, a second goes through that entry's
 * members until it has first x, step, count and values. Both use EntryAt, which holds an entry
 * against its enclosing range before the payload is read. A model returned early keeps its default
 * verdict, Damaged; the other refusals go through Refused.
 */
#include "fuzz/blockmodel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using TOffset = std::int64_t;  // wide enough that no sum of sizes wraps

struct TRange {
    TOffset Begin, End;
};

// Little-endian, so the highest byte goes in first: 2C 75 gives 0x752C, 29996. Callers check the
// bounds beforehand.
std::int64_t Unsigned(const std::string& B, TOffset At, int Count) {
    std::uint64_t Value = 0;
    for (int I = Count - 1; I >= 0; --I) Value = Value << 8 | static_cast<unsigned char>(B[At + I]);
    return static_cast<std::int64_t>(Value);
}
// The narrowing restores the sign: bytes 72 8B read as 35698 and become the id -29838.
std::int64_t I16(const std::string& B, TOffset At) { return static_cast<std::int16_t>(Unsigned(B, At, 2)); }
std::int64_t I32(const std::string& B, TOffset At) { return static_cast<std::int32_t>(Unsigned(B, At, 4)); }
double F64(const std::string& B, TOffset At) {
    const std::uint64_t Bits = static_cast<std::uint64_t>(Unsigned(B, At, 8));
    double Value;
    std::memcpy(&Value, &Bits, 8);
    return Value;
}

// The entry (id, size, payload) at At inside Within, or false when it does not fit.
bool EntryAt(const std::string& B, TOffset At, TRange Within, std::int64_t& Id, TRange& Payload) {
    if (At + 6 > Within.End) return false;
    Id = I16(B, At);
    const std::int64_t Size = I32(B, At + 2);
    // A size of -6 would put Payload.End back at At, and a walk going on from there would never
    // end.
    if (Size < 0 || At + 6 + Size > Within.End) return false;
    Payload = {At + 6, At + 6 + Size};
    return true;
}

TBlockModel Refused(TBlockVerdict Verdict) {
    TBlockModel M;
    M.Verdict = Verdict;
    return M;
}

}  // namespace

TBlockModel ModelBlockFile(const std::string& B) {
    TBlockModel M;
    const TOffset Size = static_cast<TOffset>(B.size());
    if (Size < 44) return M;
    // The text before the NUL; what follows it is leftover memory.
    const std::string Field = B.substr(4, 40);
    if (Field.substr(0, Field.find('\0')) != "2D constant interval DataSet file")
        return Refused(TBlockVerdict::NoSingleSpectrum);
    int DataSets = 0;
    TRange Set{0, 0};
    for (TOffset At = 44; At < Size;) {
        std::int64_t Id;
        TRange Payload;
        if (!EntryAt(B, At, {0, Size}, Id, Payload)) return M;
        if (Id == 120) {
            ++DataSets;
            Set = Payload;
        }
        At = Payload.End;
    }
    if (DataSets != 1) return Refused(TBlockVerdict::NoSingleSpectrum);
    bool HaveFirst = false, HaveStep = false, HaveCount = false, HaveValues = false;
    double First = 0, Step = 0;
    std::int64_t Count = 0;
    TRange Values{0, 0};
    // Ends once all four are found, leaving later members unread; running out of Set before that
    // is Damaged.
    for (TOffset At = Set.Begin; !(HaveFirst && HaveStep && HaveCount && HaveValues);) {
        std::int64_t Id;
        TRange P;
        if (!EntryAt(B, At, Set, Id, P)) return M;
        At = P.End;
        const std::int64_t Length = P.End - P.Begin;
        // -1 equals no type below, so a needed member too short to hold a type is Damaged.
        const std::int64_t Type = Length >= 2 ? I16(B, P.Begin) : -1;
        if (Id == -29838 && !HaveFirst) {
            if (Type != 29981 || Length < 18) return M;
            First = F64(B, P.Begin + 2), HaveFirst = true;
        } else if (Id == -29836 && !HaveStep) {
            if ((Type != 29979 && Type != 29980) || Length < 10) return M;
            Step = F64(B, P.Begin + 2), HaveStep = true;
        } else if (Id == -29835 && !HaveCount) {
            if (Type != 29995 || Length < 6) return M;
            Count = I32(B, P.Begin + 2), HaveCount = true;
        } else if (Id == -29828 && !HaveValues) {
            if (Type != 29974 || Length < 6) return M;
            const std::int64_t Bytes = I32(B, P.Begin + 2);
            if (Bytes < 0 || P.Begin + 6 + Bytes > P.End) return M;
            Values = {P.Begin + 6, P.Begin + 6 + Bytes}, HaveValues = true;
        }
    }
    // Bounds the loop by bytes really present: a count of 1 << 28 over 24 bytes of values stops
    // here.
    if (Count <= 0 || Values.End - Values.Begin != Count * 8) return M;
    for (std::int64_t I = 0; I < Count; ++I) {
        M.X.push_back(First + static_cast<double>(I) * Step);
        M.Y.push_back(F64(B, Values.Begin + 8 * I));
        // Finite First and Step can still overflow in X. Refused starts a new model, which drops
        // the points already pushed.
        if (!std::isfinite(M.X.back()) || !std::isfinite(M.Y.back())) return Refused(TBlockVerdict::NotFinite);
    }
    M.Verdict = TBlockVerdict::Spectrum;
    return M;
}
