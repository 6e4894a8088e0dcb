#include "core/quandilp.h"

#include <cstring>
#include <new>
#include <optional>

#include "core/utf16.h"

namespace {

const std::string DataMarker = "#DATA";

struct TConversion {
    TTextFile In;
    TTextFile Out;
    std::size_t PartSize = LinePartSize;
    // This thread's pending code, looked up once for the loop over the lines.
    const std::int32_t& Pending = PendingIoCode;
};

void WriteLine(TConversion& C, const std::string& Line, TTextPutter& Rule) {
    WriteText(C.Out, Line, Rule);
    WriteLineEnd(C.Out);
    CheckIo(C.Pending);
}

bool AtEnd(TTextFile& F, const std::int32_t& Pending = PendingIoCode) {
    bool End = AtEndOfInput(F);
    CheckIo(Pending);
    return End;
}

// True once the marker line has been read. Only a header line's first bytes
// are kept, one more than the marker has, so a huge file without line ends
// takes no memory. Past the end every read gives an empty line, so without the
// end test a file lacking the marker would be searched for ever. Start gets
// the first line's head.
bool FindMarker(TTextFile& In, TLineSeen& Seen, std::string& Start) {
    std::string Head;
    for (bool First = true;; First = false) {
        TLineSeen Line = ReadLineHead(In, Head, DataMarker.size() + 1);
        SkipToNextLine(In);
        CheckIo();
        if (Head == DataMarker) return true;
        if (First) Start = Head;
        Seen.Cr = Seen.Cr || Line.Cr;
        Seen.Lf = Seen.Lf || Line.Lf;
        Seen.Nul = Seen.Nul || Line.Nul;
        if (AtEnd(In)) return false;
    }
}

// The instrument software's own format, also named "*.sp": it begins so and
// holds NUL bytes, which no text export does.
bool SavedAsBinary(const std::string& Start, const TLineSeen& Seen) {
    return Seen.Nul || Start.rfind("PEPE", 0) == 0;
}

// Without the marker the file may still have it in lines ended by LF alone.
void SkipHeader(TTextFile& In) {
    TLineSeen Seen;
    std::string Start;
    if (FindMarker(In, Seen, Start)) return;
    if (ReopenForLfLines(In, Seen)) {
        CheckIo();
        if (FindMarker(In, Seen, Start)) return;
    }
    throw Exception(SavedAsBinary(Start, Seen) ? NotATextExportMessage : NoDataLineMessage);
}

// The character rule with an option fixed for the conversion, asked once:
// the rule changes a byte or two, and a plain copy and one pass for each of
// them run many bytes at once, far faster than a look-up per byte.
class TFixedRule final : public TTextPutter {
public:
    explicit TFixedRule(bool Comma) {
        for (int Code = 0; Code < 256; ++Code) {
            const char C = static_cast<char>(Code), To = ConvertedChar(C, Comma);
            if (To == C) continue;
            FFrom[FChanges] = C;
            FTo[FChanges++] = To;
        }
        FTakesLineEnds = ConvertedChar('\r', Comma) == '\r' && ConvertedChar('\n', Comma) == '\n';
    }
    void Put(char* To, const char* From, std::size_t Count) override {
        std::memcpy(To, From, Count);
        for (int K = 0; K < FChanges; ++K) {
            const char Old = FFrom[K], New = FTo[K];
            for (std::size_t I = 0; I < Count; ++I) To[I] = From[I] == Old ? New : To[I];
        }
    }
    bool TakesLineEnds() const override { return FTakesLineEnds; }

private:
    bool FTakesLineEnds = false;
    int FChanges = 0;
    char FFrom[256] = {}, FTo[256] = {};
};

// The character rule's one switch, made once: a fixed option becomes the
// fixed rule; otherwise the window puts the text, asked at each character.
TTextPutter& ChooseRule(TSpFileQueries& Queries, std::optional<TFixedRule>& Fixed) {
    if (!Queries.DecimalCommaFixed()) return Queries;
    return Fixed.emplace(Queries.DecimalComma());
}

// Converts lines a buffer at a time as far as they go, then one line that this
// leaves: the last one, when the input ends without a line end, or one longer
// than a buffer. A line longer than a part is written part by part as it is
// read, so that no line takes more memory than a part.
void ConvertLines(TConversion& C, std::string& Line, TTextPutter& Rule) {
    const bool Taken = CopyWholeLines(C.In, C.Out, Rule, C.PartSize);
    CheckIo(C.Pending);
    if (Taken && AtEnd(C.In, C.Pending)) return;
    while (ReadLinePart(C.In, Line, C.PartSize)) {
        CheckIo(C.Pending);
        WriteText(C.Out, Line, Rule);
        CheckIo(C.Pending);
    }
    SkipToNextLine(C.In);
    CheckIo(C.Pending);
    WriteLine(C, Line, Rule);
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
    CheckIo(C.Pending);
    SkipHeader(In);
    AssignName(Out, CsvFileName(Queries.ChosenFile()), BufSize);
    CreateForWriting(Out);
    CheckIo(C.Pending);
    std::optional<TFixedRule> Fixed;
    TTextPutter& Rule = ChooseRule(Queries, Fixed);
    std::string Line;
    do {
        ConvertLines(C, Line, Rule);
    } while (!AtEnd(In, C.Pending));
    CloseTextFile(In);
    CheckIo(C.Pending);
    CloseTextFile(Out);
    CheckIo(C.Pending);
}

}  // namespace

void TSpFileQueries::Put(char* To, const char* From, std::size_t Count) {
    ConvertEachChar(To, From, Count, *this);
}

std::string CsvFileName(const std::string& SpFileName) {
    std::string Name = SpFileName;
    // Only the file's own name is searched: a "." in a folder ("anna.mueller",
    // "\\lab.example.org", "v1.2") would put the CSV into another folder.
    const std::string::size_type NameStart = Name.find_last_of("\\/") + 1;
    std::string::size_type Dot = Name.find('.', NameStart);
    if (Dot == std::string::npos) return Name + ".csv";
    // Characters, not bytes: "probe.\xCE\xB1b" loses its alpha whole.
    std::string::size_type End = Dot + 1;
    for (int Char = 0; Char < 2 && End < Name.size(); ++Char) End += Utf8CharLength(Name, End);
    Name.erase(Dot, End - Dot);
    return Name + ".csv";
}

void ConvertSpFile(TSpFileQueries& Queries, std::uint32_t BufSize, std::size_t PartSize) {
    TConversion C;
    C.PartSize = PartSize == 0 ? LinePartSize : PartSize;
    try {
        Convert(C, Queries, BufSize);
    } catch (const std::bad_alloc&) {
        // The line that did not fit is gone with the stack, so there is room for the message.
        CloseBoth(C);
        throw Exception(LineTooLongMessage);
    } catch (...) {
        CloseBoth(C);
        throw;
    }
}
