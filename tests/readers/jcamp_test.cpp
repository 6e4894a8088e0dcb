// JCAMP-DX files read: every number form and their mixes, the checks that
// hold, how values are printed, line ends, comments, label spellings, tables
// of pairs, LINK files and the decimal comma.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/jcampcases.h"

namespace {

using namespace Jcamp;
using TLines = std::vector<std::string>;

// Builds small JCAMP-DX files in memory and compares what the reader makes of them with the exact
// text of each line, x and y parted by a tab. Most tests go through ExpectLines, which holds a
// whole group of cases to one list of lines, so that files written differently are shown to mean
// the same data. Tests that look at titles, LINK blocks, refusals or buffer sizes build a
// TJcampFile or call another helper themselves. Because text is compared, a change in rounding or
// in the digits kept fails a test even where the numbers are almost equal.
struct TCase {
    const char* Title;
    std::string Bytes;
};

void ExpectLines(const std::vector<TCase>& Cases, const TLines& Expected) {
    for (const TCase& Case : Cases) {
        // Every case of a group meets the same expectation, so only the title in the trace tells
        // which one failed.
        SCOPED_TRACE(Case.Title);
        // EXPECT rather than ASSERT, so that one failing case does not keep the later ones from
        // running.
        EXPECT_EQ(LinesOfFile(Case.Bytes), Expected);
    }
}

// 1 2 3 3 2 1 0 -1 -2 -3 at x 0 to 9, as the number forms write it.
TEST(JcampForms, EachFormAndTheirMixesGiveTheSameValues) {
    const std::vector<std::int64_t> Y = {1, 2, 3, 3, 2, 1, 0, -1, -2, -3};
    // Ten points from 0 to 9 make the step 1, so a point's x is also its index in Y.
    auto File = [](const std::string& Data) { return EvenlyFile("0", "9", "10", Data); };
    auto OneLine = [&](TForm Form) { return File(EvenlyLines({{Form, Y}})); };
    // Traced by hand, "0 1JT%jX" starts at x 0 with 1. J adds 1 and gives 2; T counts that
    // difference twice in all, so 3 follows; % adds 0, giving 3 again; j takes off 1, giving 2; X
    // stands for six in all, so five more steps down give 1, 0, -1, -2, -3. In the last case the
    // line "9c" holds only x 9 and the value -3 again: it confirms the tenth point and adds no
    // eleventh.
    ExpectLines(
        {
            {"AFFN", OneLine(TForm::Affn)},
            {"PAC", OneLine(TForm::Pac)},
            {"SQZ", OneLine(TForm::Sqz)},
            {"SQZ with DUP", OneLine(TForm::SqzDup)},
            {"DIF", OneLine(TForm::Dif)},
            {"DIF with DUP", OneLine(TForm::DifDup)},
            // A DUP after a difference repeats the difference.
            {"an AFFN value, then DIF and DUP", File("0 1JT%jX\n")},
            {"every form in one line", File("0 1+2C%jT@-1b-3\n")},
            {"a form for each line, a y check after each DIF line",
             File(EvenlyLines({{TForm::Affn, {1, 2}},
                               {TForm::Dif, {3, 3}},
                               {TForm::Pac, {2, 1}},
                               {TForm::DifDup, {0, -1, -2}},
                               {TForm::Sqz, {-3}}}))},
            {"a DIF line checked by a line of the check alone", File("0AJJ%jjjjjj\n9c\n")},
        },
        {"0\t1", "1\t2", "2\t3", "3\t3", "4\t2", "5\t1", "6\t0", "7\t-1", "8\t-2", "9\t-3"});
}

// Numbers of one, two and three digits and a zero between negatives, over two lines, so that both
// the sign in the leading character and the digits after it count.
TEST(JcampForms, NegativeValuesInEachForm) {
    std::vector<TCase> Cases;
    for (TForm Form : {TForm::Affn, TForm::Pac, TForm::Sqz, TForm::SqzDup, TForm::Dif, TForm::DifDup})
        Cases.push_back({"a form", EvenlyFile("0", "6", "7", EvenlyLines({{Form, {-5, -15, -125}}, {Form, {-125, -7, 0, -40}}}))});
    // SQZ puts sign and first digit in one character: e is -5, a5 is -15, a25 is -125, g is -7, @
    // is 0 and d0 is -40. The blanks between the values change nothing.
    Cases.push_back({"as written", EvenlyFile("0", "6", "7", "0e a5 a25\n3 a25 g @ d0\n")});
    // j0 is a difference of -10 and j10 one of -110, so the first line gives -5, -15, -125 at x 0
    // to 2. The second line starts at x 2, not 3, because its a25 repeats the last value as a
    // check. From there % keeps -125, J18 adds 118 for -7, P adds 7 for 0, and m0 takes off 40.
    // "6d0" checks that final -40.
    Cases.push_back({"DIF, checked", EvenlyFile("0", "6", "7", "0ej0j10\n2a25%J18Pm0\n6d0\n")});
    ExpectLines(Cases, {"0\t-5", "1\t-15", "2\t-125", "3\t-125", "4\t-7", "5\t0", "6\t-40"});
}

// S0 is 10: the digits after a DUP character belong to its count.
TEST(JcampForms, DupCountsOfSeveralDigitsAndDupAtALineEnd) {
    // In "0ES2", S2 means twelve in all, the E itself included, so 5 fills x 0 to 11. That line
    // does not end in a difference, so the F at x 12 is a new point of value 6 and not a check. J
    // then gives 7, and S0 makes it ten such steps, up to 16 at x 22.
    ExpectLines({{"SQZ twelve times, DIF eleven times",
                  EvenlyFile("0", "22", "23", EvenlyLines({{TForm::SqzDup, std::vector<std::int64_t>(12, 5)},
                                                            {TForm::DifDup, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}))},
                 {"as written", EvenlyFile("0", "22", "23", "0ES2\n12FJS0\n")}},
                {"0\t5",   "1\t5",   "2\t5",   "3\t5",   "4\t5",   "5\t5",   "6\t5",   "7\t5",
                 "8\t5",   "9\t5",   "10\t5",  "11\t5",  "12\t6",  "13\t7",  "14\t8",  "15\t9",
                 "16\t10", "17\t11", "18\t12", "19\t13", "20\t14", "21\t15", "22\t16"});
    // The line ends in the repeated difference: the next line checks its value.
    ExpectLines({{"DUP of DIF, then the check", EvenlyFile("0", "3", "4", "0AJT\n2CJ\n")}},
                {"0\t1", "1\t2", "2\t3", "3\t4"});
}

TEST(JcampValues, PlainDecimalsAsWrittenOthersComputed) {
    // With factor 1 the text of a number is kept, trailing and leading zeros, exponent and "-0"
    // included; only a leading plus is dropped.
    ExpectLines({{"factor 1: as written", PairsFile(PairLines({{"0.1234", "1.50"}, {"+7", "1.5E-3"}, {"-0", "00012"}}))}},
                {"0.1234\t1.50", "7\t1.5E-3", "-0\t00012"});
    // Any other factor means computing, so the written digits are gone: 1.5 x 2 is printed as 3,
    // and 12345 x 0.001 as 12.345.
    ExpectLines({{"factors", PairsFile(PairLines({{"1.5", "12345"}, {"0.1", "-3"}}),
                                       Record("XFACTOR", "2") + Record("YFACTOR", "0.001"))}},
                {"3\t12.345", "0.2\t-0.003"});
    // A2345 is 12345, A00 is 100, g is -7 and @ is 0, each then times 0.001.
    ExpectLines({{"SQZ and a factor", EvenlyFile("0", "3", "4", "0A2345A00g@\n", Record("YFACTOR", "0.001"))}},
                {"0\t12.345", "1\t0.1", "2\t-0.007", "3\t0"});
    // A computed value may come out with an exponent in the printer's own spelling, here 1e-07,
    // whatever the spelling in the file. The x has no factor and stays as written.
    ExpectLines({{"an exponent", PairsFile("1 100\n", Record("YFACTOR", "1E-9"))}}, {"1\t1e-07"});
    // E is also the SQZ character for 5. Within 1.5E-3 it has to be taken as the exponent, or the
    // line would hold too many values.
    ExpectLines({{"AFFN in X++, factor 1", EvenlyFile("0", "2", "3", "0 1.50 0.1234 1.5E-3\n")}},
                {"0\t1.50", "1\t0.1234", "2\t1.5E-3"});
    ExpectLines({{"AFFN in X++, factor 0.5", EvenlyFile("0", "1", "2", "0 1.50 +3\n", Record("YFACTOR", "0.5"))}},
                {"0\t0.75", "1\t1.5"});
    // A zero times a negative factor is printed as the zero it is.
    ExpectLines({{"a negative factor", EvenlyFile("0", "1", "2", "0@E\n", Record("YFACTOR", "-1"))}}, {"0\t0", "1\t-5"});
    // The first 1 of the data is the line's X, the other four are values. The step is (2 - 1) / 3,
    // and the computed x is printed with 15 significant digits.
    ExpectLines({{"x from FIRSTX, LASTX and NPOINTS", EvenlyFile("1", "2", "4", "1 1 1 1 1\n")}},
                {"1\t1", "1.33333333333333\t1", "1.66666666666667\t1", "2\t1"});
}

// x descends, each line's X in units of XFACTOR, as the instrument files
// give it; and X rounded to fewer digits than the step needs still fits.
TEST(JcampValues, XDescendsAndFitsTheLinesX) {
    // The X of a data line is scaled by XFACTOR, while FIRSTX and LASTX are already in real units:
    // the first line's 9 x 0.5 is the 4.5 of FIRSTX. The step is (0 - 4.5) / 9 = -0.5, or -1 in
    // the units of the lines.
    ExpectLines({{"descending", EvenlyFile("4.5", "0", "10",
                                           EvenlyLines({{TForm::DifDup, {0, 1, 2, 3}}, {TForm::DifDup, {3, 3, 2, 1, 0}},
                                                        {TForm::Sqz, {7}}},
                                                       9, -1),
                                           Record("XFACTOR", "0.5"))}},
                {"4.5\t0", "4\t1", "3.5\t2", "3\t3", "2.5\t3", "2\t3", "1.5\t2", "1\t1", "0.5\t0", "0\t7"});
    // The step is 9.64 / 10 = 0.964, so the fifth point lies at 3.856 and the ninth at 7.712,
    // where the lines say 4 and 8. Those differences are accepted, and the x printed comes from
    // the step, not from the rounded X.
    ExpectLines({{"rounded X", EvenlyFile("0", "9.64", "11", "0 1 1 1 1\n4 2 2 2 2\n8 3 3 3\n")}},
                {"0\t1", "0.964\t1", "1.928\t1", "2.892\t1", "3.856\t2", "4.82\t2", "5.784\t2", "6.748\t2",
                 "7.712\t3", "8.676\t3", "9.64\t3"});
}

TEST(JcampText, AnyLineEndCommentsAndLabelSpelling) {
    const std::string Plain = Block("Probe 1", Record("FIRSTX", "0") + Record("LASTX", "2") + Record("NPOINTS", "3") +
                                                   Record("XYDATA", "(X++(Y..Y))") + "0 1 2 3\n");
    // Labels are matched without regard to case, blanks, "_", "-" or "/", and the blanks around a
    // value do not count, so each record here equals its twin in Plain.
    const std::string Spelled = Record("title", " Probe 1") + Record("JCAMP-DX", "4.24") + Record("first x", "0") +
                                Record(" Last_X ", "2") + Record("N-Points", "3") + Record("xy/data", " (X++(Y..Y)) ") +
                                "0 1 2 3\n" + Record("e n d", "");
    // A comment runs from $$ to the end of its line, in records as well as among the data. If "$$
    // 9 9 9" were read as data, it would add points, and a comment left in NPOINTS or XYDATA would
    // spoil the value.
    const std::string Commented = "\n  \n" + Record("TITLE", " Probe 1 $$ by hand") + "$$ a line of its own\n" +
                                  Record("JCAMPDX", "4.24 $$ version") + Record("FIRSTX", "0") + Record("LASTX", "2") +
                                  Record("NPOINTS", "3 $$ three") + Record("XYDATA", "(X++(Y..Y)) $$ a table") +
                                  "0 1 $$ then a comment line, a blank line, and a line with blanks\n$$ 9 9 9\n\n  \n"
                                  "1 2 3   \n" +
                                  Record("END", "$$ end");
    // The title goes on in the next line up to the next record. The line break with the blanks
    // around it becomes one blank, and the blanks at the end are dropped.
    const std::string TwoLineTitle =
        Record("TITLE", " Probe") + " 1  \n" + Plain.substr(Plain.find("##JCAMP-DX"));
    const std::vector<TCase> Cases = {
        {"LF", Plain},
        {"CR LF, and a Ctrl-Z after the end", WithLineEnds(Plain, "\r\n") + "\x1a"},
        {"CR alone", WithLineEnds(Plain, "\r")},
        {"labels spelled otherwise", Spelled},
        {"comments everywhere", WithLineEnds(Commented, "\r\n")},
        {"a title over two lines", TwoLineTitle},
        {"no line end at the end", Plain.substr(0, Plain.size() - 1)},
    };
    // Not ExpectLines, since the title has to be the same in every case too.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        TJcampFile File(Case.Bytes);
        ASSERT_EQ(File.Spectra(), 1u);
        EXPECT_EQ(File.Spectrum(0).Title(), "Probe 1");
        EXPECT_EQ(LinesOf(File.Spectrum(0)), (TLines{"0\t1", "1\t2", "2\t3"}));
    }
}

// A title names a spectrum: a longer one is cut, never inside a character.
TEST(JcampText, ALongTitleIsCut) {
    // The first umlaut takes bytes 1000 and 1001, so a cut after byte 1000 would leave half a
    // UTF-8 character. The title expected ends before it, at 999 bytes.
    const std::string Long = std::string(999, 'a') + "\xC3\xA4\xC3\xB6" + std::string(5000, 'b');
    TJcampFile File(Block(Long, Record("XYPOINTS", "(XY..XY)") + "1 2\n"));
    ASSERT_EQ(File.Spectra(), 1u);
    EXPECT_EQ(File.Spectrum(0).Title(), std::string(999, 'a'));
}

TEST(JcampTables, PairsAndPeakTables) {
    // The 9 9 in two of the cases is a decoy: it shows up in the lines if the PEAK TABLE is taken
    // although there is an XYDATA, whichever of them comes first. The last case has two XYPOINTS,
    // the first without any data, and the second must still be read.
    ExpectLines(
        {
            {"XYPOINTS", PairsFile(PairLines({{"1.5", "10"}, {"2.5", "20"}}))},
            {"XYPOINTS with NPOINTS", PairsFile(PairLines({{"1.5", "10"}, {"2.5", "20"}}), Record("NPOINTS", "2"))},
            {"XYDATA, pairs apart by ';'", Block("P", Record("XYDATA", "(XY..XY)") + "1.5,10;2.5,20\n")},
            {"PEAK TABLE, blanks alone", Block("P", Record("PEAK TABLE", "(XY..XY)") + "1.5 10 2.5 20\n")},
            {"a PEAK TABLE after XYDATA is not the spectrum",
             Block("P", Record("XYDATA", "(XY..XY)") + "1.5 10 2.5 20\n" + Record("PEAK TABLE", "(XY..XY)") + "9 9\n")},
            {"an XYDATA after a PEAK TABLE is",
             Block("P", Record("PEAK TABLE", "(XY..XY)") + "9 9\n" + Record("XYDATA", "(XY..XY)") + "1.5 10 2.5 20\n")},
            {"an empty XYPOINTS leaves the next its place",
             Block("P", Record("XYPOINTS", "(XY..XY)") + Record("XYPOINTS", "(XY..XY)") + "1.5 10 2.5 20\n")},
        },
        {"1.5\t10", "2.5\t20"});
}

TEST(JcampLink, EachSpectrumInOrderAndTheOtherBlocksLeftOut) {
    // Only the first and the last block hold a table the reader can give as a spectrum. The five
    // between them each fail for a different reason, and none of them may stop the blocks after it
    // from being read.
    const std::string Bytes = Link(
        "Series",
        {
            Block("UV 1", Record("DATA TYPE", "UV/VIS SPECTRUM") + Record("BLOCK_ID", "1") +
                              Record("XYPOINTS", "(XY..XY)") + PairLines({{"200", "0.5"}, {"201", "0.25"}})),
            Block("Structure", Record("DATA TYPE", "STRUCTURE") + Record("BLOCK_ID", "2") + "  C6H6\n"),
            Block("Assignments", Record("PEAK ASSIGNMENTS", "(XYA)") + "(200, 0.5, <C=O>)\n"),
            Block("NMR", Record("NTUPLES", "NMR FID") + Record("PAGE", "N=1") +
                             Record("DATA TABLE", "(X++(R..R)), XYDATA") + "0 1 2\n"),
            Block("Peaks", Record("PEAK TABLE", "(XYW..XYW)") + "200 1 0.5\n"),
            Block("Other form", Record("XYDATA", "(R..R)") + "1 2\n"),
            Block("UV 2", Record("FIRSTX", "10") + Record("LASTX", "12") + Record("NPOINTS", "3") +
                              Record("XYDATA", "(X++(Y..Y))") + "10 7 8 9\n"),
        });
    TJcampFile File(Bytes);
    EXPECT_TRUE(File.IsLink());
    ASSERT_EQ(File.Spectra(), 2u);
    EXPECT_EQ(File.Spectrum(0).Title(), "UV 1");
    EXPECT_EQ(File.Spectrum(1).Title(), "UV 2");
    // Each is given by itself, in any order.
    EXPECT_EQ(LinesOf(File.Spectrum(1)), (TLines{"10\t7", "11\t8", "12\t9"}));
    // The first spectrum is read after the second, so reading one must not move or use up the
    // other.
    EXPECT_EQ(LinesOf(File.Spectrum(0)), (TLines{"200\t0.5", "201\t0.25"}));
    // Pairs of a block's title and the reason shown to the user, in the order of the file. For a
    // table of an unsupported form the reason quotes that form, so the text changes with the
    // block.
    const std::vector<std::pair<std::string, std::string>> LeftOut = {
        {"Structure", "keine Datentabelle (etwa eine Strukturformel)"},
        {"Assignments", "Peakzuordnungen (PEAK ASSIGNMENTS), kein Spektrum"},
        {"NMR", "mehrere Variablen oder Seiten (NTUPLES), kein einzelnes Spektrum"},
        {"Peaks", "eine Peaktabelle mit Breiten (XYW..XYW)"},
        {"Other form", "eine Datentabelle der Form (R..R)"},
    };
    EXPECT_EQ(File.LeftOut(), LeftOut);
}

// A DATA TYPE= of the LINK's own after its blocks, with a table, changes
// nothing: its first block must not become the file's only spectrum.
TEST(JcampLink, StaysALinkOnceItsBlocksBegin) {
    // The second entry is a run of bare records, not a Block, so its table belongs to the LINK
    // itself. Its pair 1 2 must not turn up as a spectrum.
    const std::string Bytes =
        Link("Series",
             {Block("UV 1", Record("XYPOINTS", "(XY..XY)") + PairLines({{"200", "0.5"}, {"201", "0.25"}})),
              Record("DATA TYPE", "UV/VIS SPECTRUM") + Record("XYPOINTS", "(XY..XY)") + PairLines({{"1", "2"}})},
             1);
    TJcampFile File(Bytes);
    EXPECT_TRUE(File.IsLink());
    ASSERT_EQ(File.Spectra(), 1u);
    EXPECT_EQ(File.Spectrum(0).Title(), "UV 1");
    EXPECT_EQ(LinesOf(File.Spectrum(0)), (TLines{"200\t0.5", "201\t0.25"}));
}

TEST(JcampComma, DecidedByTheHeaderRecords) {
    // The factors with a point beside FIRSTX with a comma, as the instrument
    // program writes them.
    const std::string Header = Record("XFACTOR", "1.0") + Record("YFACTOR", "1.0") + Record("FIRSTX", "176,36") +
                               Record("LASTX", "176,80") + Record("NPOINTS", "3");
    // The comma in FIRSTX and LASTX decides, although both factors are written with a point. Only
    // the comma is replaced in the output: 176,80 becomes 176.80 and keeps its zero.
    ExpectLines({{"pairs", Block("P", Header + Record("XYPOINTS", "(XY..XY)") +
                                          PairLines({{"176,36", "32822,795"}, {"176,58", "1647,796"}, {"176,80", "-0,5"}}))}},
                {"176.36\t32822.795", "176.58\t1647.796", "176.80\t-0.5"});
    // The decimal comma holds for factors and data alike: 1,25 x 0,5 is 0.625 and 3,5 x 0,5 is
    // 1.75.
    ExpectLines({{"X++ and a factor", EvenlyFile("0,5", "1,5", "3", "0,5 1,25 2 3,5\n", Record("YFACTOR", "0,5"))}},
                {"0.5\t0.625", "1\t1", "1.5\t1.75"});
    // With a point in the header, a comma between digits parts two numbers.
    ExpectLines({{"a point in the header", PairsFile("176.36,32822.795\n176.58,1647.796\n", Record("FIRSTX", "176.36"))}},
                {"176.36\t32822.795", "176.58\t1647.796"});
    // Whole numbers alone: where no comma stands between digits, or a point
    // stands beside it, the two readings cannot differ.
    ExpectLines({{"a point beside the comma", PairsFile("176.36,32822\n176.58,1647\n", Record("FIRSTX", "176"))}},
                {"176.36\t32822", "176.58\t1647"});
    // Three commas in one run of digits cannot belong to a single number, so they all part
    // numbers: 176 36, then 177 40.
    ExpectLines({{"commas between whole numbers", PairsFile("176,36,177,40\n", Record("FIRSTX", "176"))}},
                {"176\t36", "177\t40"});
    // A comma followed by a blank has no digit after it and can only part two numbers, so whole
    // numbers in the header do no harm here.
    ExpectLines({{"no comma between digits", PairsFile("176, 36\n177, 40\n", Record("FIRSTX", "176") + Record("XFACTOR", "1"))}},
                {"176\t36", "177\t40"});
    // Here both readings work: 176.36 with 32822.795, or the pairs 176 36 and 32822 795. The file
    // is refused rather than guessed at, and already in the constructor, since RefusalOf does not
    // ask for a spectrum.
    EXPECT_EQ(RefusalOf(PairsFile("176,36, 32822,795\n", Record("FIRSTX", "176") + Record("XFACTOR", "1"))),
              "In der JCAMP-DX-Datei ist nicht zu erkennen, ob ein Komma Nachkommastellen abtrennt oder zwei Zahlen: ihre "
              "Angaben wie ##FIRSTX= und ##YFACTOR= sind ganze Zahlen. Das Spektrum bitte mit Dezimalpunkt exportieren");
}

// On 32-bit x86 without SSE2 the x87 unit keeps sums and products in 64-bit
// mantissas: there x 9 below would come out 7.54545454545454. The reader
// rounds each step as a double, on every build.
TEST(JcampPrecision, TheDoublesOfEveryBuild) {
    // The step is 9.1 / 11, which puts x 9 at 7.5454... with a 5 as its sixteenth digit. So close
    // to the rounding border, an error in the last bits is enough to change the fifteenth digit,
    // the last one printed.
    ExpectLines({{"0.1 to 9.2 in 12 points", EvenlyFile("0.1", "9.2", "12", "0.1 0 1 2 3 4 5 6 7 8 9 10 11\n")}},
                {"0.1\t0", "0.927272727272727\t1", "1.75454545454545\t2", "2.58181818181818\t3",
                 "3.40909090909091\t4", "4.23636363636364\t5", "5.06363636363636\t6", "5.89090909090909\t7",
                 "6.71818181818182\t8", "7.54545454545455\t9", "8.37272727272727\t10", "9.2\t11"});
}

// PutLines gives PutLine's lines, each ended by CR LF, stopping at the first
// that ends at Until or later.
TEST(JcampLines, PutLinesAsPutLine) {
    std::string Data;
    // The y runs through 0.25 to 12.25 and x grows to three digits, so the lines differ in length
    // and a window's end falls at different places within them.
    for (int I = 0; I < 300; ++I) Data += std::to_string(I) + " " + std::to_string(I * 7 % 13) + ".25\n";
    const std::string Bytes = PairsFile(Data);
    std::string Expected;
    for (const std::string& Line : LinesOfFile(Bytes)) Expected += Line + "\r\n";
    // A window of 1 gives one line for each call, 50 a few lines, and 4096 the whole spectrum at
    // once, as 300 lines of at most 11 characters need no more than 3300.
    for (std::size_t Window : {std::size_t{1}, std::size_t{50}, std::size_t{4096}}) {
        SCOPED_TRACE(Window);
        // LinesOf and the loop below read until AtEnd, so each window starts with a fresh file.
        TJcampFile File(Bytes);
        TJcampSpectrum& Spectrum = File.Spectrum(0);
        std::string Got;
        // A line may begin just before the window's end and is still written whole, so the buffer
        // needs LineRoom beyond the window.
        std::vector<char> Buffer(Window + TJcampSpectrum::LineRoom);
        while (!Spectrum.AtEnd()) {
            const char* End = Spectrum.PutLines(Buffer.data(), Buffer.data() + Window);
            const std::size_t Size = static_cast<std::size_t>(End - Buffer.data());
            // Only the last call may fall short of the window, when fewer characters are left than
            // it holds.
            ASSERT_GE(Size, std::min(Window, Expected.size() - Got.size()));
            ASSERT_LE(Size, Window + TJcampSpectrum::LineRoom);
            const std::string Part(Buffer.data(), Size);
            // Needed before the next line, where Size - 2 would wrap round for a part shorter than
            // a line end. It also ends the loop if a call writes nothing.
            ASSERT_GE(Part.size(), 2u);
            EXPECT_EQ(Part.substr(Part.size() - 2), "\r\n");
            Got += Part;
        }
        EXPECT_EQ(Got, Expected);
    }
}

// The longest numbers a line may hold, printed as written: the line fits LineRoom.
TEST(JcampLines, TheLongestLineFitsItsRoom) {
    // Sign, zero and point take 3 characters and the ones 61, so the number has 64; the next line
    // ties that to the reader's limit.
    const std::string Longest = "-0." + std::string(61, '1');
    ASSERT_EQ(Longest.size(), MostNumberChars);
    const TLines Lines = LinesOfFile(PairsFile(PairLines({{Longest, Longest}})));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0], Longest + "\t" + Longest);
    // The 2 is for the CR LF that PutLines adds: 64 + 1 + 64 + 2 = 131 characters must fit.
    EXPECT_LE(Lines[0].size() + 2, TJcampSpectrum::LineRoom);
}

TEST(JcampFiles, AreKnownByTheirFirstRecord) {
    // Blank lines may come before the title and its label may be spelled freely, but a comment or
    // another record in front rules the file out. The label must match as a whole, so TITLES
    // fails, and without "=" there is no record.
    const std::pair<std::string, bool> Cases[] = {
        {"##TITLE=Probe\n", true},
        {"\r\n  \t\n ##title= Probe", true},
        {"## Ti_t-le = Probe\r", true},
        {"", false},
        {"Probe\n##TITLE=Probe\n", false},
        {"$$ comment\n##TITLE=Probe\n", false},
        {"##TITLES=Probe\n", false},
        {"##TITLE Probe\n##END=\n", false},
        {"##JCAMP-DX=4.24\n##TITLE=Probe\n", false},
        {"#TITLE=Probe\n", false},
    };
    for (const auto& [Bytes, Is] : Cases) EXPECT_EQ(IsJcampFile(Bytes), Is) << Bytes;
}

}  // namespace
