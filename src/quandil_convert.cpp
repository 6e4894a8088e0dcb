// quandil-convert: converts SP-files as the window does, many at once and from
// scripts. One line on stderr for each file that fails; the others go on.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "quandilp.h"

#ifndef QUANDIL_VERSION
#define QUANDIL_VERSION "unknown"
#endif

namespace {

// Large buffers: the window's 128 bytes would call the platform millions of times.
constexpr std::uint32_t BatchBufSize = 64 * 1024;

const char* const UsageText =
    "Usage: quandil-convert [--no-comma] [--] FILE...\n"
    "Converts each SP-file FILE into a CSV file, exactly as QUANDIL does: the\n"
    "header up to the line #DATA is dropped, each TAB becomes \";\" and each \".\"\n"
    "becomes \",\". The CSV name is FILE's full path without its first \".\" and the\n"
    "two characters after it, plus \".csv\" (a \".\" in a folder name counts too).\n"
    "\n"
    "  --no-comma  keep \".\" as the decimal point\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 all converted, 1 some failed, 2 usage error.\n";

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
    std::vector<std::string> Files;
};

// The messages are in the Windows code page; a Linux terminal wants UTF-8.
std::string ForStderr(const std::string& Text) {
#ifdef _WIN32
    return Text;
#else
    std::string Out;
    for (unsigned char C : Text) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else {
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
#endif
}

void ReportFailure(const std::string& File, const std::string& Message, const std::int32_t* Code) {
    std::string Line = "quandil-convert: " + File + ": " + ForStderr(Message);
    if (Code != nullptr) Line += " (code " + std::to_string(*Code) + ")";
    std::fprintf(stderr, "%s\n", Line.c_str());
}

// The window always hands over a full path, and the name rule looks for the
// first "." in all of it: "./probe1.sp" must not lose its "./p".
std::string FullPath(const std::string& File) {
    std::error_code Ignored;
    return std::filesystem::absolute(File, Ignored).lexically_normal().string();
}

// Two inputs can name one output (probe1.sp and probe1.SP); the key compares as the file system would.
std::string OutputKey(const std::string& Output) {
    std::string Key = Output;
#ifdef _WIN32
    for (char& C : Key) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
#endif
    return Key;
}

bool ConvertOne(const std::string& File, bool Comma, std::set<std::string>& Written) {
    std::string Chosen = FullPath(File);
    std::string Key = OutputKey(CsvFileName(Chosen));
    if (Written.count(Key) != 0) {
        ReportFailure(File, "Ausgabedatei " + CsvFileName(Chosen) +
                                " wurde in diesem Aufruf schon geschrieben und bleibt unver\xE4ndert", nullptr);
        return false;
    }
    TBatchQueries Queries(Chosen, Comma);
    try {
        ConvertSpFile(Queries, BatchBufSize);
    } catch (const EInOutError& E) {
        ReportFailure(File, E.Message(), &E.IoCode);
        return false;
    } catch (const Exception& E) {
        ReportFailure(File, E.Message(), nullptr);
        return false;
    }
    Written.insert(Key);
    return true;
}

int UsageError(const std::string& Why) {
    std::fprintf(stderr, "quandil-convert: %s\n%s", Why.c_str(), UsageText);
    return 2;
}

}  // namespace

int main(int Argc, char** Argv) {
    TOptions Options;
    bool OptionsEnd = false;
    for (int I = 1; I < Argc; ++I) {
        std::string Arg = Argv[I];
        if (OptionsEnd || Arg.size() < 2 || Arg[0] != '-') {
            Options.Files.push_back(Arg);
        } else if (Arg == "--") {
            OptionsEnd = true;
        } else if (Arg == "--no-comma") {
            Options.Comma = false;
        } else if (Arg == "--help") {
            std::fputs(UsageText, stdout);
            return 0;
        } else if (Arg == "--version") {
            std::printf("quandil-convert %s\n", QUANDIL_VERSION);
            return 0;
        } else {
            return UsageError("unknown option " + Arg);
        }
    }
    if (Options.Files.empty()) return UsageError("no FILE given");
    std::set<std::string> Written;
    bool AllConverted = true;
    for (const std::string& File : Options.Files) AllConverted &= ConvertOne(File, Options.Comma, Written);
    return AllConverted ? 0 : 1;
}
