// A FOLDER argument stands for the spectrum files directly inside it: SP-files and JCAMP-DX files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The names among a folder's files that end in ".sp", ".jdx", ".dx" or
// ".jcamp" in any case, in name order (letters compared regardless of case,
// as Explorer lists them).
std::vector<std::string> SpFileNames(std::vector<std::string> Names);

// What a folder without SP-file is told by: the files of other SP-like
// endings it holds, counted by ending.
std::string NoSpFileMessage(const std::vector<std::string>& Names);

// Lists a folder as FileNamesIn does; tests put a failing one in its place.
using TFolderLister = std::int32_t (*)(const std::string& Folder, std::vector<std::string>& Names);

// The names of Folder's SP-files, as SpFileNames gives them. A failed listing
// raises its EInOutError, a folder without SP-file an Exception with
// NoSpFileMessage.
std::vector<std::string> SpFilesIn(const std::string& Folder, TFolderLister List = nullptr);

// FullPath of a file that SpFilesIn names is this and the name: a folder of
// thousands of files has its full path made once.
std::string FullFolderPart(const std::string& Folder);
