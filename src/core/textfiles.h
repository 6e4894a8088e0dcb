// Line-level text files: buffered reading and writing of lines, and the I/O
// failure that every failed step turns into at the next CheckIo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/exceptions.h"
#include "core/linesink.h"
#include "core/textfiles_platform.h"
#include "texts/iocodes.h"
#include "texts/messages.h"

constexpr std::uint32_t DefaultTextBufSize = 128;

enum class TFileMode { Closed, Reading, Writing };

// What the reads of line heads saw, for the choice of the line end.
struct TLineSeen {
    bool Lf = false;  // an LF stood inside a line
    bool Cr = false;  // a line ended at a CR rather than at the end of the input
    bool Nul = false;  // a NUL byte stood inside a line: no text export
};

struct TTextFile {
    TFileHandle Handle = InvalidFileHandle;
    TFileMode Mode = TFileMode::Closed;
    std::uint32_t BufSize = DefaultTextBufSize;  // the bytes each read and write asks for
    std::uint32_t BufPos = 0;  // reading: next byte to deliver; writing: bytes held
    std::uint32_t BufEnd = 0;  // reading: end of the valid bytes
    bool LineFlush = false;
    char LineEnd = '\r';      // reading: the line end in force, CR (or CR LF) or LF alone
    TLineSeen Seen;           // reading: what ReadLineHead saw
    bool BlockLost = false;   // writing: a write-out failed, so what follows is no leading part
    std::string Name;  // kept whole: a cut name would open another file
    // Writing: BufSize bytes held. Reading: a read lands behind BufSize bytes
    // of room for the start of a line that the buffer before ended in, so
    // that the line stands in one piece.
    std::vector<char> Buffer = std::vector<char>(2 * DefaultTextBufSize);
};

// The code of the last failed operation of this thread, 0 when none is pending.
extern thread_local std::int32_t PendingIoCode;

// Larger buffers are for batch work; the window's conversion keeps the default.
// A file assigned again keeps a buffer of the size, so that a batch makes its
// buffers once, not for each of thousands of files.
void AssignName(TTextFile& F, const std::string& Name, std::uint32_t BufSize = DefaultTextBufSize);
void OpenForReading(TTextFile& F);
void CreateForWriting(TTextFile& F);
void ReadLineText(TTextFile& F, std::string& Text);
// Reads on in the current line as ReadLineText does, but no more than Most
// bytes of it; true when more of the line follows, for the next call.
bool ReadLinePart(TTextFile& F, std::string& Text, std::size_t Most);
void SkipToNextLine(TTextFile& F);
// Reads the current line as ReadLineText does, but keeps only its first Keep
// bytes in Head, so a huge line takes no memory; notes in F.Seen what it saw.
void ReadLineHead(TTextFile& F, std::string& Head, std::size_t Keep);
// The one choice of the line end. A file that went through Unix or a mail
// program may end its lines in LF alone: when no line head read ended at a CR
// and an LF stood in one, they cannot be meant as one long line. Then the
// input is closed and opened again from its start, now with LF alone as the
// line end, and the result is true.
bool ReopenForLfLines(TTextFile& F);
// For a file that is no text: reads every byte of the input from its start
// into Bytes, Ctrl-Z and all, a buffer at a time. The input then stands at
// its end.
void ReadAllBytes(TTextFile& F, std::string& Bytes);
bool AtEndOfInput(TTextFile& F);
void WriteText(TTextFile& F, const std::string& Text);
// How the bytes of a text reach the write buffer. A caller that changes them
// does it on the way in, which saves a pass of its own over the text. Put
// leaves CR and LF as they are: lines ended by CR LF go through it many at
// once, line ends included.
class TTextPutter {
public:
    virtual ~TTextPutter() = default;
    virtual void Put(char* To, const char* From, std::size_t Count) = 0;
};
// WriteText with each part of the text placed by Putter.
void WriteText(TTextFile& F, std::string_view Text, TTextPutter& Putter);
void WriteLineEnd(TTextFile& F);
void CloseTextFile(TTextFile& F);
// Closes a file that a failure has left open, whatever its mode. An output is
// written out first unless a block of it was lost, so it keeps a leading part.
// A failure here is dropped and no code is left pending: the failure that got
// here is the one to report.
void CloseAfterFailure(TTextFile& F);

// Text into an open output as WriteText with Putter does, and its line end
// as WriteLineEnd does, for a sink over the file. False when a write-out
// failed, its code pending; Data then stands past the bytes that went in.
bool PutText(TTextFile& F, const char*& Data, std::size_t Count, TTextPutter& Putter);
bool PutLineEnd(TTextFile& F);

// The lines of In from the read position on go to Out a buffer at a time,
// each as Put and PutLineEnd would take it line by line: the same bytes and,
// for a sink over a file, the same platform calls, and after a failed
// write-out the same part written. The start of a line that runs past the
// buffer is carried in front of the next read, so that the line is still read
// whole before it is given out. It stops at the end of the input, at a failed
// read, whose code is left pending, and at a line longer than Most or than a
// buffer, which it leaves to the line-wise calls. A sink that takes its lines
// one by one gets each line in calls of its own. False when no line was taken.
bool CopyWholeLines(TTextFile& In, TLineSink& Out, std::size_t Most);

// Raises the EInOutError of the pending code and clears it.
[[noreturn]] void RaisePendingIoCode();

// Raises the EInOutError of the pending code, if any, and clears it.
inline void CheckIo() {
    if (PendingIoCode != 0) RaisePendingIoCode();
}

// AtEndOfInput, a failed read raised as CheckIo raises it.
inline bool CheckedAtEnd(TTextFile& F) {
    const bool End = AtEndOfInput(F);
    CheckIo();
    return End;
}
