// Arbitrary bytes through the text files and the conversion, checked against a
// plain model of the line and character rules, and, for a block file, against
// a plain reading of its points. The first byte picks the
// decimal comma option (bit 0), an output that says it is a character device
// and so takes the lines one by one (bit 1), large buffers (bit 2) and how
// often the rest is repeated to make the SP-file (bits 3 to 7, 1 to 32 times),
// so that large buffers are filled many times over; the second byte picks the
// buffer size; the third the size of the parts a long line goes through in
// (0: the program's own), so that small ones split lines at every place
// against the buffer's edges. What converts is also read twice into a table,
// checked against the same lines split at their TAB.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "conversion/quandilp.h"
#include "fuzz/blockmodel.h"
#include "fuzz/jcampmodel.h"

namespace {

// The model: cut at the first Ctrl-Z, split at CR LF or a lone CR, a last line
// without a line end still counts; a text without any CR but with LF splits at
// each LF instead. Everything after the first "#DATA" line is converted
// character by character.
std::vector<std::string> ModelLines(const std::string& Bytes) {
    std::string Text = Bytes.substr(0, Bytes.find('\x1A'));
    const bool LfLines = Text.find('\r') == std::string::npos && Text.find('\n') != std::string::npos;
    const char LineEnd = LfLines ? '\n' : '\r';
    std::vector<std::string> Lines;
    std::string Line;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != LineEnd) {
            Line += Text[I];
            continue;
        }
        Lines.push_back(Line);
        Line.clear();
        if (!LfLines && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    }
    if (!Line.empty()) Lines.push_back(Line);
    return Lines;
}

std::string ModelRule(const std::string& Text, bool Comma) {
    std::string Converted;
    for (char C : Text) Converted += C == '\t' ? ';' : (Comma && C == '.') ? ',' : C;
    return Converted;
}

// The lines after the first "#DATA" line; a marker last gives one empty line.
bool ModelDataLines(const std::string& Bytes, std::vector<std::string>& Data) {
    std::vector<std::string> Lines = ModelLines(Bytes);
    std::size_t Marker = 0;
    while (Marker < Lines.size() && Lines[Marker] != "#DATA") ++Marker;
    if (Marker == Lines.size()) return false;
    Data.assign(Lines.begin() + static_cast<std::ptrdiff_t>(Marker) + 1, Lines.end());
    if (Data.empty()) Data.push_back("");
    return true;
}

std::string ModelCsv(const std::vector<std::string>& Lines, bool Comma) {
    std::string Csv;
    for (const std::string& Line : Lines) Csv += ModelRule(Line, Comma) + "\r\n";
    return Csv;
}

// A block file is known by its first bytes, whatever lines its texts hold.
// Without the marker, a NUL byte before the first Ctrl-Z tells a binary file
// that is none of the instrument software's block files.
bool ModelOtherBinary(const std::string& Bytes) {
    return Bytes.substr(0, Bytes.find('\x1A')).find('\0') != std::string::npos;
}

bool IsBlock(const std::string& Bytes) { return Bytes.rfind("PEPE", 0) == 0; }

// How each refusal of a block file begins.
const char* RefusalStart(TBlockVerdict Verdict) {
    switch (Verdict) {
    case TBlockVerdict::NoSingleSpectrum: return "Die Datei ist eine Bin\xC3\xA4rdatei der Photometer-Software, enth";
    case TBlockVerdict::Damaged: return "Die Bin\xC3\xA4rdatei der Photometer-Software ist besch\xC3\xA4" "digt";
    case TBlockVerdict::NotFinite: return "Die Bin\xC3\xA4rdatei der Photometer-Software enth\xC3\xA4lt einen Wert";
    case TBlockVerdict::Spectrum: break;
    }
    return "";
}

// Each number read back, its decimal comma made a point again, within the
// rounding to six decimals of its float64 (and the double's own resolution).
bool Near(const std::string& Text, bool Comma, double Value) {
    std::string Number = Text;
    if (Comma) std::replace(Number.begin(), Number.end(), ',', '.');
    if (Number.empty() || Number.find_first_not_of("-0123456789.") != std::string::npos) return false;
    const std::size_t Dot = Number.find('.');
    if (Dot == std::string::npos || Number.size() - Dot != 7) return false;
    return std::fabs(std::strtod(Number.c_str(), nullptr) - Value) <= 5e-7 + std::fabs(Value) * 1e-15;
}

// One line "x;y" per point, in order.
bool CsvHoldsTheValues(const std::string& Csv, bool Comma, const TBlockModel& Model) {
    std::size_t At = 0;
    for (std::size_t I = 0; I < Model.Y.size(); ++I) {
        const std::size_t End = Csv.find("\r\n", At);
        if (End == std::string::npos) return false;
        const std::string Line = Csv.substr(At, End - At);
        const std::size_t Semi = Line.find(';');
        if (Semi == std::string::npos || !Near(Line.substr(0, Semi), Comma, Model.X[I]) ||
            !Near(Line.substr(Semi + 1), Comma, Model.Y[I]))
            return false;
        At = End + 2;
    }
    return At == Csv.size();
}

void Check(bool Ok, const char* What) {
    if (Ok) return;
    std::fprintf(stderr, "mismatch: %s\n", What);
    std::abort();
}

// A plain array: it must outlive the exit handler that removes the folder.
char FolderPath[] = "/tmp/quandilfuzzXXXXXX";

void RemoveFolder() {
    std::remove((std::string(FolderPath) + "/in.sp").c_str());
    std::remove((std::string(FolderPath) + "/in.csv").c_str());
    std::remove((std::string(FolderPath) + "/table.csv").c_str());
    rmdir(FolderPath);
}

// Made on first use and removed when the program ends.
std::string Folder() {
    static const bool Made = [] {
        if (mkdtemp(FolderPath) == nullptr) std::abort();
        std::atexit(RemoveFolder);
        return true;
    }();
    (void)Made;
    return FolderPath;
}

void Store(const std::string& Path, const std::string& Bytes) {
    FILE* F = std::fopen(Path.c_str(), "wb");
    if (F == nullptr) std::abort();
    std::fwrite(Bytes.data(), 1, Bytes.size(), F);
    std::fclose(F);
}

// The native files, each said to be a character device.
class TCharDeviceApi final : public TFileApi {
public:
    std::int32_t OpenRead(const std::string& Name, TFileHandle& Handle) override {
        return NativeFileApi().OpenRead(Name, Handle);
    }
    std::int32_t CreateWrite(const std::string& Name, TFileHandle& Handle) override {
        return NativeFileApi().CreateWrite(Name, Handle);
    }
    std::int32_t Read(TFileHandle Handle, char* Buf, std::uint32_t Size, std::uint32_t& Got) override {
        return NativeFileApi().Read(Handle, Buf, Size, Got);
    }
    std::int32_t Write(TFileHandle Handle, const char* Buf, std::uint32_t Size, std::uint32_t& Written) override {
        return NativeFileApi().Write(Handle, Buf, Size, Written);
    }
    std::int32_t Close(TFileHandle Handle) override { return NativeFileApi().Close(Handle); }
    std::int32_t Rewind(TFileHandle Handle) override { return NativeFileApi().Rewind(Handle); }
    std::uint64_t Size(TFileHandle Handle) override { return NativeFileApi().Size(Handle); }
    TFileKind Kind(TFileHandle) override { return TFileKind::Char; }
};

bool Load(const std::string& Path, std::string& Bytes) {
    FILE* F = std::fopen(Path.c_str(), "rb");
    if (F == nullptr) return false;
    Bytes.clear();
    char Buf[4096];
    std::size_t N;
    while ((N = std::fread(Buf, 1, sizeof Buf, F)) > 0) Bytes.append(Buf, N);
    std::fclose(F);
    return true;
}

// The lines of a block file's CSV as its text export holds them: x TAB y.
std::vector<std::string> LinesOfCsv(const std::string& Csv) {
    std::vector<std::string> Lines;
    for (std::size_t At = 0, End; (End = Csv.find("\r\n", At)) != std::string::npos; At = End + 2) {
        std::string Line = Csv.substr(At, End - At);
        std::replace(Line.begin(), Line.end(), ';', '\t');
        Lines.push_back(Line);
    }
    return Lines;
}

// A CSV field read back as a number, its decimal comma a point again.
bool Number(std::string Text, bool Comma, double& Value) {
    if (Comma) std::replace(Text.begin(), Text.end(), ',', '.');
    if (Text.empty() || Text.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    char* End = nullptr;
    Value = std::strtod(Text.c_str(), &End);
    return *End == '\0';
}

// Within the 15 digits a computed value is printed with, and the few last
// bits in which two ways of computing an x may part, at the x's own scale.
bool NearValue(const std::string& Text, bool Comma, double Expected, double Scale) {
    double Got = 0;
    return Number(Text, Comma, Got) &&
           std::fabs(Got - Expected) <= 1e-12 * std::max(std::fabs(Expected), Scale) + 1e-300;
}

// The fields of each CSV line ended by CR LF; a table's header kept apart.
// A field that begins with a quote runs to the quote that closes it, "" a
// quote within: a title may hold ';'.
std::vector<std::vector<std::string>> Rows(const std::string& Csv) {
    std::vector<std::vector<std::string>> Out;
    for (std::size_t At = 0, End; (End = Csv.find("\r\n", At)) != std::string::npos; At = End + 2) {
        const std::string Line = Csv.substr(At, End - At);
        std::vector<std::string> Fields(1);
        bool Quoted = false;
        for (std::size_t I = 0; I < Line.size(); ++I) {
            const char C = Line[I];
            if (Quoted && C == '"' && I + 1 < Line.size() && Line[I + 1] == '"')
                Fields.back() += Line[++I];
            else if (C == '"' && (Quoted || Fields.back().empty()))
                Quoted = !Quoted;
            else if (C == ';' && !Quoted)
                Fields.emplace_back();
            else
                Fields.back() += C;
        }
        Out.push_back(Fields);
    }
    return Out;
}

// Column Column of Rows from the second on holds S's y, the first column its x.
bool ColumnHolds(const std::vector<std::vector<std::string>>& R, std::size_t Column, std::size_t From,
                 const TModelSpectrum& S, const TModelSpectrum& First, bool Comma) {
    if (R.size() - From != S.Y.size() || S.X.size() != First.X.size()) return false;
    for (std::size_t I = 0; I < S.Y.size(); ++I) {
        const auto& Row = R[From + I];
        if (Row.size() <= Column || !NearValue(Row[0], Comma, First.X[I], First.Scale) ||
            !NearValue(Row[Column], Comma, S.Y[I], 0))
            return false;
    }
    return true;
}

// A JCAMP-DX file: refused with no CSV, or converted with the plain reading's
// values, a LINK's table column by column in the order of its spectra, those
// left out skipped; and a file the reading is sure of converts.
void CheckJcamp(const std::string& Bytes, bool Comma, bool Raised, bool Written, const std::string& Csv,
                const std::string& Message, int Probe) {
    const TJcampModel Model = ModelJcampFile(Bytes);
    if (Raised) {
        Check(!Written, "a refused JCAMP-DX file leaves no CSV");
        Check(Probe < 0 || Message.find("JCAMP-DX") != std::string::npos, "a refused JCAMP-DX file's message");
        Check(Probe < 0 || !Model.Sure || !Model.Readable, "a JCAMP-DX file the plain reading reads converts");
        return;
    }
    Check(Written, "a converted JCAMP-DX file leaves its CSV");
    Check(Model.Readable || !Model.Sure, "a JCAMP-DX file the plain reading refuses is refused");
    if (!Model.Readable) return;
    const auto R = Rows(Csv);
    if (!Model.Link) {
        Check(Model.Spectra.size() == 1 && ColumnHolds(R, 1, 0, Model.Spectra[0], Model.Spectra[0], Comma),
              "a JCAMP-DX file's CSV holds its values");
        return;
    }
    Check(!R.empty() && R[0].size() >= 2, "a LINK's table has a header");
    std::size_t Column = 1;
    for (const TModelSpectrum& S : Model.Spectra)
        if (Column < R[0].size() && ColumnHolds(R, Column, 1, S, Model.Spectra[0], Comma)) ++Column;
    Check(Column == R[0].size(), "each column of a LINK's table holds one of its spectra, in order");
}

// The input read twice into a table: the x of its lines and their y twice,
// through the character rule; or, at the first line that is no x TAB y, the
// message that leaves it out.
void CheckTable(const std::string& In, const std::vector<std::string>& Lines, bool Comma, std::uint32_t BufSize,
                std::size_t LinePart) {
    std::string Expected = "\xEF\xBB\xBF;in;in\r\n", Message;
    std::size_t Bad = 0;
    for (std::size_t L = 0; L < Lines.size() && Bad == 0; ++L) {
        const std::size_t Tab = Lines[L].find('\t');
        if (Tab == std::string::npos || Lines[L].find('\t', Tab + 1) != std::string::npos) Bad = L + 1;
        const std::string Y = ModelRule(Lines[L].substr(Tab + 1), Comma);
        Expected += ModelRule(Lines[L].substr(0, Tab), Comma) + ";" + Y + ";" + Y + "\r\n";
    }
    TTableWriter Writer;
    TConversionFiles Files;
    try {
        for (int Twice = 0; Twice < 2; ++Twice) ReadSpFile(Files, In, Writer, BufSize, LinePart);
    } catch (const Exception& E) {
        Message = E.Message();
    }
    if (Bad != 0) return Check(Message == NotXTabYMessage(Bad), "a line that is no x TAB y leaves it out");
    Check(Message.empty(), "a spectrum of x TAB y lines goes into the table");
    const std::string Table = Folder() + "/table.csv";
    WriteTableFile(Files, Writer, Table, Comma, BufSize);
    std::string Got;
    Check(Load(Table, Got) && Got == Expected, "the table holds the lines' x and, twice, their y");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 3) return 0;
    const bool Comma = (Data[0] & 1) != 0;
    const bool Large = (Data[0] & 4) != 0;
    const std::uint32_t BufSize = Large ? 1u + Data[1] * 257u  // up to 64 KiB
                                  : (Data[1] & 1) != 0 ? DefaultTextBufSize
                                                       : 1u + Data[1];
    const std::size_t LinePart = Data[2];
    const std::string Part(reinterpret_cast<const char*>(Data) + 3, Size - 3);
    std::string Bytes;
    for (int Copy = 0; Copy <= Data[0] >> 3; ++Copy) Bytes += Part;
    const std::string In = Folder() + "/in.sp", Out = Folder() + "/in.csv";
    Store(In, Bytes);
    std::remove(Out.c_str());

    std::vector<std::string> DataLines;
    const bool HasMarker = ModelDataLines(Bytes, DataLines);
    const std::string Expected = HasMarker ? ModelCsv(DataLines, Comma) : "";
    TCharDeviceApi CharDevice;
    if ((Data[0] & 2) != 0) SetFileApi(&CharDevice);
    bool Raised = false;
    std::string Message;
    try {
        ConvertSpFile(In, Comma, BufSize, LinePart);
    } catch (const Exception& E) {
        Raised = true;
        Message = E.Message();
    }
    std::string Csv, Back;
    const bool Written = Load(Out, Csv);
    if (IsBlock(Bytes)) {
        const TBlockModel Model = ModelBlockFile(Bytes);
        const bool Spectrum = Model.Verdict == TBlockVerdict::Spectrum;
        Check(Raised != Spectrum && Written == Spectrum, "a block file converts exactly when it holds a spectrum");
        Check(Spectrum || Message.rfind(RefusalStart(Model.Verdict), 0) == 0, "a refused block file's message");
        Check(!Spectrum || CsvHoldsTheValues(Csv, Comma, Model), "a block file's CSV holds its values");
        // A refused one gives no lines, whatever lines "#DATA" would have begun.
        DataLines = Spectrum ? LinesOfCsv(Csv) : std::vector<std::string>{};
    } else if (HasMarker) {
        Check(!Raised && Written && Csv == Expected, "a file with a marker gives the model's lines");
    } else if (const int Probe = ModelJcampProbe(Bytes); Probe != 0) {
        CheckJcamp(Bytes, Comma, Raised, Written, Csv, Message, Probe);
        // One spectrum goes into a run's table as any other; a LINK's CSV is a table already.
        if (!Raised && Csv.rfind("\xEF\xBB\xBF", 0) != 0) DataLines = LinesOfCsv(Csv);
    } else {
        Check(Raised && !Written, "a file without a marker is refused and leaves no CSV");
        Check((Message.rfind("Die Datei ist kein Textexport", 0) == 0) == ModelOtherBinary(Bytes),
              "another binary file told exactly when a NUL shows it");
    }
    if (!DataLines.empty()) CheckTable(In, DataLines, Comma, BufSize, LinePart);
    SetFileApi(nullptr);
    Check(Load(In, Back) && Back == Bytes, "input unchanged");
    Check(PendingIoCode == 0, "no code pending");
    return 0;
}
