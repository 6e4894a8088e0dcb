#include "convert/batch.h"

#include <utility>

#include "conversion/quandilp.h"
#include "convert/console.h"
#include "convert/folder.h"
#include "texts/messages.h"

namespace {

// Large buffers: the window's 128 bytes would call the platform millions of times.
constexpr std::uint32_t BatchBufSize = 64 * 1024;

}  // namespace

void TBatch::Fail(const std::string& File, const std::string& Message, const std::int32_t* Code) {
    std::string Text = Message;
    if (Code != nullptr) Text += " (code " + std::to_string(*Code) + ")";
    WriteErrorLine("quandil-convert: " + File + ": " + Text);
    Failures.push_back({File, Text});
}

bool TBatch::Reported(const std::string& File, const std::function<void()>& Step) {
    try {
        Step();
        return true;
    } catch (const EInOutError& E) {
        Fail(File, E.Message(), &E.IoCode);
    } catch (const Exception& E) {
        Fail(File, E.Message(), nullptr);
    }
    return false;
}

void TBatch::ConvertOne(const std::string& File, const std::string& Chosen) {
    std::string Csv = CsvFileName(Chosen);
    std::string Key = OutputNameKey(Csv);
    if (FWritten.count(Key) != 0) {
        Fail(File, AlreadyWrittenMessage(Csv), nullptr);
        return;
    }
    if (!Reported(File, [&] { ConvertSpFile(FFiles, Chosen, FComma, BatchBufSize); })) return;
    FWritten.insert(std::move(Key));
    ++Converted;
}

void TBatch::Argument(const std::string& Arg) {
    if (!IsFolder(Arg)) {
        ConvertOne(Arg, FullPath(Arg));
        return;
    }
    std::vector<std::string> Names;
    if (!Reported(Arg, [&] { Names = SpFilesIn(Arg); })) return;
    const std::string Full = FullFolderPart(Arg);
    for (const std::string& Name : Names) ConvertOne(InFolder(Arg, Name), Full + Name);
}
