#include "quandilp.h"

#include <new>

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
};

void WriteLine(TTextFile& F, const std::string& Line) {
    WriteText(F, Line);
    WriteLineEnd(F);
    CheckIo();
}

bool AtEnd(TTextFile& F) {
    bool End = AtEndOfInput(F);
    CheckIo();
    return End;
}

// True once the marker line has been read. Only a header line's first bytes
// are kept, one more than the marker has, so a huge file without line ends
// takes no memory. Past the end every read gives an empty line, so without the
// end test a file lacking the marker would be searched for ever.
bool FindMarker(TTextFile& In, TLineSeen& Seen) {
    std::string Head;
    for (;;) {
        TLineSeen Line = ReadLineHead(In, Head, DataMarker.size() + 1);
        SkipToNextLine(In);
        CheckIo();
        if (Head == DataMarker) return true;
        Seen.Cr = Seen.Cr || Line.Cr;
        Seen.Lf = Seen.Lf || Line.Lf;
        if (AtEnd(In)) return false;
    }
}

// A file that went through Unix or a mail program may end its lines in LF
// alone; without a single CR that cannot be meant as one long line.
void SkipHeader(TTextFile& In) {
    TLineSeen Seen;
    if (FindMarker(In, Seen)) return;
    if (!Seen.Cr && Seen.Lf) {
        ReopenWithLfLineEnds(In);
        CheckIo();
        if (FindMarker(In, Seen)) return;
    }
    throw Exception("Keine Zeile #DATA gefunden");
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

// A failure must not leave the CSV locked; the output keeps a leading part.
void CloseBoth(TConversion& C) {
    CloseAfterFailure(C.In);
    CloseAfterFailure(C.Out);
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
        WriteLine(Out, Line);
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
    } catch (const std::bad_alloc&) {
        // The line that did not fit is gone with the stack, so there is room for the message.
        CloseBoth(C);
        throw Exception("Zu wenig Arbeitsspeicher: eine Zeile der SP-Datei ist zu lang");
    } catch (...) {
        CloseBoth(C);
        throw;
    }
}
