// A FOLDER argument stands for the SP-files directly inside it.
#pragma once

#include <string>
#include <vector>

// The names among a folder's files that end in ".sp" in any case, in name
// order (letters compared regardless of case, as Explorer lists them).
std::vector<std::string> SpFileNames(std::vector<std::string> Names);

// Folder's SP-files as paths; empty when it has none.
std::vector<std::string> SpFilesIn(const std::string& Folder);
