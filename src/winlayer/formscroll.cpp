// Scroll bars appear when the client area is smaller than the extent of the
// visible controls; resizing never moves a control, scrolling does.
#include <algorithm>

#include "winlayer/control.h"
#include "winlayer/form.h"

namespace {

// Sets one bar; true when the client area kept its size.
bool SetBar(HWND Window, int Bar, int Extent, int Page, int& Position) {
    RECT Before;
    GetClientRect(Window, &Before);
    Position = std::max(0, std::min(Position, Extent - Page));
    SCROLLINFO Info = {sizeof Info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, Extent - 1, static_cast<UINT>(Page), Position, 0};
    SetScrollInfo(Window, Bar, &Info, TRUE);
    RECT After;
    GetClientRect(Window, &After);
    return EqualRect(&Before, &After);
}

}  // namespace

// The extent counts from the unscrolled origin; a bar also changes the other's room.
bool TForm::ScrollBarsFit() {
    POINT Extent = {0, 0};
    for (TControl* Control : FControls) {
        if (!IsWindowVisible(Control->Handle())) continue;
        RECT Rect;
        GetWindowRect(Control->Handle(), &Rect);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&Rect), 2);
        Extent.x = std::max(Extent.x, static_cast<LONG>(Rect.right + FScrolled.x));
        Extent.y = std::max(Extent.y, static_cast<LONG>(Rect.bottom + FScrolled.y));
    }
    RECT Client;
    GetClientRect(Handle(), &Client);
    int X = FScrolled.x, Y = FScrolled.y;
    bool Fit = SetBar(Handle(), SB_HORZ, Extent.x, Client.right, X);
    GetClientRect(Handle(), &Client);
    Fit = SetBar(Handle(), SB_VERT, Extent.y, Client.bottom, Y) && Fit;
    if (X != FScrolled.x || Y != FScrolled.y) {
        ScrollWindowEx(Handle(), FScrolled.x - X, FScrolled.y - Y, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        FScrolled = {X, Y};
    }
    return Fit;
}

void TForm::UpdateScrollBars() {
    if (FUpdatingScrollBars || !Handle()) return;
    FUpdatingScrollBars = true;
    // Each bar that comes or goes changes the room left for the other: go on
    // until the client area keeps its size, three rounds at the most.
    bool Settled = false;
    for (int Round = 0; Round < 3 && !Settled; ++Round) Settled = ScrollBarsFit();
    FUpdatingScrollBars = false;
}

void TForm::Scroll(int Bar, int Code) {
    SCROLLINFO Info = {sizeof Info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), Bar, &Info);
    int Line = Scale(8);
    int Page = static_cast<int>(Info.nPage);
    int Position = Info.nPos;
    switch (Code) {
    case SB_LINEUP: Position -= Line; break;
    case SB_LINEDOWN: Position += Line; break;
    case SB_PAGEUP: Position -= Page; break;
    case SB_PAGEDOWN: Position += Page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: Position = Info.nTrackPos; break;
    case SB_TOP: Position = 0; break;
    case SB_BOTTOM: Position = Info.nMax; break;
    default: return;
    }
    Position = std::max(0, std::min(Position, Info.nMax + 1 - Page));
    LONG& Scrolled = Bar == SB_HORZ ? FScrolled.x : FScrolled.y;
    int Delta = Scrolled - Position;
    if (Delta == 0) return;
    Scrolled = Position;
    SetScrollPos(Handle(), Bar, Position, TRUE);
    ScrollWindowEx(Handle(), Bar == SB_HORZ ? Delta : 0, Bar == SB_VERT ? Delta : 0, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
