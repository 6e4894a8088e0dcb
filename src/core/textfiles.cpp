#include "core/textfiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

thread_local std::int32_t PendingIoCode = 0;

namespace {

constexpr char CtrlZ = 26;
constexpr char Cr = 13;
constexpr char Lf = 10;

void SetIoCode(std::int32_t Code) { PendingIoCode = Code; }

std::uint32_t BufSize(const TTextFile& F) { return static_cast<std::uint32_t>(F.Buffer.size()); }

// Refills an exhausted read buffer. At the end of the file a Ctrl-Z is put in
// the buffer and stays there, so the file is not read again; a failed read
// leaves nothing, so the next request reads again.
void FillBuffer(TTextFile& F) {
    std::uint32_t Got = 0;
    std::int32_t Err = CurrentFileApi().Read(F.Handle, F.Buffer.data(), BufSize(F), Got);
    F.BufPos = 0;
    if (Err == ErrorBrokenPipe) {
        Err = 0;
        Got = 0;
    }
    if (Err != 0) {
        F.BufEnd = 0;
        SetIoCode(Err);
        return;
    }
    if (Got == 0) {
        F.Buffer[0] = CtrlZ;
        Got = 1;
    }
    F.BufEnd = Got;
}

// The next byte without consuming it; Ctrl-Z stands for the end and for a failed read.
char PeekByte(TTextFile& F) {
    if (F.BufPos >= F.BufEnd) FillBuffer(F);
    if (F.BufPos >= F.BufEnd) return CtrlZ;
    return F.Buffer[F.BufPos];
}

char LineEndByte(const TTextFile& F) { return F.LfLineEnds ? Lf : Cr; }

// The bytes that end a line's text, the line end byte and Ctrl-Z, as a mask
// over the codes up to Ctrl-Z: one test finds either.
std::uint32_t TextStops(const TTextFile& F) { return (1u << LineEndByte(F)) | (1u << CtrlZ); }

bool EndsText(char C, std::uint32_t Stops) {
    auto Code = static_cast<unsigned char>(C);
    return Code <= CtrlZ && ((Stops >> Code) & 1u) != 0;
}

// Where the next byte of Stops stands, or End: lines are short, so one plain
// pass beats two library searches.
const char* RunEnd(const char* Start, const char* End, std::uint32_t Stops) {
    while (Start != End && !EndsText(*Start, Stops)) ++Start;
    return Start;
}

bool CheckReading(TTextFile& F) {
    if (F.Mode == TFileMode::Reading) return true;
    SetIoCode(IoNotOpenForInput);
    return false;
}

bool CheckWriting(TTextFile& F) {
    if (F.Mode == TFileMode::Writing) return true;
    SetIoCode(IoNotOpenForOutput);
    return false;
}

// The held count drops to 0 before the write, so a failed block is lost, not
// retried. A write that took fewer bytes than asked has failed too: the disk
// is full.
bool WriteOut(TTextFile& F) {
    if (F.BufPos == 0) return true;
    std::uint32_t Count = F.BufPos;
    F.BufPos = 0;
    std::uint32_t Written = 0;
    std::int32_t Err = CurrentFileApi().Write(F.Handle, F.Buffer.data(), Count, Written);
    if (Err == 0 && Written < Count) Err = IoDiskWriteError;
    if (Err != 0) {
        SetIoCode(Err);
        F.BlockLost = true;
        return false;
    }
    return true;
}

// Appends Count bytes, Put placing each part in the buffer, and writes out
// every buffer that becomes full. False when a write-out failed: the rest is
// then not appended.
template <class TPut>
bool AppendWith(TTextFile& F, const char* Data, std::size_t Count, TPut Put) {
    const std::uint32_t Size = BufSize(F);
    while (Count > 0) {
        std::size_t Free = Size - F.BufPos;
        std::size_t Part = Count < Free ? Count : Free;
        Put(F.Buffer.data() + F.BufPos, Data, Part);
        F.BufPos += static_cast<std::uint32_t>(Part);
        Data += Part;
        Count -= Part;
        if (F.BufPos == Size && !WriteOut(F)) return false;
    }
    return true;
}

bool AppendBytes(TTextFile& F, const char* Data, std::size_t Count) {
    return AppendWith(F, Data, Count, [](char* To, const char* From, std::size_t N) { std::memcpy(To, From, N); });
}

// The bytes a map changes. When they are few, a plain copy and one pass for
// each of them run many bytes at once, far faster than a look-up per byte.
struct TMapChanges {
    explicit TMapChanges(const TByteMap& AMap) : Map(AMap) {
        for (int C = 0; C < 256; ++C)
            if (Map[C] != C) {
                From[Count] = static_cast<char>(C);
                To[Count++] = static_cast<char>(Map[C]);
            }
    }
    static constexpr int Few = 4;
    const TByteMap& Map;
    char From[256], To[256];
    int Count = 0;
};

void PutMapped(char* To, const char* From, std::size_t N, const TMapChanges& Changes) {
    if (Changes.Count > TMapChanges::Few) {
        for (std::size_t I = 0; I < N; ++I) To[I] = static_cast<char>(Changes.Map[static_cast<unsigned char>(From[I])]);
        return;
    }
    std::memcpy(To, From, N);
    for (int K = 0; K < Changes.Count; ++K) {
        const char Old = Changes.From[K], New = Changes.To[K];
        for (std::size_t I = 0; I < N; ++I) To[I] = From[I] == Old ? New : To[I];
    }
}

bool AppendMapped(TTextFile& F, const char* Data, std::size_t Count, const TMapChanges& Changes) {
    return AppendWith(F, Data, Count, [&Changes](char* To, const char* From, std::size_t N) {
        PutMapped(To, From, N, Changes);
    });
}

const char LineEnd[2] = {Cr, Lf};

// The end of the lines that Start..Stop holds whole: just past the last CR
// that comes before any Ctrl-Z and has its next byte there too, and past that
// byte when it is an LF. Start when there is no such CR.
const char* WholeLinesEnd(const char* Start, const char* Stop) {
    const void* AtZ = std::memchr(Start, CtrlZ, static_cast<std::size_t>(Stop - Start));
    const char* Limit = AtZ != nullptr ? static_cast<const char*>(AtZ) : Stop;
    for (const char* P = Limit - 1; P > Start; --P) {
        if (P[-1] != Cr) continue;
        return *P == Lf ? P + 1 : P;
    }
    return Start;
}

// Whether a CR in the whole lines Start..End has no LF after it. Without
// branches, so that the compiler can test many bytes at once.
bool HasLoneCr(const char* Start, const char* End) {
    unsigned char Lone = End[-1] == Cr;
    const std::size_t Count = static_cast<std::size_t>(End - Start) - 1;
    for (std::size_t I = 0; I < Count; ++I) Lone |= (Start[I] == Cr) & (Start[I + 1] != Lf);
    return Lone != 0;
}

// Lines ended by CR LF go through Map in one piece; a lone CR gets its LF.
bool AppendMappedLines(TTextFile& F, const char* Start, const char* End, const TMapChanges& Map) {
    if (!HasLoneCr(Start, End)) return AppendMapped(F, Start, static_cast<std::size_t>(End - Start), Map);
    while (Start != End) {
        const char* AfterCr = static_cast<const char*>(std::memchr(Start, Cr, static_cast<std::size_t>(End - Start))) + 1;
        const bool Lone = AfterCr == End || *AfterCr != Lf;
        const char* Next = Lone ? AfterCr : AfterCr + 1;
        if (!AppendMapped(F, Start, static_cast<std::size_t>(Next - Start), Map)) return false;
        if (Lone && !AppendBytes(F, LineEnd + 1, 1)) return false;
        Start = Next;
    }
    return true;
}

void ResetBuffer(TTextFile& F) {
    F.BufPos = 0;
    F.BufEnd = 0;
}

}  // namespace

void AssignName(TTextFile& F, const std::string& Name, std::uint32_t BufSize) {
    F.Handle = InvalidFileHandle;
    F.Mode = TFileMode::Closed;
    F.Buffer.assign(BufSize == 0 ? DefaultTextBufSize : BufSize, 0);
    ResetBuffer(F);
    F.LineFlush = false;
    F.LfLineEnds = false;
    F.BlockLost = false;
    F.Name = Name;
}

void OpenForReading(TTextFile& F) {
    ResetBuffer(F);
    std::int32_t Err = CurrentFileApi().OpenRead(F.Name, F.Handle);
    if (Err != 0) {
        F.Handle = InvalidFileHandle;
        SetIoCode(Err);
        return;
    }
    F.Mode = TFileMode::Reading;
}

void CreateForWriting(TTextFile& F) {
    ResetBuffer(F);
    TFileApi& Api = CurrentFileApi();
    std::int32_t Err = Api.CreateWrite(F.Name, F.Handle);
    if (Err != 0) {
        F.Handle = InvalidFileHandle;
        SetIoCode(Err);
        return;
    }
    TFileKind Kind = Api.Kind(F.Handle);
    if (Kind == TFileKind::Unknown) {
        Api.Close(F.Handle);
        F.Handle = InvalidFileHandle;
        SetIoCode(IoNotOpenForOutput);
        return;
    }
    F.LineFlush = Kind == TFileKind::Char;
    F.Mode = TFileMode::Writing;
}

void ReadLineText(TTextFile& F, std::string& Text) { ReadLinePart(F, Text, std::string::npos); }

// The end is looked for before the limit, so a line of exactly Most bytes has no more.
bool ReadLinePart(TTextFile& F, std::string& Text, std::size_t Most) {
    Text.clear();
    if (!CheckReading(F)) return false;
    const std::uint32_t Stops = TextStops(F);
    for (;;) {
        if (EndsText(PeekByte(F), Stops)) return false;
        if (Text.size() == Most) return true;
        // Take the run of ordinary bytes in one go rather than byte by byte.
        const char* Start = F.Buffer.data() + F.BufPos;
        const char* End = Start + std::min<std::size_t>(F.BufEnd - F.BufPos, Most - Text.size());
        const char* Stop = RunEnd(Start, End, Stops);
        Text.append(Start, Stop);
        F.BufPos += static_cast<std::uint32_t>(Stop - Start);
        if (Stop != End) return false;  // on a line end or Ctrl-Z
    }
}

void SkipToNextLine(TTextFile& F) {
    if (!CheckReading(F)) return;
    // The usual case, CR LF both in the buffer, without the byte-wise walk.
    if (!F.LfLineEnds && F.BufEnd - F.BufPos >= 2 && F.Buffer[F.BufPos] == Cr && F.Buffer[F.BufPos + 1] == Lf) {
        F.BufPos += 2;
        return;
    }
    for (;;) {
        char C = PeekByte(F);
        if (C == CtrlZ) return;
        ++F.BufPos;
        if (C == LineEndByte(F)) break;
    }
    if (!F.LfLineEnds && PeekByte(F) == Lf) ++F.BufPos;
}

TLineSeen ReadLineHead(TTextFile& F, std::string& Head, std::size_t Keep) {
    Head.clear();
    TLineSeen Seen;
    if (!CheckReading(F)) return Seen;
    const std::uint32_t Stops = TextStops(F);
    for (;;) {
        char C = PeekByte(F);
        if (EndsText(C, Stops)) {
            Seen.Cr = C == Cr;
            return Seen;
        }
        const char* Start = F.Buffer.data() + F.BufPos;
        const std::size_t Run = static_cast<std::size_t>(RunEnd(Start, F.Buffer.data() + F.BufEnd, Stops) - Start);
        Head.append(Start, std::min(Run, Keep - Head.size()));
        if (!Seen.Lf && std::memchr(Start, Lf, Run) != nullptr) Seen.Lf = true;
        F.BufPos += static_cast<std::uint32_t>(Run);
    }
}

void ReopenWithLfLineEnds(TTextFile& F) {
    CloseTextFile(F);
    F.LfLineEnds = true;
    OpenForReading(F);
}

bool AtEndOfInput(TTextFile& F) {
    if (!CheckReading(F)) return true;
    return PeekByte(F) == CtrlZ;
}

void WriteText(TTextFile& F, const std::string& Text) {
    if (!CheckWriting(F)) return;
    AppendBytes(F, Text.data(), Text.size());
}

void WriteText(TTextFile& F, const std::string& Text, TTextPutter& Putter) {
    if (!CheckWriting(F)) return;
    AppendWith(F, Text.data(), Text.size(),
               [&Putter](char* To, const char* From, std::size_t N) { Putter.Put(To, From, N); });
}

void WriteLineEnd(TTextFile& F) {
    if (!CheckWriting(F)) {
        // The line end's own flush check finds no open file at all.
        if (F.Mode == TFileMode::Closed) SetIoCode(IoFileNotOpen);
        return;
    }
    // Two bytes that leave the buffer short of full need no copy routine.
    if (BufSize(F) - F.BufPos > 2) {
        F.Buffer[F.BufPos++] = Cr;
        F.Buffer[F.BufPos++] = Lf;
    } else {
        AppendBytes(F, LineEnd, 2);
    }
    if (F.LineFlush) WriteOut(F);
}

bool CopyWholeLines(TTextFile& In, TTextFile& Out, const TByteMap& Map) {
    // A line-flushed output wants its write-out after each line, an input
    // whose lines end in LF alone gets CR LF written, and a map that changed CR
    // or LF would change line ends: line by line then.
    if (In.Mode != TFileMode::Reading || Out.Mode != TFileMode::Writing || Out.LineFlush || In.LfLineEnds)
        return false;
    if (Map[static_cast<unsigned char>(Cr)] != Cr || Map[static_cast<unsigned char>(Lf)] != Lf) return false;
    const char* Start = In.Buffer.data() + In.BufPos;
    const char* End = WholeLinesEnd(Start, In.Buffer.data() + In.BufEnd);
    if (End == Start) return false;
    In.BufPos += static_cast<std::uint32_t>(End - Start);
    AppendMappedLines(Out, Start, End, TMapChanges(Map));
    return true;
}

void CloseTextFile(TTextFile& F) {
    switch (F.Mode) {
    case TFileMode::Closed:
        SetIoCode(IoFileNotOpen);
        return;
    case TFileMode::Writing:
        if (!WriteOut(F)) return;  // stays open in writing mode
        break;
    case TFileMode::Reading:
        break;
    }
    F.Mode = TFileMode::Closed;
    std::int32_t Err = CurrentFileApi().Close(F.Handle);
    F.Handle = InvalidFileHandle;
    if (Err != 0) SetIoCode(Err);
}

void CloseAfterFailure(TTextFile& F) {
    if (F.Mode == TFileMode::Writing && !F.BlockLost) WriteOut(F);
    if (F.Mode != TFileMode::Closed) {
        F.Mode = TFileMode::Closed;
        CurrentFileApi().Close(F.Handle);
        F.Handle = InvalidFileHandle;
    }
    PendingIoCode = 0;
}

std::string IoErrorMessage(std::int32_t Code) {
    switch (Code) {
    case ErrorFileNotFound: return "Datei nicht gefunden";
    case ErrorPathNotFound: return "Ung\xFCltiger Dateiname";
    case ErrorTooManyOpenFiles: return "Zu viele ge\xF6" "ffnete Dateien";
    case ErrorAccessDenied: return "Dateizugriff verweigert";
    case IoReadPastEnd: return "Versuch hinter dem Dateiende zu lesen";
    case IoDiskWriteError: return "Zu wenig Speicherplatz";
    case IoInvalidNumber: return "Ung\xFCltige numerische Eingabe";
    }
    char Text[32];
    std::snprintf(Text, sizeof Text, "E/A-Fehler %d", static_cast<int>(Code));
    return Text;
}

void RaisePendingIoCode() {
    std::int32_t Code = PendingIoCode;
    PendingIoCode = 0;
    throw EInOutError(IoErrorMessage(Code), Code);
}
