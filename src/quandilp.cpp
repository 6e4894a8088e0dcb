#include "quandilp.h"

namespace {

const std::string DataMarker = "#DATA";

void ReadLine(TTextFile& F, std::string& Line, const std::int32_t& Pending = PendingIoCode) {
    ReadLineText(F, Line);
    SkipToNextLine(F);
    CheckIo(Pending);
}

struct TConversion {
    TTextFile In;
    TTextFile Out;
    // A write-out of the output failed: its block is lost.
    bool OutputBroken = false;
    // This thread's pending code, looked up once for the loop over the lines.
    const std::int32_t& Pending = PendingIoCode;
};

// CheckIo after each step that writes: a failed write-out has lost its block.
void CheckWrite(TConversion& C) {
    if (C.Pending == 0) return;
    C.OutputBroken = true;
    RaisePendingIoCode();
}

void WriteLine(TConversion& C, const std::string& Line, TTextPutter& Rule) {
    WriteText(C.Out, Line, Rule);
    WriteLineEnd(C.Out);
    CheckWrite(C);
}

bool AtEnd(TTextFile& F, const std::int32_t& Pending = PendingIoCode) {
    bool End = AtEndOfInput(F);
    CheckIo(Pending);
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

// The character rule, applied as a line is copied into the output buffer.
// A fixed option is asked once and turned into a map, which whole buffers go
// through; otherwise the window is asked at each character.
class TRule : public TTextPutter {
public:
    explicit TRule(TSpFileQueries& Queries) : FQueries(Queries) {
        if (!Queries.DecimalCommaFixed()) return;
        const bool Comma = Queries.DecimalComma();
        for (int C = 0; C < 256; ++C) FMap[C] = static_cast<unsigned char>(ConvertedChar(static_cast<char>(C), Comma));
        FFixed = true;
    }
    const TByteMap* FixedMap() const { return FFixed ? &FMap : nullptr; }
    void Put(char* To, const char* From, std::size_t Count) override {
        if (FFixed) {
            for (std::size_t I = 0; I < Count; ++I) To[I] = static_cast<char>(FMap[static_cast<unsigned char>(From[I])]);
        } else {
            FQueries.ConvertChars(To, From, Count);
        }
    }

private:
    TSpFileQueries& FQueries;
    bool FFixed = false;
    TByteMap FMap = {};
};

// Converts one line, or all the lines the input's buffer holds whole when the
// option is fixed.
void ConvertLines(TConversion& C, std::string& Line, TRule& Rule) {
    if (Rule.FixedMap() && CopyWholeLines(C.In, C.Out, *Rule.FixedMap())) {
        CheckWrite(C);
        return;
    }
    ReadLine(C.In, Line, C.Pending);
    WriteLine(C, Line, Rule);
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
    TRule Rule(Queries);
    std::string Line;
    do {
        ConvertLines(C, Line, Rule);
    } while (!AtEnd(In, C.Pending));
    CloseTextFile(In);
    CheckIo();
    CloseTextFile(Out);
    CheckIo();
}

}  // namespace

void TSpFileQueries::ConvertChars(char* To, const char* From, std::size_t Count) {
    ConvertCharsAsking(To, From, Count, *this);
}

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
