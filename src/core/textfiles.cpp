#include "core/textfiles.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/fastpaths.h"
#include "core/linerules.h"

using namespace LineRules;

thread_local std::int32_t PendingIoCode = 0;

namespace {

void SetIoCode(std::int32_t Code) { PendingIoCode = Code; }

const char* ReadPos(const TTextFile& F) { return F.Buffer.data() + F.BufPos; }
const char* ReadEnd(const TTextFile& F) { return F.Buffer.data() + F.BufEnd; }

// Reads the next buffer. The Carry bytes at the read position, the start of a
// line, move to just before it first. At the end of the file a Ctrl-Z is put
// in the buffer and stays there, so the file is not read again; a failed read
// adds nothing, so the next request reads again. False when it failed.
bool FillBuffer(TTextFile& F, std::uint32_t Carry = 0) {
    char* const Area = F.Buffer.data() + F.BufSize;
    std::memmove(Area - Carry, ReadPos(F), Carry);
    F.BufPos = F.BufSize - Carry;
    F.BufEnd = F.BufSize;
    std::uint32_t Got = 0;
    std::int32_t Err = CurrentFileApi().Read(F.Handle, Area, F.BufSize, Got);
    if (Err == ErrorBrokenPipe) {
        Err = 0;
        Got = 0;
    }
    if (Err != 0) {
        SetIoCode(Err);
        return false;
    }
    if (Got == 0) {
        Area[0] = CtrlZ;
        Got = 1;
    }
    F.BufEnd += Got;
    return true;
}

// Whether a byte waits at the read position, filling the buffer first when it
// is exhausted. False after a failed read, which stands for the end.
bool Filled(TTextFile& F) {
    if (F.BufPos >= F.BufEnd) FillBuffer(F);
    return F.BufPos < F.BufEnd;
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
// then not appended, and Data stands past the bytes that were.
template <class TPut>
bool AppendWith(TTextFile& F, const char*& Data, std::size_t Count, TPut Put) {
    const std::uint32_t Size = F.BufSize;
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

// Putter's way of placing bytes, for AppendWith.
auto Putting(TTextPutter& Putter) {
    return [&Putter](char* To, const char* From, std::size_t N) { Putter.Put(To, From, N); };
}

bool AppendPut(TTextFile& F, const char* Data, std::size_t Count, TTextPutter& Putter) {
    return AppendWith(F, Data, Count, Putting(Putter));
}

// The line end written, CR LF, and the write-out after it on a line-flushed file.
inline bool AppendLineEnd(TTextFile& F) {
    static const char LineEnd[2] = {Cr, Lf};
    // Two bytes that leave the buffer short of full need no copy routine.
    if (F.BufSize - F.BufPos > 2) {
        F.Buffer[F.BufPos++] = LineEnd[0];
        F.Buffer[F.BufPos++] = LineEnd[1];
    } else if (!AppendBytes(F, LineEnd, 2)) {
        return false;
    }
    return !F.LineFlush || WriteOut(F);
}

void ResetBuffer(TTextFile& F) {
    F.BufPos = 0;
    F.BufEnd = 0;
}

// Lines ended by CR LF, from P to To, into Out in one piece. False when the
// output failed; P is then where line by line would have stopped.
bool PutRun(TTextFile& In, TLineSink& Out, const char*& P, const char* To) {
    if (P == To) return true;
    const char* Reached = P;
    if (Out.Put(Reached, static_cast<std::size_t>(To - P))) {
        P = To;
        return true;
    }
    // Line by line, the failed write-out ends the line the buffer ended in:
    // the rest of its text is lost, but its line end goes in unless the buffer
    // ended within that line end or after it.
    for (;;) {
        const TScan Line = ScanLine(In.LineEnd, P, To);
        P = Line.Next;
        if (Reached <= Line.TextEnd) Out.PutLineEnd();
        if (Reached <= Line.Next) return false;
    }
}

}  // namespace

void AssignName(TTextFile& F, const std::string& Name, std::uint32_t BufSize) {
    F.Handle = InvalidFileHandle;
    F.Mode = TFileMode::Closed;
    F.BufSize = BufSize == 0 ? DefaultTextBufSize : BufSize;
    if (F.Buffer.size() != 2 * std::size_t{F.BufSize}) F.Buffer.assign(2 * std::size_t{F.BufSize}, 0);
    ResetBuffer(F);
    F.LineFlush = false;
    F.LineEnd = Cr;
    F.Seen = {};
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
    while (Filled(F)) {
        const char* Start = ReadPos(F);
        const TScan Scan = ScanLine(F.LineEnd, Start, ReadEnd(F));
        const auto Run = static_cast<std::size_t>(Scan.TextEnd - Start);
        if (Run == 0 && Scan.Stop != TStop::Open) return false;
        if (Text.size() == Most) return true;
        const std::size_t Take = std::min(Run, Most - Text.size());
        Text.append(Start, Take);
        F.BufPos += static_cast<std::uint32_t>(Take);
        if (Take == Run && Scan.Stop != TStop::Open) return false;
    }
    return false;
}

void SkipToNextLine(TTextFile& F) {
    if (!CheckReading(F)) return;
    while (Filled(F)) {
        const TScan Scan = ScanLine(F.LineEnd, ReadPos(F), ReadEnd(F));
        F.BufPos = static_cast<std::uint32_t>(Scan.Next - F.Buffer.data());
        if (Scan.Stop == TStop::Open) continue;
        if (Scan.Stop != TStop::Edge) return;
        // Whether an LF follows the CR comes with the next buffer, in front of
        // which the CR goes to be scanned again; after a failed read it stays taken.
        F.BufPos = static_cast<std::uint32_t>(Scan.TextEnd - F.Buffer.data());
        if (!FillBuffer(F, 1)) F.BufPos = F.BufEnd;
    }
}

void ReadLineHead(TTextFile& F, std::string& Head, std::size_t Keep) {
    Head.clear();
    if (!CheckReading(F)) return;
    while (Filled(F)) {
        const char* Start = ReadPos(F);
        const TScan Scan = ScanLine(F.LineEnd, Start, ReadEnd(F));
        const auto Run = static_cast<std::size_t>(Scan.TextEnd - Start);
        Head.append(Start, std::min(Run, Keep - Head.size()));
        F.Seen.Lf = F.Seen.Lf || std::memchr(Start, Lf, Run) != nullptr;
        F.Seen.Nul = F.Seen.Nul || std::memchr(Start, '\0', Run) != nullptr;
        F.BufPos += static_cast<std::uint32_t>(Run);
        if (Scan.Stop != TStop::Open) {
            F.Seen.Cr = F.Seen.Cr || *Scan.TextEnd == Cr;
            return;
        }
    }
}

bool ReopenForLfLines(TTextFile& F) {
    if (F.Seen.Cr || !F.Seen.Lf || F.LineEnd == Lf) return false;
    CloseTextFile(F);
    F.LineEnd = Lf;
    OpenForReading(F);
    return true;
}

namespace {

// One read at To of at most Most bytes; false at the end of the input or
// after a failure, whose code is left pending.
bool ReadSome(TTextFile& F, char* To, std::uint32_t Most, std::uint32_t& Got) {
    Got = 0;
    const std::int32_t Err = CurrentFileApi().Read(F.Handle, To, Most, Got);
    if (Err != 0 && Err != ErrorBrokenPipe) SetIoCode(Err);
    return Err == 0 && Got > 0;
}

}  // namespace

// The bytes go into one allocation of the file's size, straight from the
// reads: a string grown as it is read holds up to twice the file. A file that
// is more than it said (it grew, or a device said nothing) still comes whole.
void ReadAllBytes(TTextFile& F, std::string& Bytes) {
    Bytes.clear();
    if (!CheckReading(F)) return;
    TFileApi& Api = CurrentFileApi();
    if (const std::int32_t Err = Api.Rewind(F.Handle)) {
        SetIoCode(Err);
        return;
    }
    const std::uint64_t Size = Api.Size(F.Handle);
    if (Size >= Bytes.max_size()) throw std::bad_alloc();  // as the allocation itself would fail
    Bytes.resize(static_cast<std::size_t>(Size));
    std::size_t Have = 0;
    std::uint32_t Got = 0;
    bool More = true;
    while (More && Have < Bytes.size()) {
        const std::size_t Left = Bytes.size() - Have;
        More = ReadSome(F, Bytes.data() + Have, static_cast<std::uint32_t>(std::min<std::size_t>(Left, F.BufSize)), Got);
        Have += Got;
    }
    Bytes.resize(Have);
    char* const Area = F.Buffer.data();
    while (More && ReadSome(F, Area, F.BufSize, Got)) Bytes.append(Area, Got);
    if (PendingIoCode != 0) return;
    Area[0] = CtrlZ;  // the lasting end, as a read of the end leaves it
    F.BufPos = 0;
    F.BufEnd = 1;
}

bool AtEndOfInput(TTextFile& F) {
    if (!CheckReading(F)) return true;
    return !Filled(F) || ScanLine(F.LineEnd, ReadPos(F), ReadPos(F) + 1).Stop == TStop::Input;
}

void WriteText(TTextFile& F, const std::string& Text) {
    if (!CheckWriting(F)) return;
    AppendBytes(F, Text.data(), Text.size());
}

void WriteText(TTextFile& F, std::string_view Text, TTextPutter& Putter) {
    if (!CheckWriting(F)) return;
    AppendPut(F, Text.data(), Text.size(), Putter);
}

bool PutText(TTextFile& F, const char*& Data, std::size_t Count, TTextPutter& Putter) {
    return AppendWith(F, Data, Count, Putting(Putter));
}

bool PutLineEnd(TTextFile& F) { return AppendLineEnd(F); }

void WriteLineEnd(TTextFile& F) {
    if (!CheckWriting(F)) {
        // The line end's own flush check finds no open file at all.
        if (F.Mode == TFileMode::Closed) SetIoCode(IoFileNotOpen);
        return;
    }
    AppendLineEnd(F);
}

// Each line as Put and PutLineEnd would take it: the line end goes in also
// when the text's write-out failed, and a failure stops the copy. Lines ended
// by CR LF wait to go together, up to a line that is not; a sink that takes
// lines one by one takes none together. The start of a line that runs past
// the buffer is carried before the next one, so that the line goes through
// whole as well.
bool CopyWholeLines(TTextFile& In, TLineSink& Out, std::size_t Most) {
    if (In.Mode != TFileMode::Reading) return false;
    const bool Runs = !Out.LineByLine();
    bool Taken = false;
    for (;;) {
        const char* const Start = ReadPos(In);
        const char* const End = ReadEnd(In);
        const char* P = Start;  // the first byte not given out
        const char* Q = Start;  // the next line; those from P to it wait to go together
        bool Written = true;
        TStop Stop = TStop::Line;
        while (Written) {
            if (Runs)
                Q = FastPaths::CrLfLinesAtOnce(In.LineEnd, Q, Q + std::min(static_cast<std::size_t>(End - Q), Most));
            const TScan Scan = ScanLine(In.LineEnd, Q, End);
            Stop = Scan.Stop;
            const bool Whole = Stop == TStop::Line && static_cast<std::size_t>(Scan.TextEnd - Q) <= Most;
            if (Whole && Runs && Scan.EndsInCrLf()) {
                Q = Scan.Next;
                continue;
            }
            Written = PutRun(In, Out, P, Q);
            if (!Written || !Whole) break;
            const char* Text = Q;
            Written = Out.Put(Text, static_cast<std::size_t>(Scan.TextEnd - Q));
            Written = Out.PutLineEnd() && Written;
            P = Q = Scan.Next;
        }
        In.BufPos += static_cast<std::uint32_t>(P - Start);
        Taken = Taken || P != Start;
        const auto Rest = static_cast<std::uint32_t>(End - P);
        if (!Written || (Stop != TStop::Open && Stop != TStop::Edge) || Rest > In.BufSize || Rest > Most ||
            !FillBuffer(In, Rest))
            return Taken;
    }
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

void RaisePendingIoCode() {
    std::int32_t Code = PendingIoCode;
    PendingIoCode = 0;
    throw EInOutError(IoErrorMessage(Code), Code);
}
