/*
 * Converts names between UTF-8 and UTF-16 one code point at a time, and puts long paths into their
 * prefixed form. Decode serves the way to UTF-16 and Encode the way back. Malformed UTF-8 never
 * stops a conversion: a bad byte becomes U+FFFD and the walk goes on with the byte after it.
 */
#include "texts/utf16.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::size_t WindowsMaxPath = 260;

// Also false past the end of the text, so Decode may look ahead without checking bounds itself.
bool Continues(const std::string& Text, std::size_t At) {
    return At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80;
}

// The second byte's range after a lead byte, where the lead allows fewer.
bool SecondInRange(unsigned char Lead, unsigned char Second) {
    // Smaller second bytes after E0 or F0 would spell a code that fits a shorter sequence; larger
    // ones after F4 would pass U+10FFFF. ED has no limit here, which lets surrogates through.
    if (Lead == 0xE0) return Second >= 0xA0;
    if (Lead == 0xF0) return Second >= 0x90;
    if (Lead == 0xF4) return Second <= 0x8F;
    return true;
}

// Gives 0 for a byte that cannot lead: a continuation byte, C0 and C1 (overlong ASCII), and F5
// upwards.
std::size_t SequenceLength(unsigned char Lead) {
    if (Lead < 0x80) return 1;
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

// The code point at Text[At], and its length in Length.
char32_t Decode(const std::string& Text, std::size_t At, std::size_t& Length) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    std::size_t Count = SequenceLength(Lead);
    // Stays 1 until the whole sequence has passed, so callers always move on: E2 82 41 gives
    // U+FFFD twice, then "A".
    Length = 1;
    if (Count == 0) return Replacement;
    if (Count == 1) return Lead;
    if (!Continues(Text, At + 1) || !SecondInRange(Lead, static_cast<unsigned char>(Text[At + 1]))) return Replacement;
    // Keeps the lead's payload bits: for three bytes the mask is 0x0F.
    char32_t Code = Lead & (0x7F >> Count);
    for (std::size_t I = 1; I < Count; ++I) {
        if (!Continues(Text, At + I)) return Replacement;
        Code = (Code << 6) | (static_cast<unsigned char>(Text[At + I]) & 0x3F);
    }
    Length = Count;
    return Code;
}

void Encode(char32_t Code, std::string& Out) {
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
        return;
    }
    const int Count = Code < 0x800 ? 2 : Code < 0x10000 ? 3 : 4;
    const unsigned char Leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // U+00FC takes two bytes: C0 | 3 is C3, then 80 | 3C is BC.
    Out += static_cast<char>(Leads[Count] | (Code >> (6 * (Count - 1))));
    for (int I = Count - 2; I >= 0; --I) Out += static_cast<char>(0x80 | ((Code >> (6 * I)) & 0x3F));
}

bool IsLow(char32_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

}  // namespace

std::string Utf8FromUtf16(const std::wstring& Utf16) {
    std::string Out;
    Out.reserve(Utf16.size());
    for (std::size_t I = 0; I < Utf16.size(); ++I) {
        auto Unit = static_cast<char32_t>(static_cast<std::uint16_t>(Utf16[I]));
        if (IsHighSurrogate(Unit) && I + 1 < Utf16.size()) {
            auto Next = static_cast<char32_t>(static_cast<std::uint16_t>(Utf16[I + 1]));
            if (IsLow(Next)) {
                // D83D DE00 gives 10000 + F400 + 200 = 1F600. An unpaired surrogate skips this and
                // is encoded alone.
                Unit = 0x10000 + ((Unit - 0xD800) << 10) + (Next - 0xDC00);
                ++I;
            }
        }
        Encode(Unit, Out);
    }
    return Out;
}

std::wstring Utf16FromUtf8(const std::string& Utf8) {
    std::wstring Out;
    Out.reserve(Utf8.size());
    for (std::size_t At = 0, Length = 0; At < Utf8.size(); At += Length) {
        char32_t Code = Decode(Utf8, At, Length);
        if (Code < 0x10000) {
            Out += static_cast<wchar_t>(Code);
        } else {
            Out += static_cast<wchar_t>(0xD800 + ((Code - 0x10000) >> 10));
            Out += static_cast<wchar_t>(0xDC00 + ((Code - 0x10000) & 0x3FF));
        }
    }
    return Out;
}

std::size_t Utf8CharLength(const std::string& Text, std::size_t At) {
    std::size_t Length = 1;
    Decode(Text, At, Length);
    return Length;
}

std::wstring LongPathForm(const std::wstring& Path) {
    if (Path.size() < WindowsMaxPath || Path.rfind(L"\\\\?\\", 0) == 0) return Path;
    std::wstring Long = Path;
    for (wchar_t& C : Long)
        if (C == L'/') C = L'\\';
    // The prefix turns off Windows' own path parsing, hence the backslashes above. The share's two
    // leading ones are dropped: "\\srv\x" becomes "\\?\UNC\srv\x".
    if (Long.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + Long.substr(2);
    bool Drive = Long.size() > 2 && Long[1] == L':' && Long[2] == L'\\';
    return Drive ? L"\\\\?\\" + Long : Path;
}
