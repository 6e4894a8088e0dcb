#include "writers/csvwriter.h"

#include "core/fastpaths.h"

void TCharRule::Put(char* To, const char* From, std::size_t Count) {
    const char Dot = FDot;  // read once: a store through To might change the field
    for (std::size_t I = FastPaths::CharsAtOnce(To, From, Count, Dot); I < Count; ++I) {
        const char C = From[I];
        const char Kept = C == '.' ? Dot : C;
        To[I] = C == '\t' ? ';' : Kept;
    }
}
