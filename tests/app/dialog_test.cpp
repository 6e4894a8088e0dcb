// "Select SP-file" end to end through the real file-open dialog.
#include <gtest/gtest.h>

#include "app/formfixture.h"
#include "core/exceptions.h"
#include "support/blockfilewriter.h"
#include "support/namecases.h"
#include "support/tempfolder.h"
#include "texts/utf16.h"

namespace {

const std::string SpFile =
    "sample 12\r\nslit 2.0 nm\r\n#DATA\r\n350.00\t0.0412\r\n349.00\t0.0437\r\n348.00\t-0.0015\r\n";

class TSelectTest : public TForm1Test {
protected:
    // Clicks "Select SP-file" with the watcher deciding what happens in the dialog.
    void Select(TBoxWatcher& Watcher) {
        Click(Form1->BnSelect);
        PumpMessages();
        EXPECT_FALSE(Watcher.WatchdogFired);
    }
    TTempFolder Folder;
};

// The check box as it is at the click decides the whole CSV, over the many
// buffers of a longer file too.
TEST_F(TSelectTest, ConvertsTheConfirmedFileWithTheOptionOnAndOff) {
    std::string Long = SpFile, WithComma, WithDot;
    for (int I = 0; I < 60; ++I) {
        const std::string Nm = std::to_string(347 - I);
        Long += Nm + ".00\t0.0" + Nm + "\r\n";
        WithComma += Nm + ",00;0,0" + Nm + "\r\n";
        WithDot += Nm + ".00;0.0" + Nm + "\r\n";
    }
    struct TCase {
        bool Comma;
        std::string Csv;
    } Cases[] = {
        {true, "350,00;0,0412\r\n349,00;0,0437\r\n348,00;-0,0015\r\n" + WithComma},
        {false, "350.00;0.0412\r\n349.00;0.0437\r\n348.00;-0.0015\r\n" + WithDot},
        {true, "350,00;0,0412\r\n349,00;0,0437\r\n348,00;-0,0015\r\n" + WithComma},
    };
    std::string Path = Folder.Path("probe1.sp");
    WriteBytes(Path, Long);
    for (const TCase& Case : Cases) {
        if (Form1->CheckBox1.Checked() != Case.Comma) Click(Form1->CheckBox1);
        ASSERT_EQ(Form1->CheckBox1.Checked(), Case.Comma);
        TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Path));
        Select(Watcher);
        ASSERT_EQ(Watcher.Seen.size(), 1u) << "the dialog only, no message";
        EXPECT_TRUE(Watcher.Seen[0].IsFileDialog);
        EXPECT_EQ(Form1->ChosenFile(), Path);
        EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), Case.Csv);
        EXPECT_EQ(ReadBytes(Path), Long);
        EXPECT_EQ(GetActiveWindow(), Form1->Handle());
        EXPECT_EQ(GetFocus(), Form1->BnSelect.Handle());
    }
}

// Enter on "Select SP-file", which has the focus at start.
TEST_F(TSelectTest, EnterRightAfterStartOpensTheDialog) {
    TBoxWatcher Watcher(TBoxWatcher::PressCancel);
    PressKey(VK_RETURN);
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    EXPECT_TRUE(Watcher.Seen[0].IsFileDialog);
}

TEST_F(TSelectTest, MissingFileGivesTheErrorBoxAndTheWindowGoesOn) {
    std::string Missing = Folder.Path("missing.sp");
    TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Missing));
    Select(Watcher);
    ASSERT_EQ(Watcher.Seen.size(), 2u);
    EXPECT_FALSE(Watcher.Seen[1].IsFileDialog);
    EXPECT_EQ(Watcher.Seen[1].Text, "Datei nicht gefunden.");
    EXPECT_EQ(Watcher.Seen[1].Caption, "filedialog_tests");
    EXPECT_EQ(Form1->ChosenFile(), Missing);
    EXPECT_FALSE(FileExists(Folder.Path("missing.csv")));
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
    EXPECT_EQ(GetActiveWindow(), Form1->Handle());

    // Usable at once: the next conversion works.
    std::string Path = Folder.Path("probe2.sp");
    WriteBytes(Path, SpFile);
    TBoxWatcher Next(TBoxWatcher::TypeAndConfirm(Path));
    Select(Next);
    EXPECT_EQ(Next.Seen.size(), 1u);
    EXPECT_TRUE(FileExists(Folder.Path("probe2.csv")));
}

// The instrument software's binary block file, also named "*.sp": the lines
// its text export holds, with the check box as it is at the click.
TEST_F(TSelectTest, BlockFileConvertsWithTheOptionOnAndOff) {
    BlockFile::TSpectrum Spectrum{350, -1, {0.0412, 0.0437, -0.0015}};
    std::string WithComma = "350,000000;0,041200\r\n349,000000;0,043700\r\n348,000000;-0,001500\r\n";
    std::string WithDot = "350.000000;0.041200\r\n349.000000;0.043700\r\n348.000000;-0.001500\r\n";
    for (int I = 0; I < 60; ++I) {  // a CSV of many 128-byte buffers
        Spectrum.Y.push_back(I / 1000.0);
        const std::string Nm = std::to_string(347 - I), Milli = std::to_string(1000 + I).substr(1);
        WithComma += Nm + ",000000;0," + Milli + "000\r\n";
        WithDot += Nm + ".000000;0." + Milli + "000\r\n";
    }
    const std::string Path = Folder.Path("probe1.sp"), Bytes = BlockFile::SpectrumFile(Spectrum);
    WriteBytes(Path, Bytes);
    for (bool Comma : {false, true}) {
        if (Form1->CheckBox1.Checked() != Comma) Click(Form1->CheckBox1);
        TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Path));
        Select(Watcher);
        ASSERT_EQ(Watcher.Seen.size(), 1u) << Watcher.Seen.back().Text;
        EXPECT_EQ(ReadBytes(Folder.Path("probe1.csv")), Comma ? WithComma : WithDot);
    }
    EXPECT_EQ(ReadBytes(Path), Bytes);
}

// A map is no single spectrum: the box says so, and an older CSV stays.
TEST_F(TSelectTest, BlockFileOfAMapGivesItsBoxAndLeavesTheCsv) {
    const std::string Map = BlockFile::File(BlockFile::Entry(5100, "map"), BlockFile::Map);
    const std::string Path = Folder.Path("map.sp");
    WriteBytes(Path, Map);
    WriteBytes(Folder.Path("map.csv"), "older\r\n");
    TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Path));
    Select(Watcher);
    ASSERT_EQ(Watcher.Seen.size(), 2u);
    EXPECT_EQ(Watcher.Seen[1].Text, "Die Datei ist eine Bin\u00e4rdatei der Photometer-Software, enth\u00e4lt aber "
                                    "kein einzelnes Spektrum (etwa eine Karte oder ein Bild): jedes Spektrum bitte "
                                    "einzeln im ASCII-Format speichern.");
    EXPECT_EQ(ReadBytes(Folder.Path("map.csv")), "older\r\n");
    EXPECT_EQ(ReadBytes(Path), Map);
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
}

// Each name comes back from the dialog as it is and converts into the CSV of
// its own name; every other file, the best-fit twin above all, stays as it was.
// One dialog per test: under qemu a second dialog in one process can hang.
class TSelectNameTest : public TSelectTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TSelectNameTest, ConvertsIntoTheCsvOfItsOwnName) {
    const std::size_t I = GetParam();
    TNameCases Cases(Folder.Root());
    SCOPED_TRACE(Utf8Path(Cases.Input(I)));
    TFileBytes Before = FilesBelow(Folder.Root());
    TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Utf8Path(Cases.Input(I))));
    Select(Watcher);
    EXPECT_EQ(Watcher.Seen.size(), 1u) << (Watcher.Seen.size() > 1 ? Watcher.Seen[1].Text : "");
    EXPECT_EQ(Form1->ChosenFile(), Utf8Path(Cases.Input(I)));
    TFileBytes After = FilesBelow(Folder.Root());
    EXPECT_EQ(After[Cases.Csv(I)], Cases.CsvBytes(I));
    After.erase(Cases.Csv(I));
    EXPECT_EQ(After, Before);
}

// Not here: the 300-character path (12), on which Wine's own dialog overruns a
// buffer and crashes; quandil-convert covers it under Wine.
INSTANTIATE_TEST_SUITE_P(Names, TSelectNameTest,
                         ::testing::Values<std::size_t>(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

// The dialog's room holds more than the 260 characters of old: a path of 262
// comes back whole and converts. (Wine's dialog copies the path into a buffer
// of 260 of its own: it crashes from 267 characters on in the 32-bit tree,
// at 264 in the 64-bit one.)
TEST_F(TSelectTest, PathLongerThan260CharactersComesBackWholeAndConverts) {
    const std::size_t Length = 262;
    const std::string Name = "probe.sp";
    const std::size_t Padding = Length - Utf8Path(Folder.Root()).size() - Name.size() - 2;
    const std::filesystem::path Dir = Folder.Root() / std::string(Padding, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(Dir));
    const std::string Path = Utf8Path(Dir / Name);
    ASSERT_EQ(Path.size(), Length);
    const std::wstring Input = LongPathForm(Utf16FromUtf8(Path)), Csv = LongPathForm((Dir / "probe.csv").wstring());
    WriteBytes(Input, SpFile);
    TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Path));
    Select(Watcher);
    EXPECT_EQ(Watcher.Seen.size(), 1u) << "the dialog only, no message";
    EXPECT_EQ(Form1->ChosenFile(), Path);
    EXPECT_EQ(ReadBytes(Csv), "350,00;0,0412\r\n349,00;0,0437\r\n348,00;-0,0015\r\n");
    DeleteFileW(Csv.c_str());
    DeleteFileW(Input.c_str());
}

// The dialog checks nothing of the name, adds nothing to it and offers no
// read-only or file-type choice: a name in a folder that does not exist, or
// one without an extension, comes back as typed, and the next box is the
// conversion's error box.
TEST_F(TSelectTest, NameIsReturnedAsTypedAndTheDialogOffersNoChoices) {
    const int ReadOnlyBox = 0x410;  // chx1
    const int FileTypeBox = 0x470;  // cmb1
    struct TCase {
        const char* Name;
        const char* Error;
    } Cases[] = {
        {"no such folder\\probe1.sp", "Ungültiger Dateiname."},
        {"probe1", "Datei nicht gefunden."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::string Typed = Folder.Path(Case.Name);
        bool ReadOnlyShown = true;
        LRESULT FileTypes = -1;
        int FileTypeText = -1;
        TBoxWatcher Watcher([&](HWND Box, TSeenBox& Seen) {
            if (Seen.IsFileDialog) {
                HWND ReadOnly = GetDlgItem(Box, ReadOnlyBox);
                ReadOnlyShown = ReadOnly && IsWindowVisible(ReadOnly);
                HWND FileType = GetDlgItem(Box, FileTypeBox);
                FileTypes = SendMessageW(FileType, CB_GETCOUNT, 0, 0);
                FileTypeText = GetWindowTextLengthW(FileType);
            }
            TBoxWatcher::TypeAndConfirm(Typed)(Box, Seen);
        });
        Select(Watcher);
        ASSERT_EQ(Watcher.Seen.size(), 2u);
        ASSERT_TRUE(Watcher.Seen[0].IsFileDialog);
        EXPECT_FALSE(ReadOnlyShown);
        EXPECT_EQ(FileTypes, 0);
        EXPECT_EQ(FileTypeText, 0);
        EXPECT_EQ(Watcher.Seen[1].Text, Case.Error);
        EXPECT_EQ(Watcher.Seen[1].Owner, App->Handle());
        EXPECT_EQ(Form1->ChosenFile(), Typed);
    }
}

// The dialog opens in the folder of the path confirmed last, with its name,
// also when that conversion failed; cancelling it in any way changes nothing.
TEST_F(TSelectTest, CancelKeepsTheLastConfirmedPath) {
    std::string Missing = Folder.Path("gone.sp");
    {
        TBoxWatcher Watcher(TBoxWatcher::TypeAndConfirm(Missing));
        Select(Watcher);
        ASSERT_EQ(Watcher.Seen.size(), 2u);
    }
    Form1->BnhelpClick(Form1->Bnhelp);
    Click(Form1->CheckBox1);
    // Cancel, Esc where the dialog's focus is, the close box.
    const TBoxWatcher::TAction Ways[] = {
        TBoxWatcher::PressCancel,
        [](HWND, TSeenBox&) {
            HWND Focus = GetFocus();
            PostMessageA(Focus, WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageA(Focus, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        },
        [](HWND Box, TSeenBox&) { PostMessageA(Box, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const TBoxWatcher::TAction& Way : Ways) {
        TBoxWatcher Watcher(Way);
        Select(Watcher);
        ASSERT_EQ(Watcher.Seen.size(), 1u);
        EXPECT_EQ(Watcher.Seen[0].NameField, "gone.sp");
        EXPECT_EQ(Watcher.Seen[0].Folder, Utf8Path(Folder.Root()));
        EXPECT_EQ(Form1->ChosenFile(), Missing);
        EXPECT_TRUE(IsWindowVisible(Form1->Memo1.Handle()));
        EXPECT_FALSE(Form1->CheckBox1.Checked());
        EXPECT_FALSE(App->Terminated());
    }
}

TEST_F(TSelectTest, DialogIsModalAndPlacedOnTheMainWindowsMonitor) {
    TBoxWatcher Watcher(TBoxWatcher::PressCancel);
    Watcher.WatchEnabled = {Form1->Handle(), App->Handle()};
    Select(Watcher);
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    const TSeenBox& Dialog = Watcher.Seen[0];
    EXPECT_EQ(Dialog.Caption, "Open");
    EXPECT_EQ(Dialog.Owner, Form1->Handle());
    std::vector<std::pair<HWND, bool>> WhileUp = {{Form1->Handle(), false}, {App->Handle(), false}};
    EXPECT_EQ(Dialog.Enabled, WhileUp);
    std::vector<std::pair<HWND, bool>> AsItHid = {{Form1->Handle(), true}, {App->Handle(), true}};
    EXPECT_EQ(Dialog.EnabledAsItHid, AsItHid);
    MONITORINFO Monitor = {};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoA(MonitorFromWindow(Form1->Handle(), MONITOR_DEFAULTTONEAREST), &Monitor);
    RECT Area = Monitor.rcMonitor;
    int Width = Dialog.Rect.right - Dialog.Rect.left, Height = Dialog.Rect.bottom - Dialog.Rect.top;
    EXPECT_EQ(Dialog.Rect.left, Area.left + (Area.right - Area.left - Width) / 2);
    EXPECT_EQ(Dialog.Rect.top, Area.top + (Area.bottom - Area.top - Height) / 3);
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
    EXPECT_EQ(GetActiveWindow(), Form1->Handle());
    EXPECT_EQ(GetFocus(), Form1->BnSelect.Handle());
}

}  // namespace
