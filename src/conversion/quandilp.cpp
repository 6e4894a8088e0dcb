#include "conversion/quandilp.h"

#include <new>
#include <optional>

#include "readers/blockfile.h"
#include "readers/textexport.h"
#include "texts/utf16.h"
#include "writers/csvwriter.h"

namespace {

const std::string DataMarker = "#DATA";

struct TConversion {
    explicit TConversion(TConversionFiles& Files) : In(Files.In), Out(Files.Out) {}
    TTextFile& In;
    TTextFile& Out;
    std::size_t PartSize = LinePartSize;
    std::string Bytes;  // a block file's, while its spectrum is given out
    std::optional<TBlockSpectrum> Spectrum;  // a block file's, in place of the input's lines
};

bool AtEnd(TTextFile& F) {
    bool End = AtEndOfInput(F);
    CheckIo();
    return End;
}

// True once the marker line has been read. Only a header line's first bytes
// are kept, one more than the marker has, so a huge file without line ends
// takes no memory. Past the end every read gives an empty line, so without the
// end test a file lacking the marker would be searched for ever. Start gets
// the first line's head; the search ends there for a block file, whose texts
// (a sample name, a note) may hold a line "#DATA" of their own.
bool FindMarker(TTextFile& In, std::string& Start) {
    std::string Head;
    for (bool First = true;; First = false) {
        ReadLineHead(In, Head, DataMarker.size() + 1);
        SkipToNextLine(In);
        CheckIo();
        if (Head == DataMarker) return true;
        if (First) Start = Head;
        if (First && IsBlockFile(Start)) return false;
        if (AtEnd(In)) return false;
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

// Skips the header up to the marker line. A block file is known by its first
// bytes, whatever it holds later, and its spectrum is read. Without the marker
// the file may still have it in lines ended by LF alone; any other file fails,
// with its own message when it holds NUL bytes, which no text export does.
void ReadHeader(TConversion& C) {
    TTextFile& In = C.In;
    std::string Start;
    if (FindMarker(In, Start)) return;
    if (IsBlockFile(Start)) return ReadBlockFile(C);
    if (ReopenForLfLines(In)) {
        CheckIo();
        if (FindMarker(In, Start)) return;
    }
    throw Exception(In.Seen.Nul ? NotATextExportMessage : NoDataLineMessage);
}

// The reader chosen once, after the header: the block file's points or the
// input's lines.
void PutSpectrum(TConversion& C, TLineSink& Sink) {
    if (C.Spectrum)
        PutPointLines(*C.Spectrum, Sink);
    else
        PutExportLines(C.In, Sink, C.PartSize);
}

// A failure must not leave the CSV locked; the output keeps a leading part.
void CloseBoth(TConversion& C) {
    CloseAfterFailure(C.In);
    CloseAfterFailure(C.Out);
}

void OpenAndReadHeader(TConversion& C, const std::string& SpFileName, std::uint32_t BufSize) {
    AssignName(C.In, SpFileName, BufSize);
    OpenForReading(C.In);
    CheckIo();
    ReadHeader(C);
}

void Convert(TConversion& C, const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize) {
    TTextFile& Out = C.Out;
    OpenAndReadHeader(C, SpFileName, BufSize);
    AssignName(Out, CsvFileName(SpFileName), BufSize);
    CreateForWriting(Out);
    CheckIo();
    TCsvWriter Writer(Out, DecimalComma);
    PutSpectrum(C, Writer);
    CloseTextFile(C.In);
    CheckIo();
    CloseTextFile(Out);
    CheckIo();
}

void Read(TConversion& C, const std::string& SpFileName, TLineSink& Sink, std::uint32_t BufSize) {
    OpenAndReadHeader(C, SpFileName, BufSize);
    PutSpectrum(C, Sink);
    CloseTextFile(C.In);
    CheckIo();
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
    const std::string::size_type NameStart = Name.find_last_of("\\/") + 1;
    std::string::size_type Dot = Name.find('.', NameStart);
    if (Dot == std::string::npos) return Name + ".csv";
    // Characters, not bytes: "probe.\xCE\xB1b" loses its alpha whole.
    std::string::size_type End = Dot + 1;
    for (int Char = 0; Char < 2 && End < Name.size(); ++Char) End += Utf8CharLength(Name, End);
    Name.erase(Dot, End - Dot);
    return Name + ".csv";
}

namespace {

const char Separators[] = "\\/";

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
        AssignName(Out, TableName, BufSize);
        CreateForWriting(Out);
        CheckIo();
        Table.Write(Out, DecimalComma);
        CloseTextFile(Out);
        CheckIo();
    } catch (...) {
        CloseAfterFailure(Out);
        throw;
    }
}

void ConvertSpFile(const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize, std::size_t PartSize) {
    TConversionFiles Files;
    ConvertSpFile(Files, SpFileName, DecimalComma, BufSize, PartSize);
}

void ConvertSpFile(TConversionFiles& Files, const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize,
                   std::size_t PartSize) {
    TConversion C(Files);
    Guarded(C, PartSize, [&] { Convert(C, SpFileName, DecimalComma, BufSize); });
}

void ReadSpFile(TConversionFiles& Files, const std::string& SpFileName, TLineSink& Sink, std::uint32_t BufSize,
                std::size_t PartSize) {
    TConversion C(Files);
    Guarded(C, PartSize, [&] { Read(C, SpFileName, Sink, BufSize); });
}
