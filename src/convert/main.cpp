// quandil-convert: converts SP-files as the window does, many at once, from
// scripts or from Explorer (files dropped on it or sent to it). One line on
// stderr for each file that fails; the others go on.
#include <cstdio>
#include <string>
#include <vector>

#include "convert/args.h"
#include "convert/batch.h"
#include "convert/console.h"
#include "convert/summary.h"

#ifndef QUANDIL_VERSION
// A build that defines its own version keeps it; either way it must be a C string, since --version
// prints it with %s.
#define QUANDIL_VERSION "unknown"
#endif

namespace {

const char* const UsageText =
    "Usage: quandil-convert [--table] [--no-comma] [--] FILE|FOLDER...\n"
    "Converts each SP-file FILE into a CSV file, exactly as QUANDIL does: the\n"
    "header up to the line #DATA is dropped, each TAB becomes \";\" and each \".\"\n"
    "becomes \",\". The CSV file lies beside FILE: its name is FILE's own name\n"
    "without its first \".\" and the two characters after it, plus \".csv\"\n"
    "(a \".\" in a folder name does not count): probe1.sp gives probe1.csv,\n"
    "Probe.ASC gives ProbeC.csv and Sample1.Sample.ASC gives Sample1mple.ASC.csv.\n"
    "A JCAMP-DX file (it begins with a ##TITLE= record) gives x;y per point into\n"
    "a CSV named FILE's own name without its last extension: toluene.jdx gives\n"
    "toluene.csv; one that links several spectra (##BLOCKS=) gives a table.\n"
    "A FOLDER stands for the files directly inside it whose names end in \".sp\",\n"
    "\".jdx\", \".dx\" or \".jcamp\" (any case); exports named *.ASC are not\n"
    "taken from it: name them as FILEs.\n"
    "A Ctrl-Z character (code 26) ends the input. After a failure the CSV file\n"
    "holds the part written before it, and an older CSV of the same name is gone.\n"
    "Files and folders can also be dropped on quandil-convert.exe in Explorer\n"
    "(Windows XP SP3 or later).\n"
    "\n"
    "  --table     write one table of all the spectra instead of a CSV each:\n"
    "              the x of the first, then the y of each, one column a spectrum,\n"
    "              named after its file; it lies in the first spectrum's folder\n"
    "              and is named after it (D:\\Lauf 3\\Lauf 3 - Tabelle.csv). A\n"
    "              spectrum whose x differ from the first's is left out\n"
    "  --no-comma  keep \".\" as the decimal point\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 all converted, 1 some failed, 2 usage error.\n";

// The defaults are those of a call without options: a CSV for each spectrum, with decimal commas.
struct TOptions {
    bool Comma = true;
    bool Table = false;
    // In command-line order, with folders not yet expanded into their files.
    std::vector<std::string> Files;
};

// What the run leaves: its status, and the text a box shows if nobody sees the console.
struct TOutcome {
    int Status;
    // Empty after --help and --version, which end with status 0.
    std::string Summary;
};

// Puts the reason and the usage text on stderr and returns both for the box as well, with status
// 2.
TOutcome UsageError(const std::string& Why) {
    WriteErrorLine("quandil-convert: " + Why);
    std::fputs(UsageText, stderr);
    return {2, Why + "\n\n" + UsageText};
}

// Reads all arguments before the first file is touched: an unknown option behind ten file names
// still stops the run with none of them converted.
TOutcome Run(const std::vector<std::string>& Args) {
    TOptions Options;
    bool OptionsEnd = false;
    for (const std::string& Text : Args) {
        // A lone "-" and an empty argument count as files, and so does everything behind the first
        // "--": "-- --table" names a file called --table.
        if (OptionsEnd || Text.size() < 2 || Text[0] != '-') {
            Options.Files.push_back(Text);
        } else if (Text == "--") {
            OptionsEnd = true;
        } else if (Text == "--no-comma") {
            Options.Comma = false;
        } else if (Text == "--table") {
            Options.Table = true;
        } else if (Text == "--help") {
            // Answered where it stands: "--help --x" prints the help with status 0, while "--x
            // --help" is a usage error.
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
    // Built only after the loop, so an option holds for every file wherever it stands: in "a.sp
    // --no-comma" it still applies to a.sp.
    TBatch Batch(Options.Comma, Options.Table);
    for (const std::string& File : Options.Files) Batch.Argument(File);
    // Comes after the last argument and before the status, the counts and the failures are read
    // below.
    Batch.Finish();
    if (Options.Table) return {Batch.Status(), TableSummaryText(Batch.Table, Batch.Converted, Batch.Failures)};
    return {Batch.Status(), SummaryText(Batch.Converted, Batch.Failures)};
}

}  // namespace

int main(int Argc, char** Argv) {
    TOutcome Outcome = Run(ProgramArguments(Argc, Argv));
    // Batch is gone once Run has returned, so the outcome carries its own copy of the text.
    ShowSummaryIfConsoleCloses(Outcome.Status, Outcome.Summary);
    return Outcome.Status;
}
