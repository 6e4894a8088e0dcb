/*
 * Builds the German messages whose wording depends on a code, a count, a name or a text from the
 * input. The functions keep no state: each makes a new string from its arguments, so they can be
 * called in any order. Small helpers hold what several messages share: how counts are written, how
 * foreign text is quoted and cut, and the head and tail of related sentences. A change to one of
 * these shows in every message built with it.
 */
#include "texts/messages.h"

#include <cstdio>

#include "texts/iocodes.h"

// A code without a case still gets a text that names it: 32 gives "E/A-Fehler 32".
std::string IoErrorMessage(std::int32_t Code) {
    switch (Code) {
    case ErrorFileNotFound: return "Datei nicht gefunden";
    case ErrorPathNotFound: return "Ungültiger Dateiname";
    case ErrorTooManyOpenFiles: return "Zu viele geöffnete Dateien";
    case ErrorAccessDenied: return "Dateizugriff verweigert";
    case IoReadPastEnd: return "Versuch hinter dem Dateiende zu lesen";
    case IoDiskWriteError: return "Zu wenig Speicherplatz";
    case IoInvalidNumber: return "Ungültige numerische Eingabe";
    }
    // The longest result is 11 characters of text and 11 for -2147483648, so with the closing NUL
    // 23 of the 32 bytes are used.
    char Text[32];
    std::snprintf(Text, sizeof Text, "E/A-Fehler %d", static_cast<int>(Code));
    return Text;
}

std::string WindowNotCreatedMessage(const std::string& ClassName) {
    return "Fenster der Klasse " + ClassName + " nicht erzeugt";
}

std::string LastResortHead(const std::string& ClassName, const std::string& Module, std::uint32_t Place) {
    // Eight digits and the NUL: a 32-bit Place never needs more, and a smaller one is filled with
    // zeros, 0x401000 to 00401000.
    char Hex[9];
    std::snprintf(Hex, sizeof Hex, "%08X", static_cast<unsigned>(Place));
    return "Exception " + ClassName + " in Modul " + Module + " bei " + Hex + ".";
}

std::string NoSpFileInFolderMessage(const std::vector<std::pair<std::string, std::size_t>>& OtherEndings) {
    const std::string Text = "Der Ordner enthält keine SP-Datei (*.sp) und keine JCAMP-DX-Datei (*.jdx, *.dx, *.jcamp)";
    // With no other endings this is the whole message; otherwise the list is hung on as a further
    // clause.
    if (OtherEndings.empty()) return Text;
    std::string Others;
    // Each ending brings its own dot, as the star is put before it here: (".ASC", 3) and (".TXT",
    // 1) give "3 Dateien *.ASC, 1 Datei *.TXT".
    for (const auto& [Ending, Count] : OtherEndings)
        Others += (Others.empty() ? "" : ", ") + std::to_string(Count) + (Count == 1 ? " Datei *" : " Dateien *") + Ending;
    return Text + ", aber " + Others + "; diese bitte einzeln angeben";
}

std::string AlreadyWrittenMessage(const std::string& Csv) {
    return "Ausgabedatei " + Csv + " wurde in diesem Aufruf schon geschrieben und bleibt unverändert";
}

namespace {

// Counts as a German reader writes them: 16.384.
std::string Grouped(std::size_t N) {
    // A dot goes before a digit when the digits left, itself included, are a multiple of three.
    // 1234567 gets dots at I = 1 (six left) and I = 4 (three left): 1.234.567. The test for I > 0
    // keeps 384 from starting with one.
    const std::string Digits = std::to_string(N);
    std::string Text;
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        if (I > 0 && (Digits.size() - I) % 3 == 0) Text += '.';
        Text += Digits[I];
    }
    return Text;
}

// A text from the file, cut where a hostile one would flood the line.
std::string Shown(const std::string& Text) {
    // Counted in bytes, without the quotes: 40 bytes stay whole, while 41 become the first 40 and
    // three dots.
    constexpr std::size_t Most = 40;
    return "\"" + (Text.size() <= Most ? Text : Text.substr(0, Most) + "...") + "\"";
}

// Tail for a spectrum left out of the table; it brings its own colon, so the text before it must
// end without punctuation.
const char LeftOut[] = ": das Spektrum fehlt in der Tabelle";

// A std::string, not a char array like LeftOut, because the messages start with it and + needs a
// string on one side.
const std::string JcampDamaged = "Die JCAMP-DX-Datei ist beschädigt: ";
// Starts with the full stop that ends the sentence before it.
const std::string JcampAgain = ". Die Datei bitte neu kopieren oder neu exportieren";

// Without grouping, unlike Grouped: 16384 stays 16384.
std::string Number(std::uint64_t Value) { return std::to_string(static_cast<unsigned long long>(Value)); }

// Only 1 takes the singular, so 0 reads "0 Punkte".
std::string Counted(std::uint64_t Count, const char* One, const char* More) {
    return Number(Count) + " " + (Count == 1 ? One : More);
}

}  // namespace

std::string TooManySpectraMessage(std::size_t Given, std::size_t Most) {
    return "Zu viele Spektren für eine Tabelle: " + Grouped(Given) + " angegeben, ein Tabellenblatt fasst neben "
           "der x-Spalte höchstens " + Grouped(Most) + "; nichts geschrieben";
}

std::string OtherPointCountMessage(std::size_t Points, std::size_t FirstPoints) {
    return "Andere Punktzahl: " + Grouped(Points) + " Punkte, das erste Spektrum der Tabelle hat " +
           Grouped(FirstPoints) + LeftOut;
}

// Both x values are shown as text, so a difference in spelling alone stays visible.
std::string OtherXMessage(std::size_t Point, const std::string& X, const std::string& FirstX) {
    return "Anderes x am Punkt " + Grouped(Point) + ": " + Shown(X) + ", im ersten Spektrum der Tabelle " +
           Shown(FirstX) + LeftOut;
}

std::string NotXTabYMessage(std::size_t Line) {
    return "Die Datenzeile " + Grouped(Line) + " ist nicht x TAB y" + LeftOut;
}

std::string LeftOutBlockMessage(const std::string& Title, const std::string& Why) {
    return "Block " + Shown(Title) + ": " + Why;
}

// The parameter LeftOut hides the constant of that name here, so size() counts the blocks.
std::string LeftOutBlocksMessage(const std::string& Table, const std::vector<std::pair<std::string, std::string>>& LeftOut) {
    std::string Text = "Tabelle " + Table + " geschrieben, ohne " + Grouped(LeftOut.size()) +
                       (LeftOut.size() == 1 ? " Block:" : " Blöcke:");
    // The line break comes before each block, so the text ends without one.
    for (const auto& [Title, Why] : LeftOut) {
        Text += '\n';
        Text += LeftOutBlockMessage(Title, Why);
    }
    return Text;
}

// An empty Table means none was written, and Spectra is then not used. The text ends in a line
// break, ready for the caller to add the files left out.
std::string TableSummaryHead(const std::string& Table, std::size_t Spectra, std::size_t Left) {
    std::string Text = Table.empty() ? std::string("Keine Tabelle geschrieben.\n")
                                     : "Tabelle geschrieben: " + Table + " (" + Grouped(Spectra) +
                                           (Spectra == 1 ? " Spektrum).\n" : " Spektren).\n");
    return Text + "Nicht in der Tabelle: " + Grouped(Left) + (Left == 1 ? " Datei:\n" : " Dateien:\n");
}

std::string JcampTableFormMessage(const std::string& Form) {
    return "Die Datentabelle der JCAMP-DX-Datei hat die Form " + Form +
           ", die QUANDIL nicht liest: das Spektrum bitte als XYDATA=(X++(Y..Y)) oder XYPOINTS=(XY..XY) exportieren";
}

std::string JcampUnreadableMessage(std::size_t Line) {
    return JcampDamaged + "Zeile " + Number(Line) + " enthält eine Zahl, die nicht zu lesen ist" + JcampAgain;
}

std::string JcampNotFiniteMessage(std::size_t Line) {
    return "Die JCAMP-DX-Datei enthält in Zeile " + Number(Line) +
           " einen Wert, der keine endliche Zahl ist: das Spektrum bitte prüfen und neu exportieren";
}

// Line is the later of the two lines compared, the one that repeats the y value.
std::string JcampYCheckMessage(std::size_t Line) {
    return JcampDamaged + "der erste y-Wert in Zeile " + Number(Line) +
           " wiederholt nicht den letzten der Zeile davor (y-Prüfwert)" + JcampAgain;
}

std::string JcampXCheckMessage(std::size_t Line) {
    return JcampDamaged + "der x-Wert am Anfang von Zeile " + Number(Line) +
           " passt nicht zu seiner Stelle in der Datentabelle (ein y-Wert fehlt oder ist zu viel)" + JcampAgain;
}

std::string JcampLoneXMessage(std::size_t Line) {
    return JcampDamaged + "in Zeile " + Number(Line) + " fehlt zum letzten x-Wert sein y-Wert" + JcampAgain;
}

std::string JcampPointCountMessage(std::uint64_t Claimed, std::uint64_t Found) {
    // For differing counts only, since equal ones would read "nur". With 100 claimed, 98 found
    // gives "nur 98", but 120 found gives just "mehr".
    const std::string Holds = Found > Claimed ? "mehr" : "nur " + Number(Found);
    return JcampDamaged + "sie nennt " + Counted(Claimed, "Punkt", "Punkte") + " (##NPOINTS=), ihre Datentabelle enthält aber " +
           Holds + JcampAgain;
}

std::string JcampMissingRecordMessage(const std::string& Label) {
    return "Der JCAMP-DX-Datei fehlt die Angabe " + Label +
           ", ohne die sie nicht zu lesen ist: das Spektrum bitte neu exportieren";
}

// Line is where the new block begins, not where the unended one did.
std::string JcampUnendedBlockMessage(std::size_t Line) {
    return JcampDamaged + "in Zeile " + Number(Line) + " beginnt ein Block (##TITLE=), bevor der vorige mit ##END= endet" +
           JcampAgain;
}

// Unlike the point count message, this one gives the number found whether it is too high or too
// low.
std::string JcampBlockCountMessage(std::uint64_t Claimed, std::uint64_t Found) {
    return JcampDamaged + "ihr LINK-Verbund nennt " + Counted(Claimed, "Block", "Blöcke") + " (##BLOCKS=), enthält aber " +
           Number(Found) + JcampAgain;
}

// Only a phrase, without capital or full stop, to stand as Why after the title in
// LeftOutBlockMessage.
std::string JcampTableFormBlockMessage(const std::string& Form) { return "eine Datentabelle der Form " + Form; }
