#include "convert/batch.h"

#include "convert/console.h"
#include "convert/folder.h"
#include "convert/paths.h"
#include "core/quandilp.h"

namespace {

// Large buffers: the window's 128 bytes would call the platform millions of times.
constexpr std::uint32_t BatchBufSize = 64 * 1024;

const char* const NotAnsiMessage =
    "Der Dateiname enth\xE4lt Zeichen, die au\xDF" "erhalb des Windows-Zeichensatzes liegen";
const char* const NoSpFilesMessage = "Der Ordner enth\xE4lt keine SP-Datei (*.sp)";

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

}  // namespace

void TBatch::Fail(const std::string& File, const std::string& Message, const std::int32_t* Code) {
    std::string Text = Message;
    if (Code != nullptr) Text += " (code " + std::to_string(*Code) + ")";
    WriteErrorLine("quandil-convert: " + File + ": " + MessageForStream(Text));
    Failures.push_back({File, Text});
}

void TBatch::ConvertOne(const std::string& File) {
    std::string Chosen = FullPath(File);
    std::string Key = OutputKey(CsvFileName(Chosen));
    if (FWritten.count(Key) != 0) {
        Fail(File, "Ausgabedatei " + CsvFileName(Chosen) + " wurde in diesem Aufruf schon geschrieben und bleibt unver\xE4ndert",
             nullptr);
        return;
    }
    TBatchQueries Queries(Chosen, FComma);
    try {
        ConvertSpFile(Queries, BatchBufSize);
    } catch (const EInOutError& E) {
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
    if (!Arg.Exact) {
        Fail(Arg.Text, NotAnsiMessage, nullptr);
    } else if (!IsFolder(Arg.Text)) {
        ConvertOne(Arg.Text);
    } else {
        std::vector<std::string> Files = SpFilesIn(Arg.Text);
        if (Files.empty()) Fail(Arg.Text, NoSpFilesMessage, nullptr);
        for (const std::string& File : Files) ConvertOne(File);
    }
}

