// What the converter asks of the file system about its arguments.
#pragma once

#include <string>
#include <vector>

// The full path, as the file-open dialog gives it, in the same code page.
std::string FullPath(const std::string& File);

bool IsFolder(const std::string& Path);

// The names of the plain files directly inside Folder (no folders), in no order.
std::vector<std::string> FileNamesIn(const std::string& Folder);

// Path of Name inside Folder.
std::string InFolder(const std::string& Folder, const std::string& Name);

// Path as the file system compares it: two inputs can name one output
// (probe1.sp and probe1.SP), and only one of them may write it.
std::string OutputKey(const std::string& Path);
