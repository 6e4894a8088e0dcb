// The system's file-open dialog with every setting left at its default: no
// filter, title, default extension or initial folder, no existence checks,
// hidden read-only box, resizable, Explorer style. It opens with the name
// confirmed last and is placed on the owner's monitor by its hook.
#pragma once

#include <string>

class TForm;

class TOpenDialog {
public:
    explicit TOpenDialog(TForm& Owner) : FOwner(Owner) {}
    // True when the user confirmed a file; FileName then holds its full path.
    bool Execute();
    const std::string& FileName() const { return FFileName; }

    // Room for the path, terminator included.
    static constexpr unsigned MaxPath = 260;

private:
    TForm& FOwner;
    std::string FFileName;
};
