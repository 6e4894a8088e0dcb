// quandil-convert: converts SP-files as the window does, many at once, from
// scripts or from Explorer (files dropped on it or sent to it). One line on
// stderr for each file that fails; the others go on.
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "quandil_convert_args.h"
#include "quandil_convert_console.h"
#include "quandil_convert_folder.h"
#include "quandil_convert_paths.h"
#include "quandil_convert_summary.h"
#include "quandilp.h"

#ifndef QUANDIL_VERSION
// Printed by --version when the build defines no version of its own.
#define QUANDIL_VERSION "unknown"
#endif

namespace {

// Large buffers: the window's 128 bytes would call the platform millions of times.
constexpr std::uint32_t BatchBufSize = 64 * 1024;

// Goes to stdout for --help; after a wrong call it goes to stderr and into the summary text as
// well.
const char* const UsageText =
    "Usage: quandil-convert [--no-comma] [--] FILE|FOLDER...\n"
    "Converts each SP-file FILE into a CSV file, exactly as QUANDIL does: the\n"
    "header up to the line #DATA is dropped, each TAB becomes \";\" and each \".\"\n"
    "becomes \",\". The CSV name is FILE's full path without its first \".\" and the\n"
    "two characters after it, plus \".csv\" (a \".\" in a folder name counts too).\n"
    "A FOLDER stands for the files directly inside it whose names end in \".sp\".\n"
    "Files and folders can also be dropped on quandil-convert.exe in Explorer.\n"
    "\n"
    "  --no-comma  keep \".\" as the decimal point\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 all converted, 1 some failed, 2 usage error.\n";

// The literal is split after \xDF because the "e" that follows is a hex digit and would be read as
// part of the escape. These are ANSI bytes, which Fail passes through MessageForStream before they
// reach stderr.
const char* const NotAnsiMessage =
    "Der Dateiname enth\xE4lt Zeichen, die au\xDF" "erhalb des Windows-Zeichensatzes liegen";
const char* const NoSpFilesMessage = "Der Ordner enth\xE4lt keine SP-Datei (*.sp)";

// Stands in for the window with answers that hold for one file. Since DecimalCommaFixed is true,
// the conversion asks for the comma once and can map whole buffers instead of asking at each
// character.
class TBatchQueries : public TSpFileQueries {
public:
    TBatchQueries(std::string AFile, bool AComma) : FFile(std::move(AFile)), FComma(AComma) {}
    std::string ChosenFile() override { return FFile; }
    bool DecimalComma() override { return FComma; }
    bool DecimalCommaFixed() override { return true; }

private:
    std::string FFile;
    bool FComma;
};

struct TOptions {
    bool Comma = true;
    std::vector<TArgument> Files;
};

// One call's work: what was converted, what failed, and the exit status.
class TBatch {
public:
    explicit TBatch(bool AComma) : FComma(AComma) {}
    void Argument(const TArgument& Arg);
    int Status() const { return Failures.empty() ? 0 : 1; }

    std::size_t Converted = 0;
    // Also decides Status: a single entry makes the exit status 1, however many files were
    // converted.
    std::vector<TFailedFile> Failures;

private:
    void Fail(const std::string& File, const std::string& Message, const std::int32_t* Code);
    void ConvertOne(const std::string& File);

    bool FComma;
    // Output keys of successful conversions only, so after a failed input another one with the
    // same output still gets its try.
    std::set<std::string> FWritten;
};

// Code is null for failures without a number; otherwise 5 adds " (code 5)". The list keeps the
// ANSI text, only the stderr line is converted.
void TBatch::Fail(const std::string& File, const std::string& Message, const std::int32_t* Code) {
    std::string Text = Message;
    if (Code != nullptr) Text += " (code " + std::to_string(*Code) + ")";
    WriteErrorLine("quandil-convert: " + File + ": " + MessageForStream(Text));
    Failures.push_back({File, Text});
}

// Two inputs can name one output (probe1.sp and probe1.SP); the key compares as the file system would.
std::string OutputKey(const std::string& Output) {
    std::string Key = Output;
#ifdef _WIN32
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& C : Key) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
#endif
    return Key;
}

void TBatch::ConvertOne(const std::string& File) {
    // CsvFileName cuts at the first "." anywhere in the path, so it needs the full path: a bare
    // "./a.sp" would become ".sp.csv".
    std::string Chosen = FullPath(File);
    std::string Key = OutputKey(CsvFileName(Chosen));
    // Refused before anything is opened, so the CSV of the earlier input stays as it is.
    if (FWritten.count(Key) != 0) {
        Fail(File, "Ausgabedatei " + CsvFileName(Chosen) + " wurde in diesem Aufruf schon geschrieben und bleibt unver\xE4ndert",
             nullptr);
        return;
    }
    TBatchQueries Queries(Chosen, FComma);
    try {
        ConvertSpFile(Queries, BatchBufSize);
    } catch (const EInOutError& E) {
        // Failures of file steps carry a number for the message; a missing #DATA line, caught
        // below, has none.
        Fail(File, E.Message(), &E.IoCode);
        return;
    } catch (const Exception& E) {
        Fail(File, E.Message(), nullptr);
        return;
    }
    FWritten.insert(Key);
    ++Converted;
}

void TBatch::Argument(const TArgument& Arg) {
    // An inexact text may not be the name that was meant, so it is reported and never looked up on
    // disk.
    if (!Arg.Exact) {
        Fail(Arg.Text, NotAnsiMessage, nullptr);
    } else if (!IsFolder(Arg.Text)) {
        ConvertOne(Arg.Text);
    } else {
        std::vector<std::string> Files = SpFilesIn(Arg.Text);
        // A folder without SP-files counts as a failure and gives status 1; the loop below then
        // has nothing to do.
        if (Files.empty()) Fail(Arg.Text, NoSpFilesMessage, nullptr);
        for (const std::string& File : Files) ConvertOne(File);
    }
}

// What the run leaves: its status, and the text a box shows if nobody sees the console.
struct TOutcome {
    int Status;
    std::string Summary;
};

TOutcome UsageError(const std::string& Why) {
    WriteErrorLine("quandil-convert: " + Why);
    std::fputs(UsageText, stderr);
    return {2, Why + "\n\n" + UsageText};
}

// Reads all arguments before the first conversion. So --no-comma applies to files named before it
// too, and an unknown option at the end means that nothing is converted. --help and --version
// return at once, leaving later arguments unread.
TOutcome Run(const std::vector<TArgument>& Args) {
    TOptions Options;
    bool OptionsEnd = false;
    for (const TArgument& Arg : Args) {
        const std::string& Text = Arg.Text;
        // A lone "-" is too short for an option and counts as a file; after "--" so does a name
        // such as "-a.sp".
        if (OptionsEnd || Text.size() < 2 || Text[0] != '-') {
            Options.Files.push_back(Arg);
        } else if (Text == "--") {
            OptionsEnd = true;
        } else if (Text == "--no-comma") {
            Options.Comma = false;
        } else if (Text == "--help") {
            std::fputs(UsageText, stdout);
            return {0, ""};
        } else if (Text == "--version") {
            std::printf("quandil-convert %s\n", QUANDIL_VERSION);
            return {0, ""};
        } else {
            return UsageError("unknown option " + Text);
        }
    }
    if (Options.Files.empty()) return UsageError("no FILE given");
    TBatch Batch(Options.Comma);
    for (const TArgument& File : Options.Files) Batch.Argument(File);
    return {Batch.Status(), SummaryText(Batch.Converted, Batch.Failures)};
}

}  // namespace

int main(int Argc, char** Argv) {
    TOutcome Outcome = Run(ProgramArguments(Argc, Argv));
    // Comes after the whole run, as the box needs the final status; showing it does not change
    // what is returned.
    if (ShowsSummary(ConsoleProcessCount(), Outcome.Status)) ShowSummaryBox(Outcome.Summary);
    return Outcome.Status;
}
