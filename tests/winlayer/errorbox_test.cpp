// The error box and the last-resort box, as the message guard shows them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/exceptions.h"
#include "winlayer/errorbox.h"
#include "winlayer/messageguard.h"
#include "winlayer/shellfixture.h"
#include "winlayer/window.h"

namespace {

// Makes the test form's first button throw and checks the message box that follows. A handler is
// put into FirstClick, a TBoxWatcher is set up, and ClickFirst runs the handler; the box comes and
// goes within that call, so Seen can be read right after it. An Exception leads to a box under the
// application's title, other C++ exceptions to the last-resort box "Anwendungsfehler". The last
// two tests use no form: one asks LastResortText for its wording, the other calls the guard after
// the application object has ended.
struct TDotCase {
    const char* Name;
    const char* Message;
    const char* Shown;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside TDotCase; without it a
// failing case would be printed as the raw bytes of three pointers.
void PrintTo(const TDotCase& Case, std::ostream* Out) { *Out << Case.Name; }

// TShellTest is a test fixture already, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class TErrorBoxDotTest : public TShellTest, public testing::WithParamInterface<TDotCase> {};

// The code of the last byte decides: above that of "." a "." is added.
const TDotCase DotCases[] = {
    {"Dot", "Ende.", "Ende."},        {"Question", "Ende?", "Ende?."}, {"Exclamation", "Ende!", "Ende!"},
    {"Paren", "(Ende)", "(Ende)"},    {"Blank", "Ende ", "Ende "},     {"Comma", "Ende,", "Ende,"},
    {"Hyphen", "Ende-", "Ende-"},     {"Letter", "Ende", "Ende."},     {"Digit", "Ende 7", "Ende 7."},
    {"Colon", "Ende:", "Ende:."},     {"Empty", "", ""},               {"Umlaut", "Grü", "Grü."},
};

// The failure goes from the button's handler through the message guard to the application's box,
// so the text is checked as it finally stands on the screen.
TEST_P(TErrorBoxDotTest, ShowsTheMessageUnderTheTitleOwnedByTheHiddenWindow) {
    std::string Message = GetParam().Message;
    TestForm->FirstClick = [Message] { throw EInOutError(Message, 2); };
    // The watcher has to exist before the click: the box is modal and holds ClickFirst until
    // something ends it.
    TBoxWatcher Watcher;
    ClickFirst();
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    const TSeenBox& Box = Watcher.Seen[0];
    // "Ende," ends in 0x2C, below "." (0x2E), and stays; "Ende 7" ends in 0x37 and gets a ".". The
    // last byte of "ü" lies above 0x7F, so "Grü." comes out only if bytes are compared as
    // unsigned. An empty message has no last byte and stays empty.
    EXPECT_EQ(Box.Text, GetParam().Shown);
    EXPECT_EQ(Box.Caption, "winlayer_tests");
    EXPECT_EQ(Box.Owner, App->Handle());
    EXPECT_FALSE(Box.HasCancel);
    EXPECT_FALSE(Watcher.WatchdogFired);
}

// GoogleTest takes only letters, digits and underscores in these names, and no name twice, so each
// case brings its own instead of using the message.
INSTANTIATE_TEST_SUITE_P(LastByte, TErrorBoxDotTest, testing::ValuesIn(DotCases),
                         [](const testing::TestParamInfo<TDotCase>& Info) { return std::string(Info.param.Name); });

using TErrorBoxTest = TShellTest;

// Three extra popups stand for the states a window can be in: visible and enabled, visible but
// disabled already, and hidden. Only the first kind may change while the box is up, and it must
// change back.
TEST_F(TErrorBoxTest, DisablesExactlyTheUsableWindowsWhileUpAndRestoresTheActiveOne) {
    auto Popup = [](DWORD Style) {
        return CreateWindowExA(0, "STATIC", "other", WS_POPUP | Style, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
    };
    HWND Usable = Popup(WS_VISIBLE);
    HWND Disabled = Popup(WS_VISIBLE | WS_DISABLED);
    HWND Hidden = Popup(0);
    // A popup created visible can take the activation, so the form is made active again; the last
    // check on the active window depends on it.
    SetActiveWindow(TestForm->Handle());
    ASSERT_EQ(GetActiveWindow(), TestForm->Handle());
    TestForm->FirstClick = [] { throw Exception("Datei nicht gefunden"); };

    TBoxWatcher Watcher;
    // The expected lists below are compared pair by pair, so they must keep this order.
    Watcher.WatchEnabled = {TestForm->Handle(), App->Handle(), Usable, Disabled, Hidden};
    ClickFirst();

    ASSERT_EQ(Watcher.Seen.size(), 1u);
    // Hidden stays enabled because an invisible window takes no input anyway; Disabled was off
    // before the box came.
    std::vector<std::pair<HWND, bool>> WhileUp = {
        {TestForm->Handle(), false}, {App->Handle(), false}, {Usable, false}, {Disabled, false}, {Hidden, true}};
    EXPECT_EQ(Watcher.Seen[0].Enabled, WhileUp);
    // The windows must be enabled again before the box goes, not after: Windows passes the
    // activation on at that moment, and a disabled form could not take it. Disabled stays off,
    // which a plain "enable them all" would get wrong.
    std::vector<std::pair<HWND, bool>> AsItHid = {
        {TestForm->Handle(), true}, {App->Handle(), true}, {Usable, true}, {Disabled, false}, {Hidden, true}};
    EXPECT_EQ(Watcher.Seen[0].EnabledAsItHid, AsItHid);
    EXPECT_TRUE(IsWindowEnabled(TestForm->Handle()));
    EXPECT_TRUE(IsWindowEnabled(Usable));
    EXPECT_FALSE(IsWindowEnabled(Disabled));
    EXPECT_TRUE(IsWindowEnabled(Hidden));
    EXPECT_TRUE(IsWindowEnabled(App->Handle()));
    EXPECT_EQ(GetActiveWindow(), TestForm->Handle());
    // The popups have no owner whose end would take them along, so they are destroyed here.
    for (HWND Window : {Usable, Disabled, Hidden}) DestroyWindow(Window);
}

TEST_F(TErrorBoxTest, SameFailureTwiceGivesTwoBoxesAndTheWindowGoesOn) {
    // The handler holds Fail by reference, so the test can switch the failure off between clicks
    // without a new handler.
    bool Fail = true;
    TestForm->FirstClick = [&Fail] {
        if (Fail) throw EInOutError("Datei nicht gefunden", 2);
    };
    TBoxWatcher Watcher;
    ClickFirst();
    ClickFirst();
    Fail = false;
    ClickFirst();
    PumpMessages();
    ASSERT_EQ(Watcher.Seen.size(), 2u);
    EXPECT_EQ(Watcher.Seen[0].Text, "Datei nicht gefunden.");
    EXPECT_EQ(Watcher.Seen[1].Text, "Datei nicht gefunden.");
    // The third click throws nothing: three clicks counted but two boxes seen show that the button
    // still works after the failures.
    EXPECT_EQ(TestForm->FirstClicks, 3);
    EXPECT_TRUE(IsWindowEnabled(TestForm->Handle()));
    EXPECT_EQ(GetActiveWindow(), TestForm->Handle());
}

// A class over a base class that Windows does not know is refused, and the box says so.
TEST_F(TErrorBoxTest, RefusedWindowClassIsNamed) {
    // The handler has no throw of its own; the failure comes out of RegisterWindowClass and takes
    // the same way to the box.
    TestForm->FirstClick = [] { RegisterWindowClass("TNoSuchControl", "NoSuchBaseClass"); };
    TBoxWatcher Watcher;
    ClickFirst();
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    EXPECT_EQ(Watcher.Seen[0].Text, "Fehler beim Erzeugen einer Fensterklasse.");
}

TEST_F(TErrorBoxTest, FailureCancelsTheMouseCapture) {
    // The capture is taken before the throw, so nothing in the handler can release it. Left in
    // place, it would keep sending mouse input to the form.
    TestForm->FirstClick = [] {
        SetCapture(TestForm->Handle());
        throw Exception("Abbruch");
    };
    TBoxWatcher Watcher;
    ClickFirst();
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A failure that is not an Exception: the last-resort box, and the program goes on.
// The box has no owner, so only its task-modal flag keeps the form from taking input.
TEST_F(TErrorBoxTest, OtherFailuresGoToTheLastResortBox) {
    TestForm->FirstClick = [] { throw std::runtime_error("not shown"); };
    TBoxWatcher Watcher;
    Watcher.WatchEnabled = {TestForm->Handle()};
    ClickFirst();
    ClickFirst();
    ASSERT_EQ(Watcher.Seen.size(), 2u);
    EXPECT_EQ(Watcher.Seen[0].Caption, "Anwendungsfehler");
    // The text ends after the line break: what() of a foreign exception, here "not shown", is left
    // out, and only its class is named.
    EXPECT_EQ(Watcher.Seen[0].Text, "Exception std::runtime_error in Modul winlayer_tests.exe bei 00000000.\n");
    EXPECT_EQ(Watcher.Seen[0].Owner, nullptr);
    EXPECT_FALSE(Watcher.Seen[0].HasCancel);
    const std::vector<std::pair<HWND, bool>> WhileUp = {{TestForm->Handle(), false}};
    for (const TSeenBox& Box : Watcher.Seen) EXPECT_EQ(Box.Enabled, WhileUp);
    EXPECT_EQ(TestForm->FirstClicks, 2);
    EXPECT_TRUE(IsWindowEnabled(TestForm->Handle()));
}

// Only a final "." keeps the last-resort box from adding one.
TEST(LastResortText, NamesClassModulePlaceAndMessage) {
    // The rule differs from the error box's: there "Ende!" stays as it is, here "Wirklich!"
    // becomes "Wirklich!.". An empty message gets no "." and leaves the first line alone.
    struct TCase {
        TFailureInfo Failure;
        const char* Text;
    } Cases[] = {
        {{"EInOutError", "Datei nicht gefunden", true},
         "Exception EInOutError in Modul winlayer_tests.exe bei 00000000.\nDatei nicht gefunden."},
        {{"Exception", "Fertig.", true}, "Exception Exception in Modul winlayer_tests.exe bei 00000000.\nFertig."},
        {{"Exception", "Wirklich!", true}, "Exception Exception in Modul winlayer_tests.exe bei 00000000.\nWirklich!."},
        {{"Exception", "", true}, "Exception Exception in Modul winlayer_tests.exe bei 00000000.\n"},
    };
    for (const TCase& Case : Cases) EXPECT_EQ(LastResortText(Case.Failure), Case.Text);
}

// Once the application object is gone no handler is left to take a failure:
// the guard shows it in the last-resort box instead of calling the old one.
TEST(MessageGuard, FailureAfterTheApplicationEndedGoesToTheLastResortBox) {
    { TApplication Gone; }
    TBoxWatcher Watcher;
    // The exception does not leave Guarded; the caller gets the fallback value 7 passed as the
    // first argument.
    EXPECT_EQ(Guarded<int>(7, []() -> int { throw Exception("Ende"); }), 7);
    ASSERT_EQ(Watcher.Seen.size(), 1u);
    EXPECT_EQ(Watcher.Seen[0].Caption, "Anwendungsfehler");
    EXPECT_EQ(Watcher.Seen[0].Text, "Exception Exception in Modul winlayer_tests.exe bei 00000000.\nEnde.");
}

}  // namespace
