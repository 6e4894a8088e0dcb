// Names as chemists give them, most outside any one ANSI code page: the files
// that the window and quandil-convert must each convert into the CSV of their
// own name, leaving every other file byte for byte as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/tempfolder.h"

using TFileBytes = std::map<std::filesystem::path, std::string>;
// Every file below Root, with its bytes.
TFileBytes FilesBelow(const std::filesystem::path& Root);

// Made inside Root: twins that an ANSI call mistakes for each other
// (β-Carotin.sp and ß-Carotin.sp, Łx.sp and Lx.sp), Greek, Polish and Chinese
// names, two beyond the Basic Multilingual Plane (the second at the very end
// of a name without extension, "Messung 😀"), folders named with "." (with
// an umlaut, a profile "anna.mueller\Desktop", a version "v1.2"), and last a
// path of more than 300 characters. Input I holds the spectrum line "I.5 TAB 0.25".
class TNameCases {
public:
    explicit TNameCases(const std::filesystem::path& Root);
    // Empties Root: the long path is more than the temporary folder's clean-up can remove.
    ~TNameCases();
    TNameCases(const TNameCases&) = delete;
    TNameCases& operator=(const TNameCases&) = delete;
    static constexpr std::size_t Total = 13;
    std::size_t Count() const { return FInputs.size(); }
    std::filesystem::path Input(std::size_t I) const { return FRoot / FInputs[I]; }
    // Where input I's CSV belongs (beside it), and what it holds with the decimal comma.
    std::filesystem::path Csv(std::size_t I) const;
    static std::string CsvBytes(std::size_t I);
    // The folders that hold the inputs.
    std::vector<std::filesystem::path> Folders() const;

private:
    std::filesystem::path FRoot;
    std::vector<std::filesystem::path> FInputs;
};
