// What the converter asks of the file system about its arguments. Names are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The full path, as the file-open dialog gives it.
std::string FullPath(const std::string& File);

bool IsFolder(const std::string& Path);

// Adds the names of the plain files directly inside Folder (no folders), in
// no order. 0, or the Windows error number of the failed listing.
std::int32_t FileNamesIn(const std::string& Folder, std::vector<std::string>& Names);

// Path of Name inside Folder.
std::string InFolder(const std::string& Folder, const std::string& Name);

// A path as the file system compares names: two inputs can name one output
// (probe1.sp and probe1.SP), and only one of them may write it. Two paths name
// one file when their keys are equal. Made once for each name, so a folder of
// thousands folds each name once, not at every comparison.
std::string OutputNameKey(const std::string& Path);
