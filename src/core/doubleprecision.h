// Doubles computed the same on every build. The 32-bit programs may do their
// arithmetic on the x87 unit, whose registers hold 64-bit mantissas, so a sum
// or product kept there is rounded twice, or not at all, and can differ in its
// last bit from the double that SSE2 and every 64-bit build compute. With the
// precision control at 53 bits, x87 rounds each result as a double would.
#pragma once

class TDoublePrecision {
public:
    TDoublePrecision();
    ~TDoublePrecision();
    TDoublePrecision(const TDoublePrecision&) = delete;
    TDoublePrecision& operator=(const TDoublePrecision&) = delete;

private:
    [[maybe_unused]] unsigned FSaved = 0;  // x87 only
};
