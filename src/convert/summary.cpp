/*
 * Builds the texts of the closing box and decides whether it appears; both texts end in the same
 * shortened list of failures, while their heads give the full count.
 */
#include "convert/summary.h"

#include "texts/messages.h"

namespace {

// About what a message box shows on a small screen without running off it.
constexpr std::size_t MostListed = 12;

std::string Files(std::size_t N) { return std::to_string(N) + (N == 1 ? " file" : " files"); }

std::string Listed(const std::vector<TFailedFile>& Failures) {
    std::string Text;
    for (std::size_t I = 0; I < Failures.size() && I < MostListed; ++I)
        Text += "\n" + Failures[I].File + ":\n    " + Failures[I].Message + "\n";
    // With 15 failures, 12 are listed and the text ends in "... and 3 files more."
    if (Failures.size() > MostListed) Text += "\n... and " + Files(Failures.size() - MostListed) + " more.\n";
    return Text;
}

}  // namespace

bool ShowsSummary(std::uint32_t ConsoleProcesses, bool ConsoleShown, int ExitStatus) {
    // Started from a shell, the console counts the shell too, so at least 2 processes and no box.
    return ConsoleProcesses == 1 && ConsoleShown && ExitStatus != 0;
}

std::string SummaryText(std::size_t Converted, const std::vector<TFailedFile>& Failures) {
    return "Converted: " + Files(Converted) + ".\nFailed: " + Files(Failures.size()) + ":\n" + Listed(Failures);
}

std::string TableSummaryText(const std::string& Table, std::size_t Spectra, const std::vector<TFailedFile>& Failures) {
    return TableSummaryHead(Table, Spectra, Failures.size()) + Listed(Failures);
}
