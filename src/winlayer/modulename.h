// Names taken from the path of the program's executable.
#pragma once

#include <string>

// The application title, in UTF-8: the file name without folder, cut at its
// first ".", lower case from the second character on.
std::string TitleFromModuleName();
// The file name of the executable without its folder, in UTF-8.
std::string ExecutableFileName();
