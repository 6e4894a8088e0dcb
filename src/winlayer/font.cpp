#include "winlayer/font.h"

// A negative height asks for the character height, without internal leading.
TFont::TFont(const TFontArgs& Args, int PixelsPerInch)
    : FHandle(CreateFontA(-MulDiv(Args.Points, PixelsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, Args.Face)) {}

TFont::~TFont() {
    if (FHandle) DeleteObject(FHandle);
}
