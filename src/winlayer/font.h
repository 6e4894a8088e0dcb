// A font made for the screen's resolution, and deleted with its holder.
#pragma once

#include <windows.h>

struct TFontArgs {
    const char* Face;
    int Points;
};

class TFont {
public:
    TFont(const TFontArgs& Args, int PixelsPerInch);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    HFONT Handle() const { return FHandle; }

private:
    HFONT FHandle;
};
