// Every German text a user reads from the programs, in one place, so that the
// next one, or a translation, has one place too. UTF-8, as names are inside;
// the boxes and the console get them as UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The message of an I/O failure with this code.
std::string IoErrorMessage(std::int32_t Code);

// The conversion: a file without the data marker line, and the same when the
// file holds NUL bytes, so is no text export at all; a data line that did not
// fit into memory.
inline constexpr char NoDataLineMessage[] = "Keine Zeile #DATA gefunden";
inline constexpr char NotATextExportMessage[] =
    "Die Datei ist kein Textexport (keine Zeile #DATA gefunden): das Spektrum bitte mit der "
    "Photometer-Software im ASCII-Format speichern";
// The instrument software's binary block file ("PEPE"), when it cannot be
// converted: it holds no single spectrum (a map, an image), it is damaged or
// cut, a value in it is no finite number, or it does not fit into memory.
inline constexpr char NoSingleSpectrumMessage[] =
    "Die Datei ist eine Binärdatei der Photometer-Software, enthält aber kein einzelnes Spektrum "
    "(etwa eine Karte oder ein Bild): jedes Spektrum bitte einzeln im ASCII-Format speichern";
inline constexpr char DamagedBlockFileMessage[] =
    "Die Binärdatei der Photometer-Software ist beschädigt oder unvollständig: die Datei bitte neu "
    "kopieren oder das Spektrum mit der Photometer-Software im ASCII-Format speichern";
inline constexpr char NotFiniteValueMessage[] =
    "Die Binärdatei der Photometer-Software enthält einen Wert, der keine endliche Zahl ist: das "
    "Spektrum bitte in der Photometer-Software prüfen";
inline constexpr char BlockFileTooLargeMessage[] = "Zu wenig Arbeitsspeicher: die Binärdatei ist zu groß";
inline constexpr char LineTooLongMessage[] = "Zu wenig Arbeitsspeicher: eine Zeile der SP-Datei ist zu lang";

// JCAMP-DX files (readers/jcamp.h) that are refused: a table of several
// variables or with peak widths, no spectrum at all, a decimal comma that
// cannot be told from a separator, too many points or blocks, and damage,
// which names the line it shows in. Then the reasons a block of a LINK file is
// left out, which the caller names beside its title.
inline constexpr char JcampNtuplesMessage[] =
    "Die JCAMP-DX-Datei enthält mehrere Variablen oder Seiten (##NTUPLES=, etwa Real- und Imaginärteil "
    "eines NMR-Spektrums, Massenspektren oder 2-D-Daten) und kein einzelnes Spektrum aus x und y: das "
    "Spektrum bitte als XYDATA oder XYPOINTS exportieren";
inline constexpr char JcampPeakWidthsMessage[] =
    "Die JCAMP-DX-Datei enthält statt eines Spektrums eine Peaktabelle mit Breiten (XYW..XYW): das "
    "Spektrum bitte als XYDATA oder XYPOINTS exportieren";
std::string JcampTableFormMessage(const std::string& Form);
inline constexpr char JcampNoSpectrumMessage[] =
    "Die JCAMP-DX-Datei enthält kein Spektrum (keine Datentabelle XYDATA, XYPOINTS oder PEAK TABLE): "
    "bitte die Datei wählen, die das Spektrum enthält";
inline constexpr char JcampAmbiguousCommaMessage[] =
    "In der JCAMP-DX-Datei ist nicht zu erkennen, ob ein Komma Nachkommastellen abtrennt oder zwei Zahlen: "
    "ihre Angaben wie ##FIRSTX= und ##YFACTOR= sind ganze Zahlen. Das Spektrum bitte mit Dezimalpunkt "
    "exportieren";
inline constexpr char JcampTooManyPointsMessage[] =
    "Die JCAMP-DX-Datei enthält mehr als 10.000.000 Punkte, mehr als QUANDIL umwandelt: das Spektrum bitte "
    "in Teilen exportieren";
inline constexpr char JcampTooManyBlocksMessage[] =
    "Die JCAMP-DX-Datei enthält mehr als 1.000 Blöcke, mehr als QUANDIL umwandelt: die Spektren bitte in "
    "mehreren Dateien exportieren";
inline constexpr char JcampCutMessage[] =
    "Die JCAMP-DX-Datei ist unvollständig: sie endet vor ihrem ##END=. Die Datei bitte neu kopieren oder "
    "neu exportieren";
inline constexpr char JcampTrailingSpectrumMessage[] =
    "Die JCAMP-DX-Datei enthält nach dem Ende ihres Spektrums (##END=) ein weiteres, ohne LINK-Verbund "
    "(##BLOCKS=): die Spektren bitte einzeln oder als LINK exportieren";
std::string JcampUnreadableMessage(std::size_t Line);
std::string JcampNotFiniteMessage(std::size_t Line);
std::string JcampYCheckMessage(std::size_t Line);
std::string JcampXCheckMessage(std::size_t Line);
std::string JcampLoneXMessage(std::size_t Line);
std::string JcampPointCountMessage(std::uint64_t Claimed, std::uint64_t Found);
std::string JcampMissingRecordMessage(const std::string& Label);
std::string JcampUnendedBlockMessage(std::size_t Line);
std::string JcampBlockCountMessage(std::uint64_t Claimed, std::uint64_t Found);
inline constexpr char JcampNtuplesBlockMessage[] = "mehrere Variablen oder Seiten (NTUPLES), kein einzelnes Spektrum";
inline constexpr char JcampPeakWidthsBlockMessage[] = "eine Peaktabelle mit Breiten (XYW..XYW)";
std::string JcampTableFormBlockMessage(const std::string& Form);
inline constexpr char JcampAssignmentsBlockMessage[] = "Peakzuordnungen (PEAK ASSIGNMENTS), kein Spektrum";
inline constexpr char JcampNoTableBlockMessage[] = "keine Datentabelle (etwa eine Strukturformel)";

// The window layer, when Windows refuses a window class or a window.
inline constexpr char WindowClassFailedMessage[] = "Fehler beim Erzeugen einer Fensterklasse";
std::string WindowNotCreatedMessage(const std::string& ClassName);

// The last-resort box: its caption, and its first line with the failure's
// class, the module and the place.
inline constexpr char LastResortCaption[] = "Anwendungsfehler";
std::string LastResortHead(const std::string& ClassName, const std::string& Module, std::uint32_t Place);

// quandil-convert: a folder without SP-file, with the count of each other
// ending of exports it holds ("*.ASC"); a second input whose CSV this run
// has already written.
std::string NoSpFileInFolderMessage(const std::vector<std::pair<std::string, std::size_t>>& OtherEndings);
std::string AlreadyWrittenMessage(const std::string& Csv);

// quandil-convert --table: more spectra than a sheet has columns, given and
// allowed; a spectrum left out for another point count (its own and the
// first one's), another x at a point (from 1; its text and the first one's),
// a data line (from 1) that is no x TAB y; an input that is the table
// itself; a run in which no spectrum could be read.
std::string TooManySpectraMessage(std::size_t Given, std::size_t Most);
std::string OtherPointCountMessage(std::size_t Points, std::size_t FirstPoints);
std::string OtherXMessage(std::size_t Point, const std::string& X, const std::string& FirstX);
std::string NotXTabYMessage(std::size_t Line);
inline constexpr char InputIsTheTableMessage[] = "Die Datei ist die Tabelle dieses Aufrufs, kein Spektrum: sie bleibt unverändert";
inline constexpr char NoSpectrumForTableMessage[] = "Kein Spektrum ließ sich lesen: keine Tabelle geschrieben";
// A JCAMP-DX LINK's block left out of its table: named by its title, with
// why (a reason of the reader's takes the tail that says so); the window's
// one box for all of them, after the table was written.
inline constexpr char BlockLeftOutTail[] = ": der Block fehlt in der Tabelle";
std::string LeftOutBlockMessage(const std::string& Title, const std::string& Why);
std::string LeftOutBlocksMessage(const std::string& Table, const std::vector<std::pair<std::string, std::string>>& LeftOut);
inline constexpr char JcampTooLargeMessage[] = "Zu wenig Arbeitsspeicher: die JCAMP-DX-Datei ist zu groß";
// The box of a table's call: the table written (or none, empty) with its
// column count, then the files left out, each as its failure line says.
std::string TableSummaryHead(const std::string& Table, std::size_t Spectra, std::size_t LeftOut);
