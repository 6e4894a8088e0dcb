/*
 * Builds the German messages that need a code, a name or a count filled in. Each function returns
 * a finished UTF-8 string and keeps no state, so the calls need no order. An I/O code without a
 * wording of its own still gives a message, with its number in it.
 */
#include "texts/messages.h"

#include <cstdio>

#include "texts/iocodes.h"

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
    char Text[32];
    // The longest number, -2147483648, makes 22 characters, so Text holds it with its NUL; code 32
    // gives "E/A-Fehler 32".
    std::snprintf(Text, sizeof Text, "E/A-Fehler %d", static_cast<int>(Code));
    return Text;
}

std::string WindowNotCreatedMessage(const std::string& ClassName) {
    return "Fenster der Klasse " + ClassName + " nicht erzeugt";
}

std::string LastResortHead(const std::string& ClassName, const std::string& Module, std::uint32_t Place) {
    // Eight digits and the NUL: place 0 reads "00000000".
    char Hex[9];
    std::snprintf(Hex, sizeof Hex, "%08X", static_cast<unsigned>(Place));
    return "Exception " + ClassName + " in Modul " + Module + " bei " + Hex + ".";
}

std::string NoSpFileInFolderMessage(const std::vector<std::pair<std::string, std::size_t>>& OtherEndings) {
    const std::string Text = "Der Ordner enthält keine SP-Datei (*.sp)";
    if (OtherEndings.empty()) return Text;
    std::string Others;
    // Each ending brings its own dot: 2 of ".ASC" and 1 of ".TXT" give "2 Dateien *.ASC, 1 Datei
    // *.TXT".
    for (const auto& [Ending, Count] : OtherEndings)
        Others += (Others.empty() ? "" : ", ") + std::to_string(Count) + (Count == 1 ? " Datei *" : " Dateien *") + Ending;
    return Text + ", aber " + Others + "; diese bitte einzeln angeben";
}

std::string AlreadyWrittenMessage(const std::string& Csv) {
    return "Ausgabedatei " + Csv + " wurde in diesem Aufruf schon geschrieben und bleibt unverändert";
}
