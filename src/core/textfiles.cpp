#include "core/textfiles.h"

#include <algorithm>
#include <cstring>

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

// Lines ended by CR LF from P on, as many as the buffer holds, through Putter
// in one piece and across the output buffer's edges. False when a write-out
// failed; P is then where line by line would have stopped. Runs is cleared
// when a CR without its LF or a Ctrl-Z stands there, which leaves the rest of
// the buffer to the lines.
bool PutRun(TTextFile& In, TTextFile& Out, const char*& P, const char* End, TTextPutter& Putter,
            std::size_t Most, bool& Runs) {
    const TScan Run = ScanLines<TScanFor::CrLfRun>(In, P, P + std::min(static_cast<std::size_t>(End - P), Most));
    Runs = !Run.Stopped;
    const char* Reached = P;
    if (AppendWith(Out, Reached, static_cast<std::size_t>(Run.Next - P), Putting(Putter))) {
        P = Run.Next;
        return true;
    }
    // Line by line, the failed write-out ends the line the buffer ended in:
    // the rest of its text is lost, but its line end goes in unless the buffer
    // ended within that line end or after it.
    for (;;) {
        const TScan Line = ScanLines<TScanFor::Line>(In, P, End);
        P = Line.Next;
        if (Reached <= Line.TextEnd) AppendLineEnd(Out);
        if (Reached <= Line.Next) return false;
    }
}

}  // namespace

void AssignName(TTextFile& F, const std::string& Name, std::uint32_t BufSize) {
    F.Handle = InvalidFileHandle;
    F.Mode = TFileMode::Closed;
    F.BufSize = BufSize == 0 ? DefaultTextBufSize : BufSize;
    F.Buffer.assign(2 * std::size_t{F.BufSize}, 0);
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
    while (Filled(F)) {
        const char* Start = ReadPos(F);
        const TScan Scan = ScanLines<TScanFor::Line>(F, Start, ReadEnd(F));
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
        const TScan Scan = ScanLines<TScanFor::Line>(F, ReadPos(F), ReadEnd(F));
        F.BufPos = static_cast<std::uint32_t>(Scan.Next - F.Buffer.data());
        if (Scan.Stop == TStop::Open) continue;
        // The next buffer tells whether an LF belongs to a CR at the edge.
        if (Scan.Stop == TStop::Edge && Filled(F))
            F.BufPos = static_cast<std::uint32_t>(ScanLines<TScanFor::EdgeLf>(F, ReadPos(F), ReadEnd(F)).Next - F.Buffer.data());
        return;
    }
}

TLineSeen ReadLineHead(TTextFile& F, std::string& Head, std::size_t Keep) {
    Head.clear();
    TLineSeen Seen;
    if (!CheckReading(F)) return Seen;
    while (Filled(F)) {
        const char* Start = ReadPos(F);
        const TScan Scan = ScanLines<TScanFor::LineHead>(F, Start, ReadEnd(F));
        const auto Run = static_cast<std::size_t>(Scan.TextEnd - Start);
        Head.append(Start, std::min(Run, Keep - Head.size()));
        Seen.Lf = Seen.Lf || Scan.Lf;
        Seen.Nul = Seen.Nul || std::memchr(Start, '\0', Run) != nullptr;
        F.BufPos += static_cast<std::uint32_t>(Run);
        if (Scan.Stop != TStop::Open) {
            Seen.Cr = Scan.CrEnd;
            return Seen;
        }
    }
    return Seen;
}

bool ReopenForLfLines(TTextFile& F, const TLineSeen& Seen) {
    if (Seen.Cr || !Seen.Lf || F.LfLineEnds) return false;
    CloseTextFile(F);
    F.LfLineEnds = true;
    OpenForReading(F);
    return true;
}

bool AtEndOfInput(TTextFile& F) {
    if (!CheckReading(F)) return true;
    return !Filled(F) || ScanLines<TScanFor::Line>(F, ReadPos(F), ReadPos(F) + 1).Stop == TStop::Input;
}

void WriteText(TTextFile& F, const std::string& Text) {
    if (!CheckWriting(F)) return;
    AppendBytes(F, Text.data(), Text.size());
}

void WriteText(TTextFile& F, const std::string& Text, TTextPutter& Putter) {
    if (!CheckWriting(F)) return;
    AppendPut(F, Text.data(), Text.size(), Putter);
}

void WriteLineEnd(TTextFile& F) {
    if (!CheckWriting(F)) {
        // The line end's own flush check finds no open file at all.
        if (F.Mode == TFileMode::Closed) SetIoCode(IoFileNotOpen);
        return;
    }
    AppendLineEnd(F);
}

// Each line as WriteText with Putter and WriteLineEnd would write it: the line
// end goes in also when the text's write-out failed, and a failure stops the
// copy. The start of a line that runs past the buffer is carried before the
// next one, so that the line goes through whole as well.
bool CopyWholeLines(TTextFile& In, TTextFile& Out, TTextPutter& Putter, std::size_t Most) {
    if (In.Mode != TFileMode::Reading || Out.Mode != TFileMode::Writing) return false;
    bool Taken = false;
    for (;;) {
        const char* const Start = ReadPos(In);
        const char* const End = ReadEnd(In);
        const char* P = Start;
        // Runs need a putter that leaves CR and LF and no write-out after each line.
        bool Runs = Putter.TakesLineEnds() && !Out.LineFlush;
        bool Written = true;
        TStop Stop = TStop::Line;
        while (Written) {
            if (Runs && !PutRun(In, Out, P, End, Putter, Most, Runs)) {
                Written = false;
                break;
            }
            const TScan Scan = ScanLines<TScanFor::Line>(In, P, End);
            Stop = Scan.Stop;
            if (Stop != TStop::Line || static_cast<std::size_t>(Scan.TextEnd - P) > Most) break;
            Written = AppendPut(Out, P, static_cast<std::size_t>(Scan.TextEnd - P), Putter);
            Written = AppendLineEnd(Out) && Written;
            P = Scan.Next;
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
