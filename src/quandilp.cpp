#include "quandilp.h"

namespace {

const std::string DataMarker = "#DATA";

void ReadLine(TTextFile& F, std::string& Line) {
    ReadLineText(F, Line);
    SkipToNextLine(F);
    CheckIo();
}

struct TConversion {
    TTextFile In;
    TTextFile Out;
    // A write-out of the output failed: its block is lost.
    bool OutputBroken = false;
};

void WriteLine(TConversion& C, const std::string& Line) {
    WriteText(C.Out, Line);
    WriteLineEnd(C.Out);
    if (PendingIoCode != 0) C.OutputBroken = true;
    CheckIo();
}

bool AtEnd(TTextFile& F) {
    bool End = AtEndOfInput(F);
    CheckIo();
    return End;
}

// Past the end every read gives an empty line, so without the end test a
// file lacking the marker would be searched for ever.
void SkipHeader(TTextFile& In) {
    std::string Line;
    for (;;) {
        ReadLine(In, Line);
        if (Line == DataMarker) return;
        if (AtEnd(In)) throw Exception("Keine Zeile #DATA gefunden");
    }
}

// Written as selects so that the fixed case runs vectorised.
char Converted(char C, bool Comma) {
    const char Dot = Comma ? ',' : '.';
    return C == '.' ? Dot : C == '\t' ? ';' : C;
}

void ConvertLine(std::string& Line, TSpFileQueries& Queries) {
    if (Queries.DecimalCommaFixed()) {
        const bool Comma = Queries.DecimalComma();
        for (char& C : Line) C = Converted(C, Comma);
    } else {
        for (char& C : Line) C = Converted(C, Queries.DecimalComma());
    }
}

// A failure must not leave the CSV locked: close what is open, writing out what
// the output holds unless a block before it was lost, so the file keeps a
// leading part of the CSV. The original failure stands; nothing is left pending.
void CloseAfterFailure(TConversion& C) {
    if (C.In.Mode != TFileMode::Closed) CloseTextFile(C.In);
    if (C.OutputBroken) C.Out.BufPos = 0;
    if (C.Out.Mode != TFileMode::Closed) CloseTextFile(C.Out);
    // A failed write-out keeps the file open; its bytes are gone, so this only closes.
    if (C.Out.Mode != TFileMode::Closed) CloseTextFile(C.Out);
    PendingIoCode = 0;
}

void Convert(TConversion& C, TSpFileQueries& Queries, std::uint32_t BufSize) {
    TTextFile& In = C.In;
    TTextFile& Out = C.Out;
    AssignName(In, Queries.ChosenFile(), BufSize);
    OpenForReading(In);
    CheckIo();
    SkipHeader(In);
    AssignName(Out, CsvFileName(Queries.ChosenFile()), BufSize);
    CreateForWriting(Out);
    CheckIo();
    std::string Line;
    do {
        ReadLine(In, Line);
        ConvertLine(Line, Queries);
        WriteLine(C, Line);
    } while (!AtEnd(In));
    CloseTextFile(In);
    CheckIo();
    CloseTextFile(Out);
    CheckIo();
}

}  // namespace

std::string CsvFileName(const std::string& SpFileName) {
    std::string Name = SpFileName;
    std::string::size_type Dot = Name.find('.');
    if (Dot != std::string::npos) Name.erase(Dot, 3);
    return Name + ".csv";
}

void ConvertSpFile(TSpFileQueries& Queries, std::uint32_t BufSize) {
    TConversion C;
    try {
        Convert(C, Queries, BufSize);
    } catch (...) {
        CloseAfterFailure(C);
        throw;
    }
}
