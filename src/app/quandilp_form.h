// The main window: three push buttons and the decimal comma check box along
// the bottom, the help panel above them, and the file-open dialog. It answers
// the conversion's two queries.
#pragma once

#include "core/quandilp.h"
#include "winlayer/application.h"
#include "winlayer/button.h"
#include "winlayer/checkbox.h"
#include "winlayer/form.h"
#include "winlayer/memo.h"
#include "winlayer/opendialog.h"

class TForm1 final : public TForm, public TSpFileQueries {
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

    std::string ChosenFile() override;
    bool DecimalComma() override { return CheckBox1.Checked(); }
    void Put(char* To, const char* From, std::size_t Count) override {
        ConvertCharsAsking(To, From, Count, *this);
    }
    // Its answer is a field: asked at a CR or LF too, it changes nothing there.
    bool TakesLineEnds() const override { return true; }
};

extern TForm1* Form1;

// The layout, for 96 dots per inch.
namespace Form1Layout {
extern const TFormArgs Window;
extern const TControlArgs Bnexit, BnSelect, Bnhelp, Memo1, CheckBox1;
extern const TFontArgs CheckBoxFont;
}  // namespace Form1Layout
