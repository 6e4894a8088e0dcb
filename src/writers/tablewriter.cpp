#include "writers/tablewriter.h"

#include <cstring>

#include "texts/messages.h"
#include "writers/csvwriter.h"

namespace {

constexpr char Tab = '\t';
constexpr std::size_t LinesAtOnce = 64 * 1024;  // bytes of table lines given to the writer in one go
const char ByteOrderMark[] = "\xEF\xBB\xBF";

// The end of the line whose text starts at P: its CR LF, or End.
const char* LineEnd(const char* P, const char* End) {
    for (;;) {
        const void* Cr = std::memchr(P, '\r', static_cast<std::size_t>(End - P));
        if (Cr == nullptr) return End;
        P = static_cast<const char*>(Cr);
        if (P + 1 < End && P[1] == '\n') return P;
        ++P;
    }
}

// A name as CSV quotes a field: one holding the separator, a quote or a line end.
std::string Quoted(const std::string& Name) {
    if (Name.find_first_of(";\"\r\n") == std::string::npos) return Name;
    std::string Text = "\"";
    for (char C : Name) Text += C == '"' ? std::string("\"\"") : std::string(1, C);
    return Text + "\"";
}

// The field from At to the next TAB, and At past that TAB.
std::string_view Field(const std::string& Fields, std::size_t& At) {
    const std::size_t End = Fields.find(Tab, At);
    const std::string_view Text(Fields.data() + At, End - At);
    At = End + 1;
    return Text;
}

}  // namespace

void TTableWriter::CheckCount(std::size_t Count) const {
    if (Count > FMost) throw Exception(TooManySpectraMessage(Count, FMost));
}

TLineSink& TTableWriter::Begin(const std::string& Name) {
    FNext.Name = Name;
    FNext.Y.clear();
    // Columns of one run are about as long as each other: room for the one
    // before, so that a column seldom grows by doubling.
    if (!FColumns.empty()) FNext.Y.reserve(FColumns.back().Y.size() + FColumns.back().Y.size() / 32);
    FNextX.clear();
    FLineX.clear();
    FInY = false;
    FLines = 0;
    FXAt = 0;
    FDiffPoint = 0;
    return FSplitter;
}

void TTableWriter::TSplitter::Text(const char* P, const char* End) {
    TTableWriter& T = FTable;
    if (!T.FInY) {
        const void* TabAt = std::memchr(P, Tab, static_cast<std::size_t>(End - P));
        const char* XEnd = TabAt != nullptr ? static_cast<const char*>(TabAt) : End;
        T.FLineX.append(P, XEnd);
        if (TabAt == nullptr) return;
        T.FInY = true;
        P = XEnd + 1;
    }
    if (std::memchr(P, Tab, static_cast<std::size_t>(End - P)) != nullptr)
        throw Exception(NotXTabYMessage(T.FLines + 1));
    if (T.FDiffPoint == 0) T.FNext.Y.append(P, End);
}

bool TTableWriter::TSplitter::Put(const char*& Data, std::size_t Count) {
    const char* P = Data;
    const char* const End = Data + Count;
    Data = End;
    while (P != End) {
        const char* const TextEnd = LineEnd(P, End);
        Text(P, TextEnd);
        if (TextEnd == End) break;
        PutLineEnd();
        P = TextEnd + 2;
    }
    return true;
}

bool TTableWriter::TSplitter::PutLineEnd() {
    TTableWriter& T = FTable;
    ++T.FLines;
    if (!T.FInY) throw Exception(NotXTabYMessage(T.FLines));
    T.TakeX();
    if (T.FDiffPoint == 0) T.FNext.Y += Tab;
    T.FLineX.clear();
    T.FInY = false;
    return true;
}

// The first spectrum's x are kept; every later one's are held to them, each
// line, and the first that differs is kept for the message.
void TTableWriter::TakeX() {
    if (FColumns.empty()) {
        FNextX += FLineX;
        FNextX += Tab;
        return;
    }
    if (FXAt >= FX.size()) return;  // more points than the first: the count tells
    const std::string_view First = Field(FX, FXAt);
    if (FDiffPoint != 0 || First == FLineX) return;
    FDiffPoint = FLines;
    FDiffX = FLineX;
    FDiffFirstX = First;
    FNext.Y.clear();  // it stays out: no need to hold its values
    FNext.Y.shrink_to_fit();
}

void TTableWriter::Take() {
    if (!FColumns.empty()) {
        if (FLines != FPoints) throw Exception(OtherPointCountMessage(FLines, FPoints));
        if (FDiffPoint != 0) throw Exception(OtherXMessage(FDiffPoint, FDiffX, FDiffFirstX));
    } else {
        FX.swap(FNextX);
        FPoints = FLines;
    }
    FColumns.push_back(std::move(FNext));
    FNext = TColumn();
}

void TTableWriter::Write(TTextFile& Out, bool DecimalComma) const {
    std::string Head = ByteOrderMark;
    for (const TColumn& Column : FColumns) Head.append(1, ';').append(Quoted(Column.Name));
    WriteText(Out, Head);
    WriteLineEnd(Out);
    CheckIo();
    WriteLines(Out, DecimalComma);
}

// Each line is x TAB y TAB y ..., which the CSV writer makes x;y;y.
void TTableWriter::WriteLines(TTextFile& Out, bool DecimalComma) const {
    TCsvWriter Writer(Out, DecimalComma);
    const bool OneByOne = Writer.LineByLine();
    std::vector<std::size_t> At(FColumns.size(), 0);
    std::size_t XAt = 0;
    std::string Lines;
    Lines.reserve(LinesAtOnce + 1024);
    auto GiveOut = [&] {
        const char* Data = Lines.data();
        Writer.Put(Data, Lines.size());
        if (OneByOne) Writer.PutLineEnd();
        CheckIo();
        Lines.clear();
    };
    for (std::size_t Point = 0; Point < FPoints; ++Point) {
        Lines += Field(FX, XAt);
        for (std::size_t I = 0; I < FColumns.size(); ++I) {
            Lines += Tab;
            Lines += Field(FColumns[I].Y, At[I]);
        }
        if (!OneByOne) Lines += "\r\n";
        if (OneByOne || Lines.size() >= LinesAtOnce) GiveOut();
    }
    if (!Lines.empty()) GiveOut();
}
