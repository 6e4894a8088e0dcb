/*
 * Reads and writes text files through one buffer per file, on top of the platform's TFileApi.
 * AssignName prepares a file, an open call sets its mode, and the read and write calls check that
 * mode before they touch the buffer. While reading, the unread bytes lie between BufPos and
 * BufEnd; while writing, BufPos counts the bytes held back. Failures are not returned but left in
 * PendingIoCode, so callers must look there after a step and raise the code with
 * RaisePendingIoCode.
 */
#include "textfiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// 0 means no failure. A success does not reset it, and a later failure replaces an earlier one.
thread_local std::int32_t PendingIoCode = 0;

namespace {

constexpr char CtrlZ = 26;
constexpr char Cr = 13;
constexpr char Lf = 10;

void SetIoCode(std::int32_t Code) { PendingIoCode = Code; }

// Refills an exhausted read buffer. The end of the file leaves a lasting
// Ctrl-Z in the buffer; a failed read leaves nothing, so the next request reads again.
void FillBuffer(TTextFile& F) {
    std::uint32_t Got = 0;
    std::int32_t Err = CurrentFileApi().Read(F.Handle, F.Buffer.data(), F.BufSize, Got);
    F.BufPos = 0;
    // The writer of a pipe has closed its end: that is the end of the input, not a failure.
    if (Err == ErrorBrokenPipe) {
        Err = 0;
        Got = 0;
    }
    if (Err != 0) {
        F.BufEnd = 0;
        SetIoCode(Err);
        return;
    }
    // The readers stop at Ctrl-Z without moving past it, so the mark stays and the end is reported
    // again at each request. A real byte 26 in the file ends the text in the same way.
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

// In CR mode a lone LF is ordinary text: "a", LF, "b", CR is one line.
char LineEndByte(const TTextFile& F) { return F.LfLineEnds ? Lf : Cr; }

// Where the next line end byte or Ctrl-Z stands, or End.
const char* RunEnd(const char* Start, const char* End, char LineEnd) {
    const void* AtLineEnd = std::memchr(Start, LineEnd, static_cast<std::size_t>(End - Start));
    const char* Stop = AtLineEnd != nullptr ? static_cast<const char*>(AtLineEnd) : End;
    // Searched only up to the line end found above; otherwise each short line would scan the whole
    // rest of the buffer.
    const void* AtZ = std::memchr(Start, CtrlZ, static_cast<std::size_t>(Stop - Start));
    return AtZ != nullptr ? static_cast<const char*>(AtZ) : Stop;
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

// The held count drops to 0 before the write, so a failed block is lost, not retried.
bool WriteOut(TTextFile& F) {
    if (F.BufPos == 0) return true;
    std::uint32_t Count = F.BufPos;
    F.BufPos = 0;
    std::int32_t Err = CurrentFileApi().Write(F.Handle, F.Buffer.data(), Count);
    if (Err != 0) {
        SetIoCode(Err);
        // Tells CloseAfterFailure that later bytes would follow a gap.
        F.BlockLost = true;
        return false;
    }
    return true;
}

// Writes the buffer out as soon as it is full, so there is free room on entry and each pass makes
// progress. With BufSize 128, BufPos 120 and 20 bytes to add, 8 fill the block, it is written, and
// 12 are held. If a write fails, the rest of Data is dropped.
void AppendBytes(TTextFile& F, const char* Data, std::size_t Count) {
    while (Count > 0) {
        std::size_t Free = F.BufSize - F.BufPos;
        std::size_t Part = Count < Free ? Count : Free;
        std::copy(Data, Data + Part, F.Buffer.begin() + F.BufPos);
        F.BufPos += static_cast<std::uint32_t>(Part);
        Data += Part;
        Count -= Part;
        if (F.BufPos == F.BufSize && !WriteOut(F)) return;
    }
}

void ResetBuffer(TTextFile& F) {
    F.BufPos = 0;
    F.BufEnd = 0;
}

}  // namespace

// Must come first, and on a file that is not open, since the handle is overwritten without being
// closed. A BufSize of 0 selects the default, so the buffer has room for at least the Ctrl-Z mark.
void AssignName(TTextFile& F, const std::string& Name, std::uint32_t BufSize) {
    F.Handle = InvalidFileHandle;
    F.Mode = TFileMode::Closed;
    F.BufSize = BufSize == 0 ? DefaultTextBufSize : BufSize;
    F.Buffer.assign(F.BufSize, 0);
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
    // The handle is given back here because the mode is still Closed, and CloseTextFile would not
    // close it.
    if (Kind == TFileKind::Unknown) {
        Api.Close(F.Handle);
        F.Handle = InvalidFileHandle;
        SetIoCode(IoNotOpenForOutput);
        return;
    }
    // On a character device, such as a console, each line is to appear at once.
    F.LineFlush = Kind == TFileKind::Char;
    F.Mode = TFileMode::Writing;
}

// Stops in front of the line end, so SkipToNextLine must follow; without it the next call gives an
// empty text. A line that crosses buffers is gathered in several passes, and a failed read leaves
// the part gathered so far.
void ReadLineText(TTextFile& F, std::string& Text) {
    Text.clear();
    if (!CheckReading(F)) return;
    for (;;) {
        char C = PeekByte(F);
        if (C == LineEndByte(F) || C == CtrlZ) return;
        // Take the run of ordinary bytes in one go rather than byte by byte.
        const char* Start = F.Buffer.data() + F.BufPos;
        const char* Stop = RunEnd(Start, F.Buffer.data() + F.BufEnd, LineEndByte(F));
        Text.append(Start, Stop);
        F.BufPos += static_cast<std::uint32_t>(Stop - Start);
    }
}

void SkipToNextLine(TTextFile& F) {
    if (!CheckReading(F)) return;
    // The usual case, CR LF both in the buffer, without the byte-wise walk.
    if (F.BufEnd - F.BufPos >= 2 && F.Buffer[F.BufPos] == Cr && F.Buffer[F.BufPos + 1] == Lf) {
        F.BufPos += 2;
        return;
    }
    for (;;) {
        char C = PeekByte(F);
        if (C == CtrlZ) return;
        ++F.BufPos;
        if (C == LineEndByte(F)) break;
    }
    // PeekByte may refill here, so a CR that ends one buffer still pairs with the LF that starts
    // the next. A CR without LF ends the line alone.
    if (!F.LfLineEnds && PeekByte(F) == Lf) ++F.BufPos;
}

// Runs through the whole line but keeps only its first Keep bytes, and notes whether it held an LF
// and whether a CR ended it. Like ReadLineText, it leaves the line end unread.
TLineSeen ReadLineHead(TTextFile& F, std::string& Head, std::size_t Keep) {
    Head.clear();
    TLineSeen Seen;
    if (!CheckReading(F)) return Seen;
    const char LineEnd = LineEndByte(F);
    for (;;) {
        char C = PeekByte(F);
        if (C == LineEnd || C == CtrlZ) {
            Seen.Cr = C == Cr;
            return Seen;
        }
        const char* Start = F.Buffer.data() + F.BufPos;
        const std::size_t Run = static_cast<std::size_t>(RunEnd(Start, F.Buffer.data() + F.BufEnd, LineEnd) - Start);
        // Head never outgrows Keep, so the subtraction cannot wrap: with Keep 4 and 2 bytes held,
        // a run of 5 adds 2.
        Head.append(Start, std::min(Run, Keep - Head.size()));
        if (!Seen.Lf && std::memchr(Start, Lf, Run) != nullptr) Seen.Lf = true;
        F.BufPos += static_cast<std::uint32_t>(Run);
    }
}

// Starts again at the top of the file. The flag outlasts the opening because only AssignName
// clears it.
void ReopenWithLfLineEnds(TTextFile& F) {
    CloseTextFile(F);
    F.LfLineEnds = true;
    OpenForReading(F);
}

// Also true after a failed read or on a file not open for reading, so that loops end; the pending
// code tells these cases from a real end.
bool AtEndOfInput(TTextFile& F) {
    if (!CheckReading(F)) return true;
    return PeekByte(F) == CtrlZ;
}

void WriteText(TTextFile& F, const std::string& Text) {
    if (!CheckWriting(F)) return;
    AppendBytes(F, Text.data(), Text.size());
}

void WriteLineEnd(TTextFile& F) {
    if (!CheckWriting(F)) {
        // The line end's own flush check finds no open file at all.
        if (F.Mode == TFileMode::Closed) SetIoCode(IoFileNotOpen);
        return;
    }
    // CR LF whatever LfLineEnds says; that flag only governs reading.
    static const char LineEnd[2] = {Cr, Lf};
    AppendBytes(F, LineEnd, 2);
    if (F.LineFlush) WriteOut(F);
}

void CloseTextFile(TTextFile& F) {
    switch (F.Mode) {
    case TFileMode::Closed:
        SetIoCode(IoFileNotOpen);
        return;
    case TFileMode::Writing:
        // The failed block is already dropped, so a second call finds nothing to write and closes
        // the file.
        if (!WriteOut(F)) return;  // stays open in writing mode
        break;
    case TFileMode::Reading:
        break;
    }
    // Set before the result is known: even if Close fails, the handle is given up and not closed
    // twice.
    F.Mode = TFileMode::Closed;
    std::int32_t Err = CurrentFileApi().Close(F.Handle);
    F.Handle = InvalidFileHandle;
    if (Err != 0) SetIoCode(Err);
}

// For use once a failure has been raised: closes in any mode and drops new codes, so that the
// first failure stands. Held bytes are still written unless a block before them was lost, which
// keeps the file a leading part of the output.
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
    // Split because the "f" after \xF6 would be read as a hex digit.
    case ErrorTooManyOpenFiles: return "Zu viele ge\xF6" "ffnete Dateien";
    case ErrorAccessDenied: return "Dateizugriff verweigert";
    case IoReadPastEnd: return "Versuch hinter dem Dateiende zu lesen";
    case IoDiskWriteError: return "Zu wenig Speicherplatz";
    case IoInvalidNumber: return "Ung\xFCltige numerische Eingabe";
    }
    char Text[32];
    // Numbers without a text of their own, such as 32, give "E/A-Fehler 32".
    std::snprintf(Text, sizeof Text, "E/A-Fehler %d", static_cast<int>(Code));
    return Text;
}

// Call it only with a code pending, as it throws even for 0. The code is cleared before the throw,
// so the next check does not raise the same failure again.
void RaisePendingIoCode() {
    std::int32_t Code = PendingIoCode;
    PendingIoCode = 0;
    throw EInOutError(IoErrorMessage(Code), Code);
}
