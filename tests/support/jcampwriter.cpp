/*
 * Writes JCAMP-DX text for tests, from single number tokens up to whole blocks and LINKs.
 * EvenlyLines turns integer y values into table lines through Encoded, carrying the last value and
 * the point count from line to line so that it can add y checks. Lines end in a plain newline
 * throughout; WithLineEnds and DecimalComma rework finished text.
 */
#include "support/jcampwriter.h"

#include <cstdlib>

namespace Jcamp {

namespace {

// Magnitude's digits, the first as a character: Zero for 0, else One and
// those after it for 1 to 9.
std::string Asdf(std::int64_t Magnitude, char Zero, char One) {
    // The first digit carries the sign through the letter chosen by the caller: Sqz(12) is A2,
    // Sqz(-12) is a2, Dif(-3) is l.
    const std::string Digits = std::to_string(Magnitude);
    const char First = Digits[0] == '0' ? Zero : static_cast<char>(One + (Digits[0] - '1'));
    return First + Digits.substr(1);
}

std::string Plain(std::int64_t Value, TForm Form) {
    const std::string Text = std::to_string(Value);
    // A blank or a sign has to separate these forms; SQZ needs neither, as its first letter starts
    // a new number.
    if (Form == TForm::Affn) return " " + Text;
    if (Form == TForm::Pac) return Value < 0 ? Text : "+" + Text;
    return Sqz(Value);
}

bool IsDif(TForm Form) { return Form == TForm::Dif || Form == TForm::DifDup; }
bool HasDup(TForm Form) { return Form == TForm::SqzDup || Form == TForm::DifDup; }

// Ys after Base (or all values, when there is none) in Form; whether the
// last token is a difference.
std::string Encoded(const std::vector<std::int64_t>& Ys, TForm Form, const std::int64_t* Base, bool& EndsInDif) {
    std::string Text;
    EndsInDif = false;
    std::size_t I = 0;
    // A difference needs a value to start from, so without Base the first one is written in full.
    if (IsDif(Form) && !Base && !Ys.empty()) Text += Sqz(Ys[I++]);
    while (I < Ys.size()) {
        const std::int64_t Before = I > 0 ? Ys[I - 1] : (Base ? *Base : 0);
        const std::int64_t Step = Ys[I] - Before;
        std::size_t Run = 1;
        // For differences a run is of equal steps, not equal values: 1, 2, 3 in DifDup gives AJT.
        // The count includes the token repeated, so T, 2, stands for two steps.
        auto Same = [&](std::size_t J) { return IsDif(Form) ? Ys[J] - Ys[J - 1] == Step : Ys[J] == Ys[I]; };
        while (HasDup(Form) && I + Run < Ys.size() && Same(I + Run)) ++Run;
        Text += IsDif(Form) ? Dif(Step) : Plain(Ys[I], Form);
        if (Run > 1) Text += Dup(static_cast<std::int64_t>(Run));
        EndsInDif = IsDif(Form);
        I += Run;
    }
    return Text;
}

}  // namespace

std::string Record(const std::string& Label, const std::string& Value) { return "##" + Label + "=" + Value + "\n"; }

std::string Block(const std::string& Title, const std::string& Body) {
    return Record("TITLE", Title) + Record("JCAMP-DX", "4.24") + Body + Record("END", "");
}

std::string Link(const std::string& Title, const std::vector<std::string>& Blocks, int Claimed) {
    std::string Text = Record("TITLE", Title) + Record("JCAMP-DX", "5.01") + Record("DATA TYPE", "LINK") +
                       Record("BLOCKS", std::to_string(Claimed >= 0 ? Claimed : static_cast<int>(Blocks.size())));
    for (const std::string& B : Blocks) Text += B;
    return Text + Record("END", "");
}

std::string Sqz(std::int64_t Value) { return Asdf(std::llabs(Value), '@', Value < 0 ? 'a' : 'A'); }
std::string Dif(std::int64_t Difference) { return Asdf(std::llabs(Difference), '%', Difference < 0 ? 'j' : 'J'); }
// S to Z are 1 to 8, s is 9.
std::string Dup(std::int64_t Count) {
    // Count must be at least 1, as there is no letter for 0.
    const std::string Digits = std::to_string(Count);
    return (Digits[0] == '9' ? 's' : static_cast<char>('S' + (Digits[0] - '1'))) + Digits.substr(1);
}

// Lines of 1, 2, 3 and of 4 in Dif, with checks, from x 0 in steps of 1, become 0AJJ and 2CJ: C
// repeats the 3, and the x is that of the repeated point.
std::string EvenlyLines(const std::vector<TYLine>& Lines, std::int64_t FirstX, std::int64_t StepX, bool Checks) {
    std::string Text;
    std::int64_t Points = 0;
    std::int64_t Last = 0;
    bool CheckDue = false;
    for (const TYLine& Line : Lines) {
        const bool Check = Checks && CheckDue;
        std::string Tokens = Check ? Plain(Last, Line.Form) : "";
        const std::int64_t First = Check ? Points - 1 : Points;
        bool EndsInDif = false;
        Tokens += Encoded(Line.Y, Line.Form, Check ? &Last : nullptr, EndsInDif);
        Text += std::to_string(FirstX + StepX * First) + Tokens + "\n";
        // An empty line leaves the last value and a check still due as they were.
        if (!Line.Y.empty()) {
            Last = Line.Y.back();
            CheckDue = EndsInDif;
        }
        Points += static_cast<std::int64_t>(Line.Y.size());
    }
    return Text;
}

std::string PairLines(const std::vector<std::pair<std::string, std::string>>& Pairs, const std::string& Between) {
    std::string Text;
    for (const auto& [X, Y] : Pairs) Text += X + Between + Y + "\n";
    return Text;
}

std::string WithLineEnds(const std::string& Text, const std::string& End) {
    std::string Ended;
    // Replaces only newlines, so Text should not already hold carriage returns.
    for (char C : Text) Ended += C == '\n' ? End : std::string(1, C);
    return Ended;
}

std::string DecimalComma(std::string Number) {
    for (char& C : Number)
        if (C == '.') C = ',';
    return Number;
}

}  // namespace Jcamp
