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

void TBatch::FailLeftOut(const std::string& File, const TLeftOut& LeftOut) {
    for (const auto& [Title, Why] : LeftOut) Fail(File, LeftOutBlockMessage(Title, Why), nullptr);
}

// The output's name is known once the input's format is: a name this call
// has written is refused before the output is created, and a name counts as
// written once its conversion has succeeded.
void TBatch::ConvertOne(const std::string& File, const std::string& Chosen) {
    std::string Key;
    const TOutputCheck Check = [&](const std::string& Output) {
        Key = OutputNameKey(Output);
        if (FWritten.count(Key) != 0) throw Exception(AlreadyWrittenMessage(Output));
    };
    TConverted Done;
    if (!Reported(File, [&] { Done = ConvertSpFile(FFiles, Chosen, FComma, BatchBufSize, LinePartSize, Check); }))
        return;
    FWritten.insert(std::move(Key));
    ++Converted;
    FailLeftOut(File, Done.LeftOut);
}

void TBatch::Take(const std::string& File, const std::string& Chosen) {
    if (FTable)
        FSpectra.emplace_back(File, Chosen);
    else
        ConvertOne(File, Chosen);
}

void TBatch::Argument(const std::string& Arg) {
    if (!IsFolder(Arg)) {
        Take(Arg, FullPath(Arg));
        return;
    }
    std::vector<std::string> Names;
    if (!Reported(Arg, [&] { Names = SpFilesIn(Arg, FList); })) return;
    const std::string Full = FullFolderPart(Arg);
    for (const std::string& Name : Names) Take(InFolder(Arg, Name), Full + Name);
}

// A spectrum that fails while it is read is dropped whole by the next Begin.
void TBatch::ReadIntoTable(TTableWriter& Writer, const std::string& TableKey, const std::string& File,
                           const std::string& Chosen) {
    if (OutputNameKey(Chosen) == TableKey) {
        Fail(File, InputIsTheTableMessage, nullptr);
        return;
    }
    Reported(File, [&] {
        FailLeftOut(File, ReadSpFile(FFiles, Chosen, Writer, BatchBufSize));
    });
}

// The whole table is held until every spectrum is read, so a refused count
// leaves nothing written, and no spectrum stands beside another's x.
void TBatch::Finish() {
    if (!FTable || FSpectra.empty()) return;
    TTableWriter Writer;
    const std::string Name = TableFileName(FSpectra.front().second);
    if (!Reported(Name, [&] { Writer.CheckCount(FSpectra.size()); })) return;
    const std::string Key = OutputNameKey(Name);
    for (const auto& [File, Chosen] : FSpectra) ReadIntoTable(Writer, Key, File, Chosen);
    if (Writer.Spectra() == 0) {
        Fail(Name, NoSpectrumForTableMessage, nullptr);
        return;
    }
    if (!Reported(Name, [&] { WriteTableFile(FFiles, Writer, Name, FComma, BatchBufSize); })) return;
    Table = Name;
    Converted = Writer.Spectra();
}
