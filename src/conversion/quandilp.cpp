#include "conversion/quandilp.h"

#include <algorithm>
#include <new>
#include <optional>

#include "readers/blockfile.h"
#include "readers/jcamp.h"
#include "readers/textexport.h"
#include "texts/utf16.h"
#include "writers/csvwriter.h"

namespace {

const std::string DataMarker = "#DATA";
const char Separators[] = "\\/";  // of a path's folders, on either platform

struct TConversion {
    explicit TConversion(TConversionFiles& Files) : In(Files.In), Out(Files.Out) {}
    TTextFile& In;
    TTextFile& Out;
    std::size_t PartSize = LinePartSize;
    std::string Bytes;  // a block file's or a JCAMP-DX file's, while its spectra are given out
    std::optional<TBlockSpectrum> Spectrum;  // a block file's, in place of the input's lines
    std::optional<TJcampFile> Jcamp;         // or a JCAMP-DX file's spectra
};

// What the first lines of the input tell of its format.
struct TProbe {
    std::string First;      // the first line's head
    std::string FirstText;  // the head of the first line that is not blank
};

// A JCAMP-DX label with blanks around it still fits.
constexpr std::size_t LabelHead = 64;

bool IsBlank(const std::string& Head) { return Head.find_first_not_of(" \t\r\n") == std::string::npos; }

// True once the marker line has been read. Only a header line's first bytes
// are kept, one more than the marker has, so a huge file without line ends
// takes no memory. Past the end every read gives an empty line, so without the
// end test a file lacking the marker would be searched for ever. Start gets
// the first line's head; the search ends there for a block file, whose texts
// (a sample name, a note) may hold a line "#DATA" of their own. Until a line
// that is not blank has come, more of each is kept, for the JCAMP-DX label
// such a line may begin with.
bool FindMarker(TTextFile& In, TProbe& Probe) {
    std::string Head;
    Probe = {};
    for (bool First = true;; First = false) {
        const bool TextYet = !Probe.FirstText.empty();
        ReadLineHead(In, Head, TextYet ? DataMarker.size() + 1 : LabelHead);
        SkipToNextLine(In);
        CheckIo();
        if (Head == DataMarker) return true;
        if (!TextYet && !IsBlank(Head)) Probe.FirstText = Head;
        if (First) Probe.First = Head;
        if (First && IsBlockFile(Probe.First)) return false;
        if (CheckedAtEnd(In)) return false;
    }
}

// The instrument software's binary block file, read whole and checked before
// the CSV is created.
void ReadBlockFile(TConversion& C) {
    try {
        ReadAllBytes(C.In, C.Bytes);
        CheckIo();
        C.Spectrum.emplace(C.Bytes);
    } catch (const std::bad_alloc&) {
        throw Exception(BlockFileTooLargeMessage);
    }
}

// A JCAMP-DX file, read whole up to its Ctrl-Z, as any text here ends there,
// and checked before the CSV is created.
void ReadJcampFile(TConversion& C) {
    try {
        ReadAllBytes(C.In, C.Bytes);
        CheckIo();
        C.Bytes.resize(std::min(C.Bytes.size(), C.Bytes.find('\x1A')));
        C.Jcamp.emplace(C.Bytes);
    } catch (const std::bad_alloc&) {
        throw Exception(JcampTooLargeMessage);
    }
}

// Skips the header up to the marker line. A block file is known by its first
// bytes, whatever it holds later, and its spectrum is read. Without the marker
// the file may still have it in lines ended by LF alone; then a JCAMP-DX file
// is known by its first record, a title. Any other file fails, with its own
// message when it holds NUL bytes, which no text export does.
void ReadHeader(TConversion& C) {
    TTextFile& In = C.In;
    TProbe Probe;
    if (FindMarker(In, Probe)) return;
    if (IsBlockFile(Probe.First)) return ReadBlockFile(C);
    if (ReopenForLfLines(In)) {
        CheckIo();
        if (FindMarker(In, Probe)) return;
    }
    if (IsJcampFile(Probe.FirstText)) return ReadJcampFile(C);
    throw Exception(In.Seen.Nul ? NotATextExportMessage : NoDataLineMessage);
}

// The reader chosen once, after the header: the block file's points, a
// JCAMP-DX file's spectrum or the input's lines.
void PutSpectrum(TConversion& C, TLineSink& Sink, std::size_t Index = 0) {
    if (C.Spectrum)
        PutPointLines(*C.Spectrum, Sink);
    else if (C.Jcamp)
        PutPointLines(C.Jcamp->Spectrum(Index), Sink);
    else
        PutExportLines(C.In, Sink, C.PartSize);
}

bool IsLink(const TConversion& C) { return C.Jcamp && C.Jcamp->IsLink(); }

// Each spectrum of the input into Table: a single one named Name, its
// refusal raised; a LINK's named by their titles, those left out (on other x,
// or no spectrum at all) named in LeftOut with why.
void TakeSpectra(TConversion& C, TTableWriter& Table, const std::string& Name, TLeftOut& LeftOut) {
    if (!IsLink(C)) {
        PutSpectrum(C, Table.Begin(Name));
        Table.Take();
        return;
    }
    TJcampFile& File = *C.Jcamp;
    for (std::size_t I = 0; I < File.Spectra(); ++I) {
        const std::string& Title = File.Spectrum(I).Title();
        PutSpectrum(C, Table.Begin(Title), I);
        try {
            Table.Take();
        } catch (const Exception& E) {
            LeftOut.emplace_back(Title, E.Message());
        }
    }
    for (const auto& [Title, Why] : File.LeftOut()) LeftOut.emplace_back(Title, Why + BlockLeftOutTail);
}

// A failure must not leave the CSV locked; the output keeps a leading part.
void CloseBoth(TConversion& C) {
    CloseAfterFailure(C.In);
    CloseAfterFailure(C.Out);
}

// Once its spectra are taken, the input is closed before the output is.
void CloseInput(TConversion& C) {
    CloseTextFile(C.In);
    CheckIo();
}

void OpenAndReadHeader(TConversion& C, const std::string& SpFileName, std::uint32_t BufSize) {
    AssignName(C.In, SpFileName, BufSize);
    OpenForReading(C.In);
    CheckIo();
    ReadHeader(C);
}

// The output as a CSV file is made: created (an older one replaced), then
// closed; a failure leaves what was written before it.
template <class TWrite>
void WriteOutput(TTextFile& Out, const std::string& Name, std::uint32_t BufSize, TWrite Write) {
    AssignName(Out, Name, BufSize);
    CreateForWriting(Out);
    CheckIo();
    Write();
    CloseTextFile(Out);
    CheckIo();
}

// A JCAMP-DX file's name loses its last extension: the SP-file's rule was
// made for "*.sp" and would turn "toluene.jdx" into "toluenex.csv".
std::string OutputName(const TConversion& C, const std::string& SpFileName) {
    if (!C.Jcamp) return CsvFileName(SpFileName);
    const std::string::size_type NameStart = SpFileName.find_last_of(Separators) + 1;
    return SpFileName.substr(0, NameStart) + SpectrumName(SpFileName) + ".csv";
}

// A LINK's spectra in one table, written once all are read.
void ConvertLink(TConversion& C, TConverted& Done, bool DecimalComma, std::uint32_t BufSize) {
    TTableWriter Table;
    TakeSpectra(C, Table, "", Done.LeftOut);
    if (Table.Spectra() == 0) throw Exception(NoSpectrumForTableMessage);
    CloseInput(C);
    WriteOutput(C.Out, Done.Output, BufSize, [&] { Table.Write(C.Out, DecimalComma); });
}

void Convert(TConversion& C, TConverted& Done, const std::string& SpFileName, bool DecimalComma,
             std::uint32_t BufSize, const TOutputCheck& Check) {
    OpenAndReadHeader(C, SpFileName, BufSize);
    Done.Output = OutputName(C, SpFileName);
    if (Check) Check(Done.Output);
    if (IsLink(C)) return ConvertLink(C, Done, DecimalComma, BufSize);
    WriteOutput(C.Out, Done.Output, BufSize, [&] {
        TCsvWriter Writer(C.Out, DecimalComma);
        PutSpectrum(C, Writer);
        CloseInput(C);
    });
}

void Read(TConversion& C, const std::string& SpFileName, TTableWriter& Table, TLeftOut& LeftOut,
          std::uint32_t BufSize) {
    OpenAndReadHeader(C, SpFileName, BufSize);
    TakeSpectra(C, Table, SpectrumName(SpFileName), LeftOut);
    CloseInput(C);
}

// Runs Step on the files of C; a failure closes them before it goes on.
template <class TStep>
void Guarded(TConversion& C, std::size_t PartSize, TStep Step) {
    C.PartSize = PartSize == 0 ? LinePartSize : PartSize;
    try {
        Step();
    } catch (const std::bad_alloc&) {
        // The line that did not fit is gone with the stack, so there is room for the message.
        CloseBoth(C);
        throw Exception(LineTooLongMessage);
    } catch (...) {
        CloseBoth(C);
        throw;
    }
}

}  // namespace

std::string CsvFileName(const std::string& SpFileName) {
    std::string Name = SpFileName;
    // Only the file's own name is searched: a "." in a folder ("anna.mueller",
    // "\\lab.example.org", "v1.2") would put the CSV into another folder.
    const std::string::size_type NameStart = Name.find_last_of(Separators) + 1;
    std::string::size_type Dot = Name.find('.', NameStart);
    if (Dot == std::string::npos) return Name + ".csv";
    // Characters, not bytes: "probe.\xCE\xB1b" loses its alpha whole.
    std::string::size_type End = Dot + 1;
    for (int Char = 0; Char < 2 && End < Name.size(); ++Char) End += Utf8CharLength(Name, End);
    Name.erase(Dot, End - Dot);
    return Name + ".csv";
}

namespace {

// A folder that is a root: "" (POSIX "/"), a drive "D:", a share "\\\\server\\share".
bool IsRoot(const std::string& Folder) {
    auto Separates = [](char C) { return C == '\\' || C == '/'; };
    if (Folder.empty() || Folder.back() == ':') return true;
    if (Folder.size() < 3 || !Separates(Folder[0]) || !Separates(Folder[1])) return false;
    const std::string::size_type Share = Folder.find_first_of(Separators, 2);
    return Share != std::string::npos && Folder.find_first_of(Separators, Share + 1) == std::string::npos;
}

}  // namespace

std::string TableFileName(const std::string& SpFileName) {
    const std::string::size_type NameStart = SpFileName.find_last_of(Separators) + 1;
    const std::string Folder = SpFileName.substr(0, NameStart);
    if (NameStart == 0) return "Tabelle.csv";
    const std::string Inner = Folder.substr(0, NameStart - 1);
    if (IsRoot(Inner)) return Folder + "Tabelle.csv";
    return Folder + Inner.substr(Inner.find_last_of(Separators) + 1) + " - Tabelle.csv";
}

std::string SpectrumName(const std::string& SpFileName) {
    const std::string Name = SpFileName.substr(SpFileName.find_last_of(Separators) + 1);
    return Name.substr(0, Name.rfind('.'));
}

void WriteTableFile(TConversionFiles& Files, const TTableWriter& Table, const std::string& TableName,
                    bool DecimalComma, std::uint32_t BufSize) {
    TTextFile& Out = Files.Out;
    try {
        WriteOutput(Out, TableName, BufSize, [&] { Table.Write(Out, DecimalComma); });
    } catch (...) {
        CloseAfterFailure(Out);
        throw;
    }
}

TConverted ConvertSpFile(const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize,
                         std::size_t PartSize) {
    TConversionFiles Files;
    return ConvertSpFile(Files, SpFileName, DecimalComma, BufSize, PartSize);
}

TConverted ConvertSpFile(TConversionFiles& Files, const std::string& SpFileName, bool DecimalComma,
                         std::uint32_t BufSize, std::size_t PartSize, const TOutputCheck& Check) {
    TConversion C(Files);
    TConverted Done;
    Guarded(C, PartSize, [&] { Convert(C, Done, SpFileName, DecimalComma, BufSize, Check); });
    return Done;
}

TLeftOut ReadSpFile(TConversionFiles& Files, const std::string& SpFileName, TTableWriter& Table,
                    std::uint32_t BufSize, std::size_t PartSize) {
    TConversion C(Files);
    TLeftOut LeftOut;
    Guarded(C, PartSize, [&] { Read(C, SpFileName, Table, LeftOut, BufSize); });
    return LeftOut;
}
