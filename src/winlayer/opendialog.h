// The system's file-open dialog with every setting left at its default: no
// filter, title, default extension or initial folder, no existence checks,
// hidden read-only box, resizable, Explorer style. It opens with the name
// confirmed last and is placed on the owner's monitor by its hook. Names are
// UTF-16, as the wide dialog gives them: an ANSI one would hand back a
// look-alike of a name its code page cannot hold.
#pragma once

#include <string>

class TForm;

class TOpenDialog {
public:
    explicit TOpenDialog(TForm& Owner) : FOwner(Owner) {}
    // True when the user confirmed a file; FileName then holds its full path.
    bool Execute();
    const std::wstring& FileName() const { return FFileName; }

    // Room for the path, terminator included: the longest a wide call takes.
    static constexpr unsigned MaxPath = 32768;

private:
    TForm& FOwner;
    std::wstring FFileName;
};
