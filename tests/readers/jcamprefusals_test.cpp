// JCAMP-DX files refused, each with its message: what holds no single
// spectrum, what is damaged (the message names the line), and what claims more
// points than are converted, refused before the work.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "readers/jcampcases.h"

namespace {

using namespace Jcamp;

// One row of a table of cases: Bytes is a whole file as the reader gets it, Message the full text
// it must be refused with. Title only serves to tell the rows apart when one fails.
struct TRefusal {
    const char* Title;
    std::string Bytes;
    std::string Message;
};

// EXPECT_EQ, not ASSERT_EQ, so that one wrong row does not hide the rows after it. The whole
// message is compared, so any change to its wording has to be made here too.
void ExpectRefusals(const std::vector<TRefusal>& Cases) {
    for (const TRefusal& Case : Cases) {
        // Lasts for one turn of the loop and adds the row's title to a failure, which would
        // otherwise point to the same line for each row.
        SCOPED_TRACE(Case.Title);
        EXPECT_EQ(RefusalOf(Case.Bytes), Case.Message);
    }
}

// Damaged and Again enclose the part that differs from one damage to the next. Again begins with
// the full stop that closes that part, so the part itself must come without one.
const std::string Damaged = "Die JCAMP-DX-Datei ist beschädigt: ";
const std::string Again = ". Die Datei bitte neu kopieren oder neu exportieren";

// The search starts at the last character but one, so it passes over the final newline and finds
// the one that ends the line before. "a\nb\n" has 4 characters: the search from index 2 finds
// index 1, and "a\n" is left. A text of one line becomes empty, since npos + 1 is 0.
std::string WithoutLastLine(const std::string& Text) {
    return Text.substr(0, Text.find_last_of('\n', Text.size() - 2) + 1);
}

// Line counts from 1 over the whole file, header records included, not from the start of the data
// table.
std::string Unreadable(int Line) {
    return Damaged + "Zeile " + std::to_string(Line) + " enthält eine Zahl, die nicht zu lesen ist" + Again;
}

// Kept apart from Damaged: the number can be read, but its value is out of range, so the message
// asks for the spectrum to be checked instead of the file to be copied again.
std::string NotFinite(int Line) {
    return "Die JCAMP-DX-Datei enthält in Zeile " + std::to_string(Line) +
           " einen Wert, der keine endliche Zahl ist: das Spektrum bitte prüfen und neu exportieren";
}

// Two kinds of refusal: a table that is there but cannot be taken as one spectrum is told by its
// form, and a file without any usable table gets NoSpectrum, whatever else surrounds it.
TEST(JcampRefusals, FilesOfNoSingleSpectrum) {
    const std::string NoSpectrum = "Die JCAMP-DX-Datei enthält kein Spektrum (keine Datentabelle XYDATA, XYPOINTS oder "
                                   "PEAK TABLE): bitte die Datei wählen, die das Spektrum enthält";
    // A complete block with title, version and ##END=, but no table. Several rows wrap it
    // differently (in a LINK, after a stray record, after plain text) and expect the same message,
    // so the wrapping must not be reported instead.
    const std::string Structure = Block("Structure", Record("DATA TYPE", "STRUCTURE"));
    ExpectRefusals({
        {"several variables", Block("NMR", Record("NTUPLES", "NMR SPECTRUM") + Record("PAGE", "N=1") +
                                               Record("DATA TABLE", "(X++(R..R)), XYDATA") + "0 1 2\n"),
         "Die JCAMP-DX-Datei enthält mehrere Variablen oder Seiten (##NTUPLES=, etwa Real- und Imaginärteil eines "
         "NMR-Spektrums, Massenspektren oder 2-D-Daten) und kein einzelnes Spektrum aus x und y: das Spektrum bitte als "
         "XYDATA oder XYPOINTS exportieren"},
        {"peak widths", Block("Peaks", Record("PEAK TABLE", "(XYW..XYW)") + "1 2 3\n"),
         "Die JCAMP-DX-Datei enthält statt eines Spektrums eine Peaktabelle mit Breiten (XYW..XYW): das Spektrum bitte "
         "als XYDATA oder XYPOINTS exportieren"},
        {"a table of another form", Block("P", Record("XYDATA", "(X++(R..R))") + "0 1\n"),
         "Die Datentabelle der JCAMP-DX-Datei hat die Form (X++(R..R)), die QUANDIL nicht liest: das Spektrum bitte als "
         "XYDATA=(X++(Y..Y)) oder XYPOINTS=(XY..XY) exportieren"},
        {"no table", Structure, NoSpectrum},
        {"peak assignments alone", Block("P", Record("PEAK ASSIGNMENTS", "(XYA)") + "(1, 2, <A>)\n"), NoSpectrum},
        {"an empty table", PairsFile(""), NoSpectrum},
        {"a LINK of no spectrum", Link("Series", {Structure}), NoSpectrum},
        {"no ##TITLE= first", "##JCAMP-DX=4.24\n" + Structure, NoSpectrum},
        {"text before the first record", "Probe\n" + Structure, NoSpectrum},
        {"no record at all", "1 2\n3 4\n", NoSpectrum},
        {"a second spectrum after the end, no LINK", PairsFile("1 2\n") + "\r\n" + PairsFile("3 4\n"),
         "Die JCAMP-DX-Datei enthält nach dem Ende ihres Spektrums (##END=) ein weiteres, ohne LINK-Verbund "
         "(##BLOCKS=): die Spektren bitte einzeln oder als LINK exportieren"},
    });
}

// EvenlyFile's data begin at line 7, PairsFile's at line 4.
TEST(JcampRefusals, DamagedFilesNameTheLine) {
    ExpectRefusals({
        {"fewer points than NPOINTS", EvenlyFile("0", "3", "4", "0 1 2 3\n"),
         Damaged + "sie nennt 4 Punkte (##NPOINTS=), ihre Datentabelle enthält aber nur 3" + Again},
        {"more points than NPOINTS", EvenlyFile("0", "1", "2", "0 1 2\n2 3\n"),
         Damaged + "sie nennt 2 Punkte (##NPOINTS=), ihre Datentabelle enthält aber mehr" + Again},
        {"fewer pairs than NPOINTS", PairsFile("1 2\n", Record("NPOINTS", "2")),
         Damaged + "sie nennt 2 Punkte (##NPOINTS=), ihre Datentabelle enthält aber nur 1" + Again},
        {"a failed y check", EvenlyFile("0", "3", "4", "0AJJ\n2DJ\n"),
         Damaged + "der erste y-Wert in Zeile 8 wiederholt nicht den letzten der Zeile davor (y-Prüfwert)" + Again},
        {"no y check after a DIF line", EvenlyFile("0", "3", "4", "0AJJ\n3J\n"),
         Damaged + "der erste y-Wert in Zeile 8 wiederholt nicht den letzten der Zeile davor (y-Prüfwert)" + Again},
        {"a line's X a point off", EvenlyFile("0", "4", "5", "0ABC\n4DE\n"),
         Damaged + "der x-Wert am Anfang von Zeile 8 passt nicht zu seiner Stelle in der Datentabelle (ein y-Wert fehlt "
                   "oder ist zu viel)" + Again},
        {"a check's X a point off", EvenlyFile("0", "3", "4", "0AJJ\n3CJ\n"),
         Damaged + "der x-Wert am Anfang von Zeile 8 passt nicht zu seiner Stelle in der Datentabelle (ein y-Wert fehlt "
                   "oder ist zu viel)" + Again},
        {"an x without its y", PairsFile("1 2\n3\n"),
         Damaged + "in Zeile 5 fehlt zum letzten x-Wert sein y-Wert" + Again},
        {"cut before ##END=", Record("TITLE", "Probe") + Record("XYPOINTS", "(XY..XY)") + "1 2\n",
         "Die JCAMP-DX-Datei ist unvollständig: sie endet vor ihrem ##END=. Die Datei bitte neu kopieren oder neu "
         "exportieren"},
        {"a LINK cut before its own ##END=", WithoutLastLine(Link("Series", {PairsFile("1 2\n")})),
         "Die JCAMP-DX-Datei ist unvollständig: sie endet vor ihrem ##END=. Die Datei bitte neu kopieren oder neu "
         "exportieren"},
        {"a block begun inside another",
         Record("TITLE", "A") + Record("JCAMP-DX", "4.24") + Record("XYPOINTS", "(XY..XY)") + "1 2\n" + PairsFile("3 4\n"),
         Damaged + "in Zeile 5 beginnt ein Block (##TITLE=), bevor der vorige mit ##END= endet" + Again},
        {"BLOCKS that disagree", Link("Series", {PairsFile("1 2\n"), PairsFile("3 4\n")}, 3),
         Damaged + "ihr LINK-Verbund nennt 3 Blöcke (##BLOCKS=), enthält aber 2" + Again},
        {"no FIRSTX", Block("P", Record("LASTX", "1") + Record("NPOINTS", "2") + Record("XYDATA", "(X++(Y..Y))") + "0 1 2\n"),
         "Der JCAMP-DX-Datei fehlt die Angabe ##FIRSTX=, ohne die sie nicht zu lesen ist: das Spektrum "
         "bitte neu exportieren"},
        {"no NPOINTS", Block("P", Record("FIRSTX", "0") + Record("LASTX", "1") + Record("XYDATA", "(X++(Y..Y))") + "0 1 2\n"),
         "Der JCAMP-DX-Datei fehlt die Angabe ##NPOINTS=, ohne die sie nicht zu lesen ist: das Spektrum "
         "bitte neu exportieren"},
        {"a LINK without BLOCKS", Block("Series", Record("DATA TYPE", "LINK") + PairsFile("1 2\n")),
         "Der JCAMP-DX-Datei fehlt die Angabe ##BLOCKS=, ohne die sie nicht zu lesen ist: das Spektrum "
         "bitte neu exportieren"},
    });
}

// Covers numbers in the table as well as in header records. Each is to be reported at its own
// line, even where the rest of the file is in order.
TEST(JcampRefusals, NumbersThatCannotBeRead) {
    ExpectRefusals({
        {"two decimal points", EvenlyFile("0", "1", "2", "0 1.2.3 4\n"), Unreadable(7)},
        {"two decimal commas", EvenlyFile("0,5", "1,5", "2", "0,5 1,2,3 4\n"), Unreadable(7)},
        {"a decimal point after SQZ", EvenlyFile("0", "1", "2", "0 A1.5 2\n"), Unreadable(7)},
        {"DIF before any value", EvenlyFile("0", "1", "2", "0 J1 2\n"), Unreadable(7)},
        {"DUP right after X", EvenlyFile("0", "1", "2", "0 T 1\n"), Unreadable(7)},
        {"DUP after DUP", EvenlyFile("0", "2", "3", "0 A TT\n"), Unreadable(7)},
        {"a question mark", EvenlyFile("0", "2", "3", "0 1 ? 2\n"), Unreadable(7)},
        {"one dollar sign", EvenlyFile("0", "1", "2", "0 1 $2\n"), Unreadable(7)},
        {"a sign alone", EvenlyFile("0", "1", "2", "0 1 - 2\n"), Unreadable(7)},
        {"X in SQZ", EvenlyFile("0", "1", "2", "@ 1 2\n"), Unreadable(7)},
        {"65 characters", EvenlyFile("0", "1", "2", "0 1 " + std::string(65, '1') + "\n"), Unreadable(7)},
        {"SQZ of 19 digits", EvenlyFile("0", "1", "2", "0 1 A" + std::string(18, '0') + "\n"), Unreadable(7)},
        {"SQZ in a pair", PairsFile("1 2\n3 D\n"), Unreadable(5)},
        {"FIRSTX", EvenlyFile("zero", "1", "2", "0 1 2\n"), Unreadable(3)},
        {"NPOINTS", EvenlyFile("0", "1", "2.0", "0 1 2\n"), Unreadable(5)},
        {"BLOCKS", Record("TITLE", "Series") + Record("DATA TYPE", "LINK") + Record("BLOCKS", "one") + PairsFile("1 2\n") +
                       Record("END", ""),
         Unreadable(3)},
        {"a factor", PairsFile("1 2\n", Record("YFACTOR", "1,0.5")), Unreadable(3)},
    });
}

// Overflow can come from the number as written, from its product with a factor, or from the ends
// of the x range, and the line named is that of the number concerned, not that of the factor.
TEST(JcampRefusals, ValuesThatAreNoFiniteNumber) {
    ExpectRefusals({
        {"too large to be a double", EvenlyFile("0", "1", "2", "0 1 1E+999\n"), NotFinite(7)},
        {"too large times its factor", EvenlyFile("0", "1", "2", "0 1 1E+10\n", Record("YFACTOR", "1E+300")),
         NotFinite(8)},
        {"x too large times its factor", PairsFile("1 2\n10 1\n", Record("XFACTOR", "1E+307")), NotFinite(6)},
        {"FIRSTX", EvenlyFile("1E+999", "1", "2", "0 1 2\n"), NotFinite(3)},
        {"ends too large to space x between", EvenlyFile("1", "1E+308", "3", "1 1 2 3\n"), NotFinite(4)},
    });
}

// A count read from the file is held against the cap before anything is
// counted: a DUP that claims 2^40 points in a few bytes is refused at once.
TEST(JcampRefusals, MorePointsThanConvertedBeforeTheWork) {
    // The cap itself is allowed, one point more is not. The LINK at the end of this test has
    // 9999999 points in its first spectrum and 2 in its second, each below the cap, but 10000001
    // together.
    const std::string TooMany = "Die JCAMP-DX-Datei enthält mehr als 10.000.000 Punkte, mehr als QUANDIL umwandelt: "
                                "das Spektrum bitte in Teilen exportieren";
    // A steady clock, so that setting the system time during the test cannot change the measured
    // span.
    const auto Start = std::chrono::steady_clock::now();
    // The second row puts NPOINTS exactly at the cap, so only the DUP can cause the refusal. With
    // NPOINTS 3 the cap must still win over the message about too many points for NPOINTS. The
    // counts of 40 and 23 digits fit no 64-bit integer and must be taken as too many, not as
    // unreadable. The shift starts from an int64_t because an int has too few bits for it.
    ExpectRefusals({
        {"NPOINTS beyond the cap", EvenlyFile("0", "1", "10000001", "0 1 2\n"), TooMany},
        {"a DUP of 2^40 points", EvenlyFile("0", "1", "10000000", "0 A" + Dup(std::int64_t{1} << 40) + "\n"), TooMany},
        {"a DUP of 2^40 points, NPOINTS 3", EvenlyFile("0", "2", "3", "0 A" + Dup(std::int64_t{1} << 40) + "\n"), TooMany},
        {"a DUP count of 40 digits", EvenlyFile("0", "1", "3", "0 A" + Dup(1) + std::string(39, '9') + "\n"), TooMany},
        {"pairs beyond the cap", PairsFile("1 2\n", Record("NPOINTS", "99999999999999999999999")), TooMany},
    });
    // A generous limit for slow machines, but far too short for stepping through 2^40, about 1.1
    // million million, points one by one.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    // The spectra of a LINK count together.
    EXPECT_EQ(RefusalOf(Link("Series", {EvenlyFile("0", "1", "9999999", "0 A" + Dup(9999999) + "\n"),
                                        PairsFile("1 2\n3 4\n")})),
              TooMany);
}

// Tests both sides of the limit. The message spells out 1.000, so it does not follow
// MostJcampBlocks by itself.
TEST(JcampRefusals, MoreBlocksThanConverted) {
    // Parentheses, not braces: this is a count and a value to repeat. Link writes the real number
    // of blocks into ##BLOCKS=, so a wrong claim cannot be the reason for the refusal.
    const std::vector<std::string> Blocks(MostJcampBlocks + 1, PairsFile("1 2\n"));
    EXPECT_EQ(RefusalOf(Link("Series", Blocks)),
              "Die JCAMP-DX-Datei enthält mehr als 1.000 Blöcke, mehr als QUANDIL umwandelt: die Spektren bitte in "
              "mehreren Dateien exportieren");
    // Exactly the limit must still be converted, and each block must give its spectrum, so the
    // comparison in the reader cannot slip by one unnoticed.
    const std::vector<std::string> Most(MostJcampBlocks, PairsFile("1 2\n"));
    EXPECT_EQ(TJcampFile(Link("Series", Most)).Spectra(), MostJcampBlocks);
}

}  // namespace
