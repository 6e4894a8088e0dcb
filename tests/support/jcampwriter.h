// Writes JCAMP-DX text from the facts of the format, so that a test states its
// input: records with labels spelled as the test likes, data tables of given
// whole numbers in each number form, (XY..XY) pairs, LINK containers, and the
// line ends a file may have. Lines end in LF until WithLineEnds says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Jcamp {

// "##Label=Value" and its line end.
std::string Record(const std::string& Label, const std::string& Value);
// A block: its ##TITLE=, ##JCAMP-DX=, the records and tables of Body, ##END=.
std::string Block(const std::string& Title, const std::string& Body);
// A LINK of the blocks: ##DATA TYPE=LINK, ##BLOCKS= (Claimed, else their
// count), the blocks, then the container's own ##END=.
std::string Link(const std::string& Title, const std::vector<std::string>& Blocks, int Claimed = -1);

// One whole number in an ASDF form: SQZ "A23" for 123, "b5" for -25, "@" for
// 0; DIF "J" for 1, "j5" for -15, "%" for 0; DUP "T" for 2, "S0" for 10.
std::string Sqz(std::int64_t Value);
std::string Dif(std::int64_t Difference);
std::string Dup(std::int64_t Count);

// The forms of a data line of (X++(Y..Y)). The DUP forms give runs of equal
// values (SqzDup) or of equal differences (DifDup) as one and a count.
enum class TForm { Affn, Pac, Sqz, SqzDup, Dif, DifDup };
struct TYLine {
    TForm Form = TForm::Affn;
    std::vector<std::int64_t> Y;  // the line's new points
};
// The data lines, each beginning with its X: FirstX + StepX x the index of its
// first Y. A line after one that ended in a difference begins with the y
// check, the last value again, written as its own form writes a value, its X
// that of the point it repeats; unless Checks is off.
std::string EvenlyLines(const std::vector<TYLine>& Lines, std::int64_t FirstX = 0, std::int64_t StepX = 1,
                        bool Checks = true);

// (XY..XY) lines, one pair a line, each number as written, Between the two.
std::string PairLines(const std::vector<std::pair<std::string, std::string>>& Pairs, const std::string& Between = ", ");

// Text with each LF made End ("\r\n", "\r").
std::string WithLineEnds(const std::string& Text, const std::string& End);
// Number with a decimal comma for its point.
std::string DecimalComma(std::string Number);

}  // namespace Jcamp
