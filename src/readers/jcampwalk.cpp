// The walk through a JCAMP-DX file's records, block by block: each data table
// is read once as its record is met, with the header records before it, and
// checked whole; only its place and its count are kept.
#include <cmath>
#include <optional>

#include "core/doubleprecision.h"
#include "core/exceptions.h"
#include "readers/jcamp.h"
#include "texts/messages.h"

namespace {

[[noreturn]] void Refuse(const std::string& Message) { throw Exception(Message); }

struct TValueAt {
    std::string_view Text;
    std::size_t Line = 0;  // 0: the block has no such record
};

// What a block's records have said so far.
struct TBlock {
    std::string Title;
    bool Link = false;
    TValueAt Blocks;
    TValueAt XFactor;
    TValueAt YFactor;
    TValueAt FirstX;
    TValueAt LastX;
    TValueAt NPoints;
    bool CommaSeen = false;
    bool PointSeen = false;
    bool Ntuples = false;
    bool Assignments = false;
    std::optional<TJcampTableForm> Table;
    std::uint64_t TablePoints = 0;
    int TableRank = 0;      // 2: XYDATA or XYPOINTS, 1: PEAK TABLE
    std::string OtherForm;  // of a table this reader does not give out
};

// The header records whose numbers show the block's decimal mark.
bool ShowsMark(const std::string& Label) {
    static const char* const Labels[] = {"FIRSTX", "LASTX", "DELTAX", "XFACTOR", "YFACTOR", "FIRSTY",
                                         "LASTY",  "MINX",  "MAXX",   "MINY",    "MAXY"};
    for (const char* Known : Labels)
        if (Label == Known) return true;
    return false;
}

// A title's lines joined by a blank, cut where it grows too long (never inside
// a UTF-8 character), so that no line of the file is copied whole.
void AddToTitle(std::string& Title, std::string_view Line) {
    const std::string_view Part = Trimmed(WithoutComment(Line));
    if (Part.empty() || Title.size() >= MostJcampTitleChars) return;
    if (!Title.empty()) Title += ' ';
    Title += Part.substr(0, MostJcampTitleChars + 1 - Title.size());
    if (Title.size() <= MostJcampTitleChars) return;
    std::size_t Cut = MostJcampTitleChars;
    while (Cut > 0 && (static_cast<unsigned char>(Title[Cut]) & 0xC0) == 0x80) --Cut;
    Title.resize(Cut);
}

// A table's form as a message names it: the file's bytes, so printable ASCII and short.
std::string Shown(const std::string& Form) {
    constexpr std::size_t MostChars = 40;
    std::string Text;
    for (char C : Form.substr(0, MostChars)) Text += C >= 0x20 && C < 0x7F ? C : '?';
    return Form.size() > MostChars ? Text + "..." : Text;
}

std::string NoBlanksUpper(std::string_view Text) {
    std::string Plain;
    for (char C : Text)
        if (C != ' ' && C != '\t') Plain += C;
    return UpperCased(Plain);
}

double NumberOf(const TValueAt& Value, double Absent) {
    if (Value.Line == 0) return Absent;
    const std::optional<THeaderNumber> Number = HeaderNumber(Value.Text);
    if (!Number) Refuse(JcampUnreadableMessage(Value.Line));
    if (!std::isfinite(Number->Value)) Refuse(JcampNotFiniteMessage(Value.Line));
    return Number->Value;
}

std::uint64_t CountOf(const TValueAt& Value) {
    const std::optional<std::uint64_t> Count = HeaderCount(Value.Text);
    if (!Count) Refuse(JcampUnreadableMessage(Value.Line));
    return *Count;
}

std::string FaultMessage(const TJcampTable& Table, const TJcampTableForm& Form) {
    const std::size_t Line = Table.FaultLine();
    switch (Table.Fault()) {
    case TJcampFault::Ambiguous: return JcampAmbiguousCommaMessage;
    case TJcampFault::NotFinite: return JcampNotFiniteMessage(Line);
    case TJcampFault::YCheck: return JcampYCheckMessage(Line);
    case TJcampFault::XCheck: return JcampXCheckMessage(Line);
    case TJcampFault::LoneX: return JcampLoneXMessage(Line);
    case TJcampFault::PointCount: return JcampPointCountMessage(*Form.Claimed, *Form.Claimed + 1);
    case TJcampFault::TooMany: return JcampTooManyPointsMessage;
    default: return JcampUnreadableMessage(Line);
    }
}

}  // namespace

class TJcampWalk {
public:
    TJcampWalk(const std::string& Bytes, TJcampFile& File) : FLines(Bytes), FFile(File) {}
    void Run();

private:
    void Record(std::string_view Line);
    void Open(std::string_view Title);
    void Close();
    void Finish(const TBlock& Block);
    void Leave(const TBlock& Block, const std::string& Reason, const std::string& Refusal);
    void Header(TBlock& Block, const TJcampRecord& Record);
    void Table(TBlock& Block, const TJcampRecord& Record);
    TJcampTableForm FormOf(const TBlock& Block, TJcampTableKind Kind) const;
    void SkipTable();
    void Trailing();
    TBlock& Current() { return FNested ? *FNested : *FTop; }

    TJcampLines FLines;
    TJcampFile& FFile;
    std::optional<TBlock> FTop;
    std::optional<TBlock> FNested;  // a block of the LINK FTop
    std::uint64_t FBlocks = 0;
    std::uint64_t FGiven = 0;  // the points of the spectra so far
    bool FInTitle = false;
    bool FDone = false;
};

TJcampFile::TJcampFile(const std::string& Bytes) {
    TDoublePrecision Precision;
    TJcampWalk(Bytes, *this).Run();
}

void TJcampWalk::Run() {
    while (!FDone && !FLines.AtEnd()) {
        const std::string_view Line = FLines.Next();
        if (IsRecordLine(Line))
            Record(Line);
        else if (!FTop && !Trimmed(Line).empty())
            Refuse(JcampNoSpectrumMessage);
        else if (FInTitle)
            AddToTitle(Current().Title, Line);
    }
    if (!FDone) Refuse(FTop ? JcampCutMessage : JcampNoSpectrumMessage);
    Trailing();
}

void TJcampWalk::Record(std::string_view Line) {
    const TJcampRecord R = RecordOf(Line);
    FInTitle = false;
    if (R.Label == "TITLE") return Open(R.Value);
    if (!FTop) Refuse(JcampNoSpectrumMessage);
    if (R.Label == "END") return Close();
    TBlock& Block = Current();
    if (R.Label == "XYDATA" || R.Label == "XYPOINTS" || R.Label == "PEAKTABLE") return Table(Block, R);
    // Once a LINK's blocks have begun it stays one: a later DATA TYPE= of its
    // own would make its first block the file's only spectrum.
    if (R.Label == "DATATYPE") {
        if (!FNested && FBlocks == 0) Block.Link = UpperCased(Trimmed(R.Value)) == "LINK";
    } else if (R.Label == "BLOCKS") {
        Block.Blocks = {R.Value, FLines.Number()};
    } else if (R.Label == "NTUPLES") {
        Block.Ntuples = true;
    } else if (R.Label == "PEAKASSIGNMENTS") {
        Block.Assignments = true;
    } else {
        Header(Block, R);
    }
}

void TJcampWalk::Open(std::string_view Title) {
    if (FTop && (!FTop->Link || FNested)) Refuse(JcampUnendedBlockMessage(FLines.Number()));
    if (FTop && ++FBlocks > MostJcampBlocks) Refuse(JcampTooManyBlocksMessage);
    TBlock& Block = FTop ? FNested.emplace() : FTop.emplace();
    AddToTitle(Block.Title, Title);
    FInTitle = true;
}

void TJcampWalk::Close() {
    if (FNested) {
        Finish(*FNested);
        FNested.reset();
        return;
    }
    FDone = true;
    if (!FTop->Link) return Finish(*FTop);
    if (FTop->Blocks.Line == 0) Refuse(JcampMissingRecordMessage("##BLOCKS="));
    const std::uint64_t Claimed = CountOf(FTop->Blocks);
    if (Claimed != FBlocks) Refuse(JcampBlockCountMessage(Claimed, FBlocks));
    if (FFile.FSpectra.empty()) Refuse(JcampNoSpectrumMessage);
    FFile.FLink = true;
}

void TJcampWalk::Finish(const TBlock& Block) {
    if (Block.Ntuples) return Leave(Block, JcampNtuplesBlockMessage, JcampNtuplesMessage);
    if (Block.Table && Block.TablePoints > 0) {
        FFile.FSpectra.emplace_back(Block.Title, *Block.Table, Block.TablePoints);
        FGiven += Block.TablePoints;
        return;
    }
    if (Block.OtherForm == "(XYW..XYW)") return Leave(Block, JcampPeakWidthsBlockMessage, JcampPeakWidthsMessage);
    if (!Block.OtherForm.empty())
        return Leave(Block, JcampTableFormBlockMessage(Block.OtherForm), JcampTableFormMessage(Block.OtherForm));
    if (Block.Assignments) return Leave(Block, JcampAssignmentsBlockMessage, JcampNoSpectrumMessage);
    Leave(Block, JcampNoTableBlockMessage, JcampNoSpectrumMessage);
}

void TJcampWalk::Leave(const TBlock& Block, const std::string& Reason, const std::string& Refusal) {
    if (!FTop->Link) Refuse(Refusal);
    FFile.FLeftOut.emplace_back(Block.Title, Reason);
}

void TJcampWalk::Header(TBlock& Block, const TJcampRecord& Record) {
    const TValueAt Value{Record.Value, FLines.Number()};
    const std::string& Label = Record.Label;
    if (Label == "XFACTOR") Block.XFactor = Value;
    if (Label == "YFACTOR") Block.YFactor = Value;
    if (Label == "FIRSTX") Block.FirstX = Value;
    if (Label == "LASTX") Block.LastX = Value;
    if (Label == "NPOINTS") Block.NPoints = Value;
    if (!ShowsMark(Label)) return;
    if (const std::optional<THeaderNumber> Number = HeaderNumber(Record.Value)) {
        Block.CommaSeen |= Number->Mark == TDecimalMark::Comma;
        Block.PointSeen |= Number->Mark == TDecimalMark::Point;
    }
}

// A block takes its first XYDATA or XYPOINTS that holds a point, else its
// first such PEAK TABLE; the LINK's own records and the tables of an NTUPLES
// block give no spectrum.
void TJcampWalk::Table(TBlock& Block, const TJcampRecord& Record) {
    const int Rank = Record.Label == "PEAKTABLE" ? 1 : 2;
    if (Block.Link || Block.Ntuples || Rank <= Block.TableRank) return SkipTable();
    const std::string Form = NoBlanksUpper(Record.Value);
    TJcampTableKind Kind = TJcampTableKind::Pairs;
    if (Form == "(X++(Y..Y))" && Record.Label == "XYDATA") {
        Kind = TJcampTableKind::Evenly;
    } else if (Form != "(XY..XY)") {
        if (Block.OtherForm.empty()) Block.OtherForm = Shown(Form);
        return SkipTable();
    }
    TJcampTableForm Table = FormOf(Block, Kind);
    const char* Start = FLines.Position();
    const std::size_t FirstLine = FLines.Number() + 1;
    TJcampTable Reader(Table, FLines, MostJcampPoints - FGiven);
    Reader.LeaveX();
    TJcampPoint Point;
    while (Reader.Next(Point)) {
    }
    if (Reader.Fault() != TJcampFault::None) Refuse(FaultMessage(Reader, Table));
    if (Table.Claimed && Reader.Points() != *Table.Claimed)
        Refuse(JcampPointCountMessage(*Table.Claimed, Reader.Points()));
    FLines = Reader.Lines();
    if (Reader.Points() == 0) return;  // no spectrum: a later table may still hold it
    Table.Data = std::string_view(Start, static_cast<std::size_t>(FLines.Position() - Start));
    Table.FirstLine = FirstLine;
    Block.Table = Table;
    Block.TablePoints = Reader.Points();
    Block.TableRank = Rank;
}

TJcampTableForm TJcampWalk::FormOf(const TBlock& Block, TJcampTableKind Kind) const {
    TJcampTableForm Form;
    Form.Kind = Kind;
    Form.Mark = Block.CommaSeen   ? TDecimalMark::Comma
                : Block.PointSeen ? TDecimalMark::Point
                                  : TDecimalMark::Unknown;
    Form.XFactor = NumberOf(Block.XFactor, 1);
    Form.YFactor = NumberOf(Block.YFactor, 1);
    if (Block.NPoints.Line != 0) {
        Form.Claimed = CountOf(Block.NPoints);
        if (*Form.Claimed > MostJcampPoints - FGiven) Refuse(JcampTooManyPointsMessage);
    }
    if (Kind == TJcampTableKind::Pairs) return Form;
    if (Block.FirstX.Line == 0) Refuse(JcampMissingRecordMessage("##FIRSTX="));
    if (Block.LastX.Line == 0) Refuse(JcampMissingRecordMessage("##LASTX="));
    if (!Form.Claimed) Refuse(JcampMissingRecordMessage("##NPOINTS="));
    Form.FirstX = NumberOf(Block.FirstX, 0);
    Form.LastX = NumberOf(Block.LastX, 0);
    const double Room = GridRoom(*Form.Claimed);
    if (std::fabs(Form.FirstX) > Room) Refuse(JcampNotFiniteMessage(Block.FirstX.Line));
    if (std::fabs(Form.LastX) > Room) Refuse(JcampNotFiniteMessage(Block.LastX.Line));
    return Form;
}

void TJcampWalk::SkipTable() {
    while (!FLines.AtEnd() && !FLines.AtRecord()) FLines.Next();
}

// What follows the file's ##END= is left alone, unless it begins another
// spectrum, which would be lost unnoticed.
void TJcampWalk::Trailing() {
    while (!FLines.AtEnd()) {
        const std::string_view Line = FLines.Next();
        if (IsRecordLine(Line) && RecordOf(Line).Label == "TITLE") Refuse(JcampTrailingSpectrumMessage);
    }
}
