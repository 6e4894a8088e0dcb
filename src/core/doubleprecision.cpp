/*
 * Holds the x87 precision at 53 bits for the lifetime of an object: the constructor saves the old
 * setting, the destructor puts it back, and builds without x87 arithmetic do neither.
 */
#include "core/doubleprecision.h"

#if defined(_MSC_VER) && defined(_M_IX86) && (!defined(_M_IX86_FP) || _M_IX86_FP < 2)
#include <float.h>

// A mask of 0 changes nothing and only reads the control word.
TDoublePrecision::TDoublePrecision() : FSaved(_controlfp(0, 0) & _MCW_PC) { _controlfp(_PC_53, _MCW_PC); }
TDoublePrecision::~TDoublePrecision() { _controlfp(FSaved, _MCW_PC); }

#elif defined(__GNUC__) && defined(__i386__) && !defined(__SSE2_MATH__)

namespace {

constexpr unsigned short PrecisionField = 0x300;  // of the x87 control word
constexpr unsigned short Precision53 = 0x200;

unsigned short ControlWord() {
    unsigned short Word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(Word));
    return Word;
}

// Replaces just the two precision bits, so rounding mode and exception masks stay: 0x37F with
// Precision53 becomes 0x27F.
void SetPrecision(unsigned short Bits) {
    unsigned short Word = static_cast<unsigned short>((ControlWord() & ~PrecisionField) | Bits);
    __asm__ __volatile__("fldcw %0" : : "m"(Word));
}

}  // namespace

TDoublePrecision::TDoublePrecision() : FSaved(ControlWord() & PrecisionField) { SetPrecision(Precision53); }
TDoublePrecision::~TDoublePrecision() { SetPrecision(static_cast<unsigned short>(FSaved)); }

#else

// SSE2 and every other processor compute doubles as doubles.
TDoublePrecision::TDoublePrecision() = default;
TDoublePrecision::~TDoublePrecision() = default;

#endif
