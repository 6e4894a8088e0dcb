/*
 * Reads a JCAMP-DX text into spectra and a verdict: readable, refused or unsure. The text is cut
 * into lines and the lines into records, each a label with the data lines below it. Header records
 * are kept as text until a table record turns its data lines into tokens and the tokens into
 * points. A record goes to the nested block if one is open, else to the outer one, and a single
 * point counter runs through all blocks. The first problem met throws TStop, which the entry point
 * turns into a model without spectra, so the order of the checks decides between refused and
 * unsure.
 */
#include "fuzz/jcampmodel.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The cap counts for the whole file: the blocks of a LINK share it.
constexpr std::size_t MostPoints = 10'000'000;

// A verdict the reading gives up at: refused, or unsure.
struct TStop {
    // True ends up as Sure = false in the model; false is a firm refusal, which leaves Sure true.
    bool Unsure;
};
[[noreturn]] void Refused() { throw TStop{false}; }
[[noreturn]] void Unsure() { throw TStop{true}; }

bool Digit(char C) { return C >= '0' && C <= '9'; }

// CR, LF and the pair CR LF each end one line. Empty lines are kept, but a last line without an
// end is added only if it holds something.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Out;
    std::string Line;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\r' && Text[I] != '\n') {
            Line += Text[I];
            continue;
        }
        // Without this step a CR LF pair would give an extra empty line.
        if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        Out.push_back(Line);
        Line.clear();
    }
    if (!Line.empty()) Out.push_back(Line);
    return Out;
}

std::string NoComment(const std::string& Line) { return Line.substr(0, Line.find("$$")); }

std::string Trim(const std::string& Text) {
    const std::size_t B = Text.find_first_not_of(" \t");
    if (B == std::string::npos) return "";
    return Text.substr(B, Text.find_last_not_of(" \t") - B + 1);
}

bool IsRecord(const std::string& Line) { return Trim(Line).rfind("##", 0) == 0; }

// Label as compared (no blanks, '-', '/', '_'; upper case) and value.
void Record(const std::string& Line, std::string& Label, std::string& Value) {
    // The comment goes before the '=' is looked for, so an '=' behind $$ does not count. Callers
    // pass lines that begin with ##, which keeps Eq at 2 or more: "##Data Type= x" gives the label
    // DATATYPE and the value " x", still with its blank.
    const std::string Text = NoComment(Trim(Line));
    const std::size_t Eq = Text.find('=');
    if (Eq == std::string::npos) Unsure();
    Label.clear();
    for (char C : Text.substr(2, Eq - 2))
        if (C != ' ' && C != '\t' && C != '-' && C != '/' && C != '_')
            Label += (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
    Value = Text.substr(Eq + 1);
}

// A header number and its decimal mark ('c' comma, 'p' point, 0 none);
// false when the text is no number.
bool HeaderValue(const std::string& Value, double& V, char& Mark) {
    std::string Text = Trim(Value);
    if (Text.empty() || Text.find_first_not_of("+-0123456789.,eE") != std::string::npos) return false;
    // With both marks present the comma is reported, but "1,234.5" then becomes "1.234.5", where
    // strtod stops early, and the text is no number.
    Mark = Text.find(',') != std::string::npos ? 'c' : Text.find('.') != std::string::npos ? 'p' : 0;
    for (char& C : Text)
        if (C == ',') C = '.';
    char* End = nullptr;
    V = std::strtod(Text.c_str(), &End);
    return End != Text.c_str() && *End == '\0';
}

// A header number where the table needs it: one that is no number, or no
// finite one, refuses the file.
double Needed(const std::string& Value) {
    double V = 0;
    char Mark = 0;
    if (!HeaderValue(Value, V, Mark) || !std::isfinite(V)) Refused();
    return V;
}

// One number of a data line. Value carries the sign, Count the bare magnitude; Count matters for a
// DUP, where it says how often the value stands in all, the first time included.
struct TToken {
    char Kind;  // 'A' a plain number, 'S' SQZ, 'D' DIF, 'U' DUP
    double Value;
    std::uint64_t Count;
};

// A line's numbers; Comma: a comma between digits is the decimal mark; Open:
// the header left the mark open, so such a comma leaves the reading unsure.
std::vector<TToken> Tokens(const std::string& Line, bool Comma, bool Open) {
    std::vector<TToken> Out;
    const std::size_t N = Line.size();
    // With the decimal comma "1,5" is one number, while in "1, 5" no digit follows the comma and
    // it separates two.
    auto DecimalComma = [&](std::size_t I) { return Comma && Line[I] == ',' && I + 1 < N && Digit(Line[I + 1]); };
    for (std::size_t I = 0; I < N;) {
        const char C = Line[I];
        if (C == ',' && Open && I > 0 && Digit(Line[I - 1]) && I + 1 < N && Digit(Line[I + 1])) Unsure();
        if (C == ' ' || C == '\t' || C == ',' || C == ';') {
            ++I;
            continue;
        }
        if (Digit(C) || C == '+' || C == '-' || C == '.') {
            std::string Text;
            if (C == '+' || C == '-') Text += Line[I++];
            std::size_t Digits = 0;
            while (I < N && Digit(Line[I])) Text += Line[I++], ++Digits;
            if (I < N && (Line[I] == '.' || DecimalComma(I))) {
                Text += '.';
                ++I;
                while (I < N && Digit(Line[I])) Text += Line[I++], ++Digits;
            }
            // A lone sign or point is no number, nor is a sign before a letter form.
            if (Digits == 0) Refused();
            // An exponent needs its sign, because E and e are also SQZ digits: "1E-3" is 0.001,
            // but "1E5" is 1 followed by the SQZ number 55.
            if (I + 2 < N && (Line[I] == 'E' || Line[I] == 'e') && (Line[I + 1] == '+' || Line[I + 1] == '-') &&
                Digit(Line[I + 2])) {
                Text += Line.substr(I, 2);
                I += 2;
                while (I < N && Digit(Line[I])) Text += Line[I++];
            }
            // A second decimal mark, as in "1.2.3", refuses the file instead of starting another
            // number at ".3".
            if (Text.size() > 64 || (I < N && (Line[I] == '.' || DecimalComma(I)))) Refused();
            const double V = std::strtod(Text.c_str(), nullptr);
            if (!std::isfinite(V)) Refused();
            Out.push_back({'A', V, 0});
            continue;
        }
        char Kind = 0;
        int First = 0;
        // The letter holds the sign and the first digit, and plain digits may follow: "B3" is 23,
        // "b3" is -23, "K" a difference of 2, "T0" a count of 20.
        if (C == '@') Kind = 'S', First = 0;
        else if (C >= 'A' && C <= 'I') Kind = 'S', First = C - 'A' + 1;
        else if (C >= 'a' && C <= 'i') Kind = 'S', First = -(C - 'a' + 1);
        else if (C == '%') Kind = 'D', First = 0;
        else if (C >= 'J' && C <= 'R') Kind = 'D', First = C - 'J' + 1;
        else if (C >= 'j' && C <= 'r') Kind = 'D', First = -(C - 'j' + 1);
        else if (C >= 'S' && C <= 'Z') Kind = 'U', First = C - 'S' + 1;
        else if (C == 's') Kind = 'U', First = 9;
        else Refused();
        ++I;
        std::string Digits;
        while (I < N && Digit(Line[I])) Digits += Line[I++];
        if (I < N && (Line[I] == '.' || DecimalComma(I))) Refused();
        if (Kind != 'U' && Digits.size() > 17) Refused();
        if (Digits.size() > 17) Refused();  // a count far beyond the cap
        // The letter's digit and at most 17 more make 18 digits, which fit into 64 bits, so the
        // sum below cannot wrap.
        std::uint64_t Magnitude = static_cast<std::uint64_t>(First < 0 ? -First : First);
        for (char D : Digits) Magnitude = Magnitude * 10 + static_cast<std::uint64_t>(D - '0');
        Out.push_back({Kind, (First < 0 ? -1.0 : 1.0) * static_cast<double>(Magnitude), Magnitude});
    }
    return Out;
}

// A block's records so far, their values as written until a table needs them.
struct TBlock {
    std::string Title;
    bool Link = false, Ntuples = false, HasTable = false;
    // Kept as text so that a bad number refuses the file only when a table needs it. A later
    // record of the same label replaces the earlier one.
    std::optional<std::string> Blocks, NPoints, XFactor, YFactor, FirstX, LastX;
    bool CommaSeen = false, PointSeen = false;
    TModelSpectrum Spectrum;
    std::optional<std::uint64_t> Claimed;  // NPOINTS, once a table is read
    double XF = 1, YF = 1;
};

// A whole number without sign. The limit of 15 digits, leading zeros included, keeps the
// conversion within 64 bits.
std::uint64_t Count(const std::string& Value) {
    const std::string Text = Trim(Value);
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string::npos) Refused();
    if (Text.size() > 15) Refused();
    return std::strtoull(Text.c_str(), nullptr, 10);
}

// The one place where points are added. Both limits are checked before the vectors grow, so a
// table that holds more than its NPOINTS is refused at the first point too many; one that holds
// fewer is found in Table.
void Point(TBlock& B, double X, double Y, std::size_t& Given) {
    if (++Given > MostPoints) Refused();
    if (B.Claimed && B.Spectrum.Y.size() >= *B.Claimed) Refused();
    if (!std::isfinite(X * 1.0) || !std::isfinite(Y)) Refused();
    B.Spectrum.X.push_back(X);
    B.Spectrum.Y.push_back(Y);
}

double Scaled(double V, double F) {
    // A product beyond about 1e300 leaves the reading unsure, before it can overflow. With a
    // factor of 1 the value passes at any finite size, and a factor of 0 makes the bound infinite,
    // so it passes too.
    if (F != 1 && std::fabs(V) > 1e300 / std::fabs(F)) Unsure();
    const double P = V * F;
    if (!std::isfinite(P)) Refused();
    return P;
}

// The tokens of all lines are gathered before they are paired, so a pair may be split over two
// lines. Only plain numbers may stand here, and their count must be even.
void Pairs(TBlock& B, const std::vector<std::string>& Data, bool Comma, bool Open, std::size_t& Given) {
    std::vector<TToken> All;
    for (const std::string& Line : Data)
        for (const TToken& T : Tokens(NoComment(Line), Comma, Open)) All.push_back(T);
    if (All.size() % 2 != 0) Refused();
    for (std::size_t I = 0; I < All.size(); I += 2) {
        if (All[I].Kind != 'A' || All[I + 1].Kind != 'A') Refused();
        Point(B, Scaled(All[I].Value, B.XF), Scaled(All[I + 1].Value, B.YF), Given);
    }
}

// Expands lines that each start with an X and go on with Y values. The stored X come from FIRSTX,
// LASTX and NPOINTS; the X written in a line is only compared with them. Value and Dif stay
// unscaled, since the differences are in the units of the file, and YFACTOR is applied as each
// point is added.
void Evenly(TBlock& B, const std::vector<std::string>& Data, bool Comma, bool Open, std::size_t& Given) {
    if (!B.FirstX || !B.LastX || !B.Claimed) Refused();
    const double Last = static_cast<double>(*B.Claimed) - 1;
    const double First = Needed(*B.FirstX), Final = Needed(*B.LastX);
    // Keeps the product of index and range in Grid finite. The lower bound of 1 covers tables of
    // one point or none, where Last is 0 or -1.
    if (std::fabs(First) > 1e300 / std::max(1.0, Last) || std::fabs(Final) > 1e300 / std::max(1.0, Last)) Unsure();
    const double Step = Last > 0 ? std::fabs(Final - First) / Last : 0;
    // With 0 to 9 in 10 points, Last is 9, Step is 1 and point 3 lies at 3. With fewer than two
    // points claimed there is no step, and each point lies at FIRSTX.
    auto Grid = [&](std::size_t P) { return Last > 0 ? First + static_cast<double>(P) * (Final - First) / Last : First; };
    B.Spectrum.Scale = std::max(std::fabs(First), std::fabs(Final));
    // Have: a value has been read that a difference or a repeat can build on. LastDif: the latest
    // value came from a difference. CheckDue: the last line with values ended in one, so the next
    // must begin by repeating its final value.
    bool Have = false, LastDif = false, CheckDue = false;
    double Value = 0, Dif = 0;
    // With a step of 1 and a point at 3, a line X of 3.4 passes, 3.6 is unsure and 4 is refused.
    auto CheckX = [&](double LineX, std::size_t P) {
        const double Off = std::fabs(LineX - Grid(P));
        if (Step > 0 && Off <= 0.45 * Step) return;
        if (Step > 0 && Off > 0.95 * Step) Refused();
        Unsure();  // between, or no step to measure by: the program's margin decides
    };
    // The number of Y so far is the index of the point about to be added, so Grid is taken before
    // Point appends.
    auto Add = [&](double V) { Point(B, Grid(B.Spectrum.Y.size()), Scaled(V, B.YF), Given); };
    for (const std::string& Line : Data) {
        const std::vector<TToken> T = Tokens(NoComment(Line), Comma, Open);
        if (T.empty()) continue;
        if (T[0].Kind != 'A') Refused();
        const double LineX = Scaled(T[0].Value, B.XF);
        bool FirstY = true, AfterDup = false;
        for (std::size_t I = 1; I < T.size(); ++I) {
            const TToken& K = T[I];
            if (K.Kind == 'U') {
                // A count needs a value before it in the same line, and two counts in a row are
                // refused.
                if (FirstY || AfterDup || !Have) Refused();
                AfterDup = true;
                // Checked before the loop, so that a huge count is refused without adding points
                // first.
                if (K.Count == 0 || Given + K.Count - 1 > MostPoints) Refused();
                for (std::uint64_t R = 1; R < K.Count; ++R) {
                    // After a difference it is the difference that repeats: 3, then j, then T
                    // gives 3, 2, 1. After any other value the value itself repeats.
                    if (LastDif) Value += Dif;
                    Add(Value);
                }
                continue;
            }
            AfterDup = false;
            if (K.Kind == 'D') {
                // A difference needs a value to start from, and it cannot take the place of a
                // check value that is due.
                if (!Have || (FirstY && CheckDue)) Refused();
                if (FirstY) CheckX(LineX, B.Spectrum.Y.size());
                Dif = K.Value, Value += Dif, LastDif = true;
                Add(Value);
            } else if (FirstY && CheckDue) {
                // The check value repeats a point that is already there: it is compared, not
                // added, and its X belongs to the last index, not the next.
                CheckX(LineX, B.Spectrum.Y.size() - 1);
                if (K.Value != Value) Refused();
                // A line that holds just the check value therefore leaves no check due for the
                // line after it.
                LastDif = false;
            } else {
                if (FirstY) CheckX(LineX, B.Spectrum.Y.size());
                Value = K.Value, Have = true, LastDif = false;
                Add(Value);
            }
            FirstY = false;
        }
        // A line with an X alone changes nothing here, so a check that is due waits for the next
        // line with values.
        if (!FirstY) CheckDue = LastDif;
    }
}

// Uses the headers read before this record; those that follow do not change the table. Forms other
// than the two below are passed over, and the block then has no table from this record.
void Table(TBlock& B, const std::string& Label, const std::string& Value, const std::vector<std::string>& Data,
           std::size_t& Given) {
    std::string Form;
    for (char C : Value)
        if (C != ' ' && C != '\t') Form += (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
    const bool Evenly_ = Label == "XYDATA" && Form == "(X++(Y..Y))";
    if (!Evenly_ && Form != "(XY..XY)") return;
    // A comma in any header number makes the comma the mark: a factor of "1.0" beside it is the same either way.
    const bool Comma = B.CommaSeen, Open = !B.CommaSeen && !B.PointSeen;
    B.XF = B.XFactor ? Needed(*B.XFactor) : 1;
    B.YF = B.YFactor ? Needed(*B.YFactor) : 1;
    if (B.NPoints) B.Claimed = Count(*B.NPoints);
    // Given cannot be above the cap here, since Point throws once it is passed, so the subtraction
    // does not wrap.
    if (B.Claimed && *B.Claimed > MostPoints - Given) Refused();
    B.Spectrum = {};
    Evenly_ ? Evenly(B, Data, Comma, Open, Given) : Pairs(B, Data, Comma, Open, Given);
    if (B.Claimed && B.Spectrum.Y.size() != *B.Claimed) Refused();
    // A table without points does not count, and another may follow it in the block.
    B.HasTable = !B.Spectrum.Y.empty();
}

void Header(TBlock& B, const std::string& Label, const std::string& Value) {
    // The headers whose numbers show which decimal mark the file uses. Text that is no number
    // gives no hint.
    static const char* const Marked[] = {"FIRSTX", "LASTX", "DELTAX", "XFACTOR", "YFACTOR", "FIRSTY",
                                         "LASTY",  "MINX",  "MAXX",   "MINY",    "MAXY"};
    if (Label == "XFACTOR") B.XFactor = Value;
    if (Label == "YFACTOR") B.YFactor = Value;
    if (Label == "FIRSTX") B.FirstX = Value;
    if (Label == "LASTX") B.LastX = Value;
    if (Label == "NPOINTS") B.NPoints = Value;
    double V = 0;
    char Mark = 0;
    for (const char* M : Marked)
        if (Label == M && HeaderValue(Value, V, Mark)) {
            B.CommaSeen = B.CommaSeen || Mark == 'c';
            B.PointSeen = B.PointSeen || Mark == 'p';
        }
}

// Title and the lines that go on with it, trimmed and joined by a blank.
void AddToTitle(std::string& Title, const std::string& Line) {
    const std::string Part = Trim(NoComment(Line));
    if (Part.empty()) return;
    if (!Title.empty()) Title += ' ';
    Title += Part;
}

// Takes over a finished block's spectrum. A block without a table, or with NTUPLES, is dropped
// silently here; for the outer block Read refuses that before the call.
void Close(TJcampModel& M, TBlock& B) {
    if (B.Title.size() > 900) Unsure();  // the program cuts long titles
    if (B.Ntuples || !B.HasTable) return;
    B.Spectrum.Title = B.Title;
    M.Spectra.push_back(B.Spectrum);
}

// Walks through the records up to the outer block's END. Everything from the first 0x1A byte on is
// ignored.
TJcampModel Read(const std::string& Bytes) {
    const std::vector<std::string> All = Lines(Bytes.substr(0, Bytes.find('\x1A')));
    TJcampModel M;
    std::optional<TBlock> Top, Nested;
    std::uint64_t BlocksSeen = 0;
    std::size_t Given = 0, L = 0;
    // Before the first record only blank lines may stand; even a $$ comment there refuses the
    // file.
    for (; L < All.size() && !IsRecord(All[L]); ++L)
        if (!Trim(All[L]).empty()) Refused();
    bool Done = false;
    for (; L < All.size() && !Done; ++L) {
        std::string Label, Value;
        Record(All[L], Label, Value);
        std::vector<std::string> Data;
        while (L + 1 < All.size() && !IsRecord(All[L + 1])) Data.push_back(All[++L]);
        if (Label == "TITLE") {
            // A second TITLE opens a nested block, which needs an outer LINK and no nested block
            // still open: blocks go one level deep.
            if (Top && (!Top->Link || Nested)) Refused();
            if (Top && ++BlocksSeen > 1000) Refused();
            TBlock& B = Top ? Nested.emplace() : Top.emplace();
            AddToTitle(B.Title, Value);
            for (const std::string& Line : Data) AddToTitle(B.Title, Line);
            continue;
        }
        if (!Top) Refused();
        TBlock& B = Nested ? *Nested : *Top;
        if (Label == "END") {
            if (Nested) {
                Close(M, *Nested);
                Nested.reset();
                continue;
            }
            Done = true;
            M.Link = Top->Link;
            if (!Top->Link) {
                if (Top->Ntuples || !Top->HasTable) Refused();
                // Here BLOCKS must equal the number of nested blocks, those without a spectrum
                // included, and at least one must have given a spectrum.
                Close(M, *Top);
            } else if (!Top->Blocks || Count(*Top->Blocks) != BlocksSeen || M.Spectra.empty()) {
                Refused();
            }
        } else if (Label == "XYDATA" || Label == "XYPOINTS" || Label == "PEAKTABLE") {
            if (B.Link || B.Ntuples || B.HasTable || Label == "PEAKTABLE") Unsure();  // which table counts
            Table(B, Label, Value, Data, Given);
        } else if (Label == "DATATYPE") {
            std::string Kind = Trim(Value);
            for (char& C : Kind) C = (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
            if (!Nested && BlocksSeen == 0) B.Link = Kind == "LINK";  // a LINK's blocks begun, it stays one
        } else if (Label == "BLOCKS") {
            B.Blocks = Value;
        } else if (Label == "NTUPLES") {
            B.Ntuples = true;
        } else {
            Header(B, Label, Value);
        }
    }
    if (!Done) Refused();
    // After the last end another title is a spectrum the program will not lose unnoticed.
    for (; L < All.size(); ++L)
        if (IsRecord(All[L])) Unsure();
    M.Readable = true;
    return M;
}

}  // namespace

// Looks at the first line that is not blank: it must be a TITLE record, however the label is
// spaced or cased.
int ModelJcampProbe(const std::string& Bytes) {
    const std::string Text = Bytes.substr(0, Bytes.find('\x1A'));
    const std::size_t Start = Text.find_first_not_of(" \t\r\n");
    if (Start == std::string::npos || Text.compare(Start, 2, "##") != 0) return 0;
    const std::string Line = NoComment(Text.substr(Start, Text.find_first_of("\r\n", Start) - Start));
    const std::size_t Eq = Line.find('=');
    if (Eq == std::string::npos) return 0;
    std::string Label;
    try {
        std::string Value;
        Record(Line, Label, Value);
    } catch (const TStop&) {
        return 0;
    }
    if (Label != "TITLE") return 0;
    // The program looks at the head of the first line that is not blank: a
    // label that runs far into it is beyond that head.
    const std::size_t Cr = Start == 0 ? std::string::npos : Text.find_last_of('\r', Start - 1);
    // The distance is measured from the last CR before the label, and an LF counts as a character:
    // "\r\n##TITLE=" gives 1 and, with the '=' at 7, a sum of 8. Behind 42 blanks the sum is 49
    // and the answer yes; one blank more makes it unsure.
    const std::size_t Into = Start - (Cr == std::string::npos ? 0 : Cr + 1);
    return Into + Eq < 50 ? 1 : -1;
}

// The one way in for a whole file. A stop discards the spectra read so far, so a model that is not
// Readable has none.
TJcampModel ModelJcampFile(const std::string& Bytes) {
    try {
        return Read(Bytes);
    } catch (const TStop& Stop) {
        TJcampModel M;
        M.Sure = !Stop.Unsure;
        return M;
    }
}
