// The main window: three push buttons and the decimal comma check box along
// the bottom, the help panel above them, and the file-open dialog.
#pragma once

#include <string>

#include "winlayer/application.h"
#include "winlayer/button.h"
#include "winlayer/checkbox.h"
#include "winlayer/form.h"
#include "winlayer/memo.h"
#include "winlayer/opendialog.h"

class TForm1 final : public TForm {
public:
    explicit TForm1(TApplication& Owner);

    TOpenDialog OpenDialog1;
    TButton Bnexit;
    TButton BnSelect;
    TButton Bnhelp;
    TMemo Memo1;
    TCheckBox CheckBox1;

    void BnexitClick(TControl& Sender);
    void BnSelectClick(TControl& Sender);
    void BnhelpClick(TControl& Sender);
    void Memo1MouseUp(TControl& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Full path of the file the user confirmed last.
    std::string ChosenFile() const;
    // Whether "." becomes "," (the check box).
    bool DecimalComma() const { return CheckBox1.Checked(); }
    // The chosen file with the check box as it is now: nothing can change
    // either while the conversion runs within the click.
    void ConvertChosenFile();
};

extern TForm1* Form1;

// The layout, for 96 dots per inch.
namespace Form1Layout {
extern const TFormArgs Window;
extern const TControlArgs Bnexit, BnSelect, Bnhelp, Memo1, CheckBox1;
extern const TFontArgs CheckBoxFont;
}  // namespace Form1Layout
