#include "core/quandilp.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/blockfile.h"
#include "core/fastpaths.h"
#include "texts/utf16.h"

namespace {

const std::string DataMarker = "#DATA";
constexpr std::size_t SpectrumLinesAtOnce = 4096;  // bytes of a block file's lines written in one go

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

// The character rule, with the option of the whole conversion: one pass,
// many bytes at a time where the processor can.
class TCharRule final : public TTextPutter {
public:
    explicit TCharRule(bool DecimalComma) : FDot(DecimalComma ? ',' : '.') {}
    void Put(char* To, const char* From, std::size_t Count) override {
        const char Dot = FDot;  // read once: a store through To might change the field
        for (std::size_t I = FastPaths::CharsAtOnce(To, From, Count, Dot); I < Count; ++I) {
            const char C = From[I];
            const char Kept = C == '.' ? Dot : C;
            To[I] = C == '\t' ? ';' : Kept;
        }
    }

private:
    const char FDot;
};

// Converts lines a buffer at a time as far as they go, then one line that this
// leaves: the last one, when the input ends without a line end, or one longer
// than a buffer. A line longer than a part is written part by part as it is
// read, so that no line takes more memory than a part.
void ConvertLines(TConversion& C, std::string& Line, TTextPutter& Rule) {
    const bool Taken = CopyWholeLines(C.In, C.Out, Rule, C.PartSize);
    CheckIo();
    if (Taken && AtEnd(C.In)) return;
    while (ReadLinePart(C.In, Line, C.PartSize)) {
        CheckIo();
        WriteText(C.Out, Line, Rule);
        CheckIo();
    }
    SkipToNextLine(C.In);
    CheckIo();
    WriteText(C.Out, Line, Rule);
    WriteLineEnd(C.Out);
    CheckIo();
}

void ConvertText(TConversion& C, TTextPutter& Rule) {
    std::string Line;
    do {
        ConvertLines(C, Line, Rule);
    } while (!AtEnd(C.In));
}

// The lines the block file's text export would hold. They go out some
// kilobytes at a time, line ends and all, as one by one they would: the same
// bytes and write-outs, and after a failed one the same part written. An
// output written out at each line end gets them one by one.
void WriteSpectrum(TConversion& C, TTextPutter& Rule) {
    TBlockSpectrum& Spectrum = *C.Spectrum;
    const bool OneByOne = C.Out.LineFlush;
    std::vector<char> Lines(SpectrumLinesAtOnce + TBlockSpectrum::LineRoom);
    char* const Start = Lines.data();
    while (!Spectrum.AtEnd()) {
        char* const End = OneByOne ? Spectrum.PutLine(Start) : Spectrum.PutLines(Start, Start + SpectrumLinesAtOnce);
        WriteText(C.Out, std::string_view(Start, static_cast<std::size_t>(End - Start)), Rule);
        if (OneByOne) WriteLineEnd(C.Out);
        CheckIo();
    }
}

// A failure must not leave the CSV locked; the output keeps a leading part.
void CloseBoth(TConversion& C) {
    CloseAfterFailure(C.In);
    CloseAfterFailure(C.Out);
}

void Convert(TConversion& C, const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize) {
    TTextFile& In = C.In;
    TTextFile& Out = C.Out;
    AssignName(In, SpFileName, BufSize);
    OpenForReading(In);
    CheckIo();
    ReadHeader(C);
    AssignName(Out, CsvFileName(SpFileName), BufSize);
    CreateForWriting(Out);
    CheckIo();
    TCharRule Rule(DecimalComma);
    if (C.Spectrum)
        WriteSpectrum(C, Rule);
    else
        ConvertText(C, Rule);
    CloseTextFile(In);
    CheckIo();
    CloseTextFile(Out);
    CheckIo();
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

void ConvertSpFile(const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize, std::size_t PartSize) {
    TConversionFiles Files;
    ConvertSpFile(Files, SpFileName, DecimalComma, BufSize, PartSize);
}

void ConvertSpFile(TConversionFiles& Files, const std::string& SpFileName, bool DecimalComma, std::uint32_t BufSize,
                   std::size_t PartSize) {
    TConversion C(Files);
    C.PartSize = PartSize == 0 ? LinePartSize : PartSize;
    try {
        Convert(C, SpFileName, DecimalComma, BufSize);
    } catch (const std::bad_alloc&) {
        // The line that did not fit is gone with the stack, so there is room for the message.
        CloseBoth(C);
        throw Exception(LineTooLongMessage);
    } catch (...) {
        CloseBoth(C);
        throw;
    }
}
