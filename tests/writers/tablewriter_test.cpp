// The table writer on its own: how lines going in by any split make columns,
// and what leaves a spectrum out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/tempfolder.h"
#include "writers/tablewriter.h"

namespace {

const std::string Bom = "\xEF\xBB\xBF";

// The ways a reader gives lines: runs ended by CR LF in one call, a line's
// text a byte a call (a line in parts), and a line's text with its end in a
// call of its own (lines ended by LF alone or a lone CR).
using TFeed = std::function<void(TLineSink&, const std::vector<std::string>&)>;

void Put(TLineSink& Sink, const std::string& Text) {
    const char* Data = Text.data();
    ASSERT_TRUE(Sink.Put(Data, Text.size()));
    EXPECT_EQ(Data, Text.data() + Text.size());
}

const std::vector<std::pair<const char*, TFeed>> Feeds = {
    {"one run", [](TLineSink& Sink, const std::vector<std::string>& Lines) {
         std::string Run;
         for (const std::string& Line : Lines) Run += Line + "\r\n";
         Put(Sink, Run);
     }},
    {"byte by byte", [](TLineSink& Sink, const std::vector<std::string>& Lines) {
         for (const std::string& Line : Lines) {
             for (char C : Line) Put(Sink, std::string(1, C));
             Put(Sink, "\r\n");
         }
     }},
    {"text, then its end", [](TLineSink& Sink, const std::vector<std::string>& Lines) {
         for (const std::string& Line : Lines) {
             Put(Sink, Line.substr(0, 2));
             Put(Sink, Line.substr(2));
             Sink.PutLineEnd();
         }
     }},
};

// What the writer writes into a file, through small buffers.
std::string Written(const TTableWriter& Writer, bool Comma) {
    TTempFolder Folder;
    TTextFile Out;
    AssignName(Out, Folder.Path("t.csv"), 7);
    CreateForWriting(Out);
    Writer.Write(Out, Comma);
    CloseTextFile(Out);
    CheckIo();
    return ReadBytes(Folder.Path("t.csv"));
}

// The table as written into a file, and the message that left a spectrum out.
struct TOutcome {
    std::string Table;
    std::vector<std::string> LeftOut;
};

TOutcome Tabulate(const std::vector<std::pair<std::string, std::vector<std::string>>>& Spectra, const TFeed& Feed,
                  bool Comma = true) {
    TOutcome Outcome;
    TTableWriter Writer;
    for (const auto& [Name, Lines] : Spectra) {
        try {
            Feed(Writer.Begin(Name), Lines);
            Writer.Take();
        } catch (const Exception& E) {
            Outcome.LeftOut.push_back(Name + ": " + E.Message());
        }
    }
    Outcome.Table = Written(Writer, Comma);
    return Outcome;
}

TEST(TableWriter, ColumnsAreTheSameWhateverTheSplitOfTheLines) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> Spectra = {
        {"a", {"350.0\t0.1", "349.0\t-0.25", "348.0\t1e-3"}},
        {"b.1", {"350.0\t7", "349.0\t", "348.0\t8.5"}},
        {"last x", {"350.0\t1", "349.0\t2", "348.5\t3"}},
        {"count", {"350.0\t1", "349.0\t2"}},
        {"more", {"350.0\t1", "349.0\t2", "348.0\t3", "347.0\t4"}},
        {"two tabs", {"350.0\t1", "349.0\t2\t3", "348.0\t3"}},
        {"no tab", {"350.0\t1", "349.0 2", "348.0\t3"}},
        {"Probe;1", {"350.0\t0", "349.0\t0", "348.0\t0"}},
        {"Probe \"2\"", {"350.0\t5", "349.0\t6", "348.0\t7"}},
        {"L\xC3\xB6sung 1", {"350.0\t,", "349.0\t.", "348.0\t;"}},
    };
    const TOutcome Expected = {
        Bom + ";a;b.1;\"Probe;1\";\"Probe \"\"2\"\"\";L\xC3\xB6sung 1\r\n"
              "350,0;0,1;7;0;5;,\r\n"
              "349,0;-0,25;;0;6;,\r\n"
              "348,0;1e-3;8,5;0;7;;\r\n",
        {"last x: Anderes x am Punkt 3: \"348.5\", im ersten Spektrum der Tabelle \"348.0\": das Spektrum fehlt in der "
         "Tabelle",
         "count: Andere Punktzahl: 2 Punkte, das erste Spektrum der Tabelle hat 3: das Spektrum fehlt in der Tabelle",
         "more: Andere Punktzahl: 4 Punkte, das erste Spektrum der Tabelle hat 3: das Spektrum fehlt in der Tabelle",
         "two tabs: Die Datenzeile 2 ist nicht x TAB y: das Spektrum fehlt in der Tabelle",
         "no tab: Die Datenzeile 2 ist nicht x TAB y: das Spektrum fehlt in der Tabelle"}};
    for (const auto& [Title, Feed] : Feeds) {
        SCOPED_TRACE(Title);
        const TOutcome Got = Tabulate(Spectra, Feed);
        EXPECT_EQ(Got.Table, Expected.Table);
        EXPECT_EQ(Got.LeftOut, Expected.LeftOut);
    }
    EXPECT_EQ(Tabulate({Spectra[0]}, Feeds[0].second, false).Table,
              Bom + ";a\r\n350.0;0.1\r\n349.0;-0.25\r\n348.0;1e-3\r\n");
}

// A spectrum that fails while its lines go in (its file could not be read
// on) is dropped whole, the first one too: the next one gives the x.
TEST(TableWriter, ASpectrumThatFailedWhileReadIsDroppedWhole) {
    TTableWriter Writer;
    Put(Writer.Begin("broken first"), "1.0\t9\r\n2.0\t9\r\n3.0");
    Put(Writer.Begin("b"), "10.0\t1\r\n20.0\t2\r\n");
    Writer.Take();
    Put(Writer.Begin("broken later"), "10.0\t9\r\n20.0\t9\r\n30.0\t9\r\n");
    Put(Writer.Begin("c"), "10.0\t3\r\n20.0\t4\r\n");
    Writer.Take();
    EXPECT_EQ(Writer.Spectra(), 2u);
    EXPECT_EQ(Written(Writer, false), Bom + ";b;c\r\n10.0;1;3\r\n20.0;2;4\r\n");
}

// A sheet has 16,384 columns, the x one of them.
TEST(TableWriter, TakesNoMoreSpectraThanASheetHasColumnsBesideTheX) {
    TTableWriter Writer;
    EXPECT_NO_THROW(Writer.CheckCount(16383));
    try {
        Writer.CheckCount(16384);
        ADD_FAILURE() << "16,384 taken";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Zu viele Spektren f\xC3\xBCr eine Tabelle: 16.384 angegeben, ein Tabellenblatt fasst "
                               "neben der x-Spalte h\xC3\xB6" "chstens 16.383; nichts geschrieben");
    }
}

}  // namespace
