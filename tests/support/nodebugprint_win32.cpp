// GoogleTest hands each failure to OutputDebugStringA as well as to stdout.
// Wine raises an exception for it, and under qemu-i386 raising one crashes a
// 32-bit process in Wine's own code: the test program ended after its first
// failure, with whatever status the crash left (0 among them). Nobody reads
// the debug channel in a test run, so the test programs fill the function's
// import slot themselves, with a call that drops the text. Linked into each
// test program as an object: archives are searched only for symbols still
// missing, and the system's import library would be taken first.
#include <windows.h>

namespace {

using TDebugPrint = void(WINAPI*)(LPCSTR);

void WINAPI DropDebugPrint(LPCSTR) {}

}  // namespace

extern "C" {
// The slot's symbol as the import library names it for each machine.
#if defined(__i386__)
extern TDebugPrint QuandilDebugPrintSlot __asm__("__imp__OutputDebugStringA@4");
#else
extern TDebugPrint QuandilDebugPrintSlot __asm__("__imp_OutputDebugStringA");
#endif
TDebugPrint QuandilDebugPrintSlot = DropDebugPrint;
}
