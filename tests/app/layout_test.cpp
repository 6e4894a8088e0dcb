// The main window as it comes up, read from the live windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/fontreading.h"
#include "app/formfixture.h"

namespace {

using TLayoutTest = TForm1Test;

// Outer size for the wanted client size without scroll bars.
void SetClientSize(HWND Window, int Width, int Height) {
    RECT Outer = {0, 0, Width, Height};
    AdjustWindowRectEx(&Outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(Window, nullptr, 0, 0, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(TLayoutTest, WindowAsStored) {
    HWND Window = Form1->Handle();
    std::string Caption = WindowText(Window);
    EXPECT_EQ(Caption.rfind("QUANDIL    ", 0), 0u) << Caption;
    EXPECT_NE(Caption.find_first_of("0123456789"), std::string::npos) << "a year";
    RECT Rect;
    GetWindowRect(Window, &Rect);
    EXPECT_EQ(RectText(Rect), "192,107,650,407") << "placed at 192,107, 458 wide and 300 high";
    LONG Style = GetWindowLongA(Window, GWL_STYLE);
    EXPECT_EQ(Style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(Style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL), 0);
    EXPECT_EQ(GetMenu(Window), nullptr);
    EXPECT_EQ(GetClassLongPtrA(Window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(Window, GCLP_HICON)), App->Icon());
    EXPECT_NE(App->Icon(), nullptr);
    EXPECT_EQ(GetWindow(Window, GW_OWNER), App->Handle());
}

struct TControlRow {
    TControl* (*Get)();
    const char* ClassName;
    const char* Rect;  // left,top,right,bottom in the client area
    const char* Caption;  // nullptr: the help text, read back on its own
    LONG Kind;  // the BS_ or ES_ bits that make the kind
    int TabOrder;
    bool Visible;
    LONG FontHeight;
};

TEST_F(TLayoutTest, ControlsAsTheTableSays) {
    // Left and top as placed; right and bottom from the width and height.
    const TControlRow Rows[] = {
        {[]() -> TControl* { return &Form1->BnSelect; }, "TButton", "320,224,395,249", "Select SP-file",
         BS_PUSHBUTTON, 0, true, -11},
        {[]() -> TControl* { return &Form1->Bnexit; }, "TButton", "16,224,91,249", "Exit program", BS_PUSHBUTTON, 1,
         true, -11},
        {[]() -> TControl* { return &Form1->Bnhelp; }, "TButton", "104,224,179,249", "Help", BS_PUSHBUTTON, 2, true,
         -11},
        {[]() -> TControl* { return &Form1->Memo1; }, "TMemo", "8,24,433,209", nullptr,
         ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 3, false, -11},
        {[]() -> TControl* { return &Form1->CheckBox1; }, "TCheckBox", "195,228,292,245", ". -> ,",
         BS_AUTOCHECKBOX, 4, true, -19},
    };
    for (const TControlRow& Row : Rows) {
        TControl* Control = Row.Get();
        HWND Window = Control->Handle();
        SCOPED_TRACE(Row.ClassName + std::string(" ") + (Row.Caption ? Row.Caption : ""));
        EXPECT_EQ(TWindow::FromHandle(Window), Control);
        EXPECT_EQ(GetParent(Window), Form1->Handle());
        EXPECT_EQ(ClassNameOf(Window), Row.ClassName);
        EXPECT_EQ(RectText(ClientRectOf(Window)), Row.Rect);
        if (Row.Caption) {
            EXPECT_EQ(WindowText(Window), Row.Caption);
        }
        LONG Style = GetWindowLongA(Window, GWL_STYLE);
        EXPECT_EQ(Style & Row.Kind, Row.Kind);
        EXPECT_EQ(Style & (WS_TABSTOP | WS_DISABLED), WS_TABSTOP);
        EXPECT_EQ((Style & WS_VISIBLE) != 0, Row.Visible);
        EXPECT_EQ(Control->TabOrder(), Row.TabOrder);
        LOGFONTA Font = FontOf(Window);
        EXPECT_STREQ(Font.lfFaceName, "MS Sans Serif");
        EXPECT_EQ(Font.lfHeight, Row.FontHeight);
        EXPECT_EQ(Font.lfWeight, FW_NORMAL);
        EXPECT_EQ(Font.lfCharSet, DEFAULT_CHARSET);
    }
    // No default push button, and the panel has no scroll bars and is editable.
    for (TButton* Button : {&Form1->BnSelect, &Form1->Bnexit, &Form1->Bnhelp})
        EXPECT_EQ(GetWindowLongA(Button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    LONG MemoStyle = GetWindowLongA(Form1->Memo1.Handle(), GWL_STYLE);
    EXPECT_EQ(MemoStyle & (WS_HSCROLL | WS_VSCROLL | ES_READONLY | ES_AUTOHSCROLL | ES_CENTER | ES_RIGHT), 0);
    EXPECT_NE(GetWindowLongA(Form1->Memo1.Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

// The face really drawn: without "MS Sans Serif" installed another, wider one
// is taken silently and the captions no longer fit their controls. A button
// shows the window's font, the check box its own.
TEST_F(TLayoutTest, WindowAndCheckBoxFontsAreDrawnInTheirOwnFace) {
    for (HWND Window : {Form1->BnSelect.Handle(), Form1->CheckBox1.Handle()})
        EXPECT_EQ(SelectedFace(Window), "MS Sans Serif") << ClassNameOf(Window);
}

TEST_F(TLayoutTest, StartState) {
    EXPECT_TRUE(Form1->CheckBox1.Checked());
    EXPECT_TRUE(Form1->DecimalComma());
    EXPECT_FALSE(IsWindowVisible(Form1->Memo1.Handle()));
    EXPECT_EQ(GetFocus(), Form1->BnSelect.Handle());
    EXPECT_EQ(Form1->ChosenFile(), "");
}

TEST_F(TLayoutTest, HelpTextByteForByte) {
    const std::string Expected =
        "Help fo quandil.exe (c) Spectroscopy Lab Tools, 12.03.1998\r\n"
        "\r\n"
        "QUANDIL is a little tool that transforms the data generated by the Lambda 2 \r\n"
        "UV/VIS-Spectrophotometer (Perkin Elmer) to a format that can be read by EXCEL or \r\n"
        "DATAPLOT. Only wavelength and absorption are regarded. (Keep the original file for \r\n"
        "additional informations!)\r\n"
        "\r\n"
        "Just save the spectrum in the ASCI-Format by means of the photometer software (SP-file).\r\n"
        "\r\n"
        "Then select the SP-file with QUANDIL. A file with the same name, but ending with CSV will \r\n"
        "be generated. This can be read by Excel or dataplot.... \r\n";
    EXPECT_EQ(Form1->Memo1.Text(), Expected);
    // Eleven lines and the empty twelfth the caret can stand on.
    EXPECT_EQ(SendMessageA(Form1->Memo1.Handle(), EM_GETLINECOUNT, 0, 0) >= 12, true);
}

// Scroll bars come when the client area is smaller than the visible controls'
// extent; resizing moves no control.
TEST_F(TLayoutTest, ScrollBarsFollowTheVisibleControlsExtent) {
    struct TCase {
        int ClientWidth, ClientHeight;
        bool Panel;
        bool Horizontal, Vertical;
    };
    // The select button reaches farthest right and down (395, 249), the panel farther right (433).
    const TCase Cases[] = {
        {395, 249, false, false, false}, {394, 300, false, true, false}, {500, 248, false, false, true},
        {433, 300, true, false, false},  {432, 300, true, true, false},
    };
    HWND Window = Form1->Handle();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.ClientWidth << "x" << Case.ClientHeight << " panel " << Case.Panel);
        Form1->Memo1.SetVisible(Case.Panel);
        SetClientSize(Window, Case.ClientWidth, Case.ClientHeight);
        PumpMessages();
        LONG Style = GetWindowLongA(Window, GWL_STYLE);
        EXPECT_EQ((Style & WS_HSCROLL) != 0, Case.Horizontal);
        EXPECT_EQ((Style & WS_VSCROLL) != 0, Case.Vertical);
        EXPECT_EQ(RectText(ClientRectOf(Form1->BnSelect.Handle())), "320,224,395,249");
    }
}

// At a client size that needs one bar: a line moves the controls by the
// line's amount, and the end of the range brings the farthest visible
// control's edge to the client area's edge.
TEST_F(TLayoutTest, ScrollingShowsTheHiddenPartUpToTheFarthestControl) {
    struct TCase {
        const char* Name;
        int ClientWidth, ClientHeight;
        int Bar;
        UINT Message;
        WORD LineCode, EndCode;
        LONG RECT::*Near;
        LONG RECT::*Far;
        LONG RECT::*Across;
    };
    const TCase Cases[] = {
        {"vertical", 500, 120, SB_VERT, WM_VSCROLL, SB_LINEDOWN, SB_BOTTOM, &RECT::top, &RECT::bottom, &RECT::left},
        {"horizontal", 200, 300, SB_HORZ, WM_HSCROLL, SB_LINERIGHT, SB_RIGHT, &RECT::left, &RECT::right, &RECT::top},
    };
    const int Line = 8;  // a line's amount at 96 dots per inch
    HWND Window = Form1->Handle();
    const RECT Stored = {320, 224, 395, 249};  // "Select SP-file"
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetClientSize(Window, Case.ClientWidth, Case.ClientHeight);
        PumpMessages();
        ASSERT_NE(GetWindowLongA(Window, GWL_STYLE) & (Case.Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL), 0);
        ASSERT_EQ(ClientRectOf(Form1->BnSelect.Handle()).*Case.Near, Stored.*Case.Near);

        SendMessageA(Window, Case.Message, MAKEWPARAM(Case.LineCode, 0), 0);
        PumpMessages();
        RECT Select = ClientRectOf(Form1->BnSelect.Handle());
        EXPECT_EQ(Select.*Case.Near, Stored.*Case.Near - Line);
        EXPECT_EQ(Select.*Case.Across, Stored.*Case.Across);
        EXPECT_EQ(GetScrollPos(Window, Case.Bar), Line);

        SendMessageA(Window, Case.Message, MAKEWPARAM(Case.EndCode, 0), 0);
        PumpMessages();
        LONG Farthest = 0;
        for (TControl* Control : std::initializer_list<TControl*>{&Form1->BnSelect, &Form1->Bnexit, &Form1->Bnhelp,
                                                                 &Form1->Memo1, &Form1->CheckBox1})
            if (IsWindowVisible(Control->Handle()))
                Farthest = std::max(Farthest, ClientRectOf(Control->Handle()).*Case.Far);
        RECT Client;
        GetClientRect(Window, &Client);
        EXPECT_EQ(Farthest, Client.*Case.Far);
    }
}

// The panel's extent counts as soon as it is shown or hidden, with no resize
// in between: a width between the two holds the buttons but not the panel.
TEST_F(TLayoutTest, ShowingAndHidingThePanelUpdatesTheScrollBars) {
    HWND Window = Form1->Handle();
    SetClientSize(Window, (395 + 433) / 2, 300);
    PumpMessages();
    auto Horizontal = [Window] { return (GetWindowLongA(Window, GWL_STYLE) & WS_HSCROLL) != 0; };
    ASSERT_FALSE(Horizontal());
    Click(Form1->Bnhelp);
    PumpMessages();
    EXPECT_TRUE(Horizontal());
    SendMessageA(Form1->Memo1.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages();
    ASSERT_FALSE(IsWindowVisible(Form1->Memo1.Handle()));
    EXPECT_FALSE(Horizontal());
}

}  // namespace
