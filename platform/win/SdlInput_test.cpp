// SdlInput_test.cpp: SDL's events as the window layer's input events, checked without a
// display: keys by layout, keypad and extended keys, AltGr, the desktop's text, the X buttons,
// both wheels, leaving the window and activation by a click.
#include "platform/win/SdlInput_private.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zplatform::win::InputEvent;
using zplatform::win::InputKind;
using zplatform::win::SdlInputContext;
using zplatform::win::TranslateSdlEvents;

// The zeroed event leaves every field not set here at 0. The scan code stands for the key's place
// and sym for what the layout puts there, so a German Z is SDL_SCANCODE_Y with SDLK_z.
SDL_Event Key(bool down, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // SDL_Event is a union whose members all begin with the type, so this writes the same storage
  // again with the same value.
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// The event holds its text in a fixed array, and snprintf cuts what doesn't fit and still ends it
// with a NUL. The cut counts bytes, not characters, so test strings have to stay short.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}

SDL_Event Button(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A positive x is to the right and a positive y is away from the user. Flipping sets only the
// direction field and leaves x and y as given, so turning the sign is left to the translation.
SDL_Event Wheel(int x, int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  // A fixed mouse position, which the wheel check in MouseButtonsWheelsAndLeaving expects back as
  // 30, 40.
  e.wheel.mouseX = 30;
  e.wheel.mouseY = 40;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The whole vector goes in as one batch. With the default context all sizes are 0, and the tests
// that use it expect mouse positions to come through unchanged.
std::vector<InputEvent> Translate(const std::vector<SDL_Event>& events, SdlInputContext c = {}) {
  std::vector<InputEvent> out;
  TranslateSdlEvents(events.data(), events.size(), c, out);
  return out;
}

// The text is empty unless a case gives one, so a key case without text also checks that none was
// attached to the key. In the Char row the zeros only fill the places and aren't compared.
struct KeyWant {
  InputKind kind;
  UINT vk;
  UINT scan;
  bool extended;
  std::wstring text = L"";
};

TEST(TranslateSdlEvents, KeysComeAsWindowsNamesThem) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // Becomes rightAltIsAltGr. The case with SDLK_MODE leaves it false, to show that this key name
    // alone is enough to get the Ctrl and Alt pair.
    bool altGr;
    std::vector<KeyWant> want;
  } cases[] = {
      {"German Z: the layout's letter, the place's scan code",
       {Key(true, SDL_SCANCODE_Y, SDLK_z), Text("z")}, true, {{InputKind::KeyDown, 'Z', 0x15, false, L"z"}}},
      {"French digit row keeps digits", {Key(true, SDL_SCANCODE_1, '&'), Text("&")}, false,
       {{InputKind::KeyDown, '1', 0x02, false, L"&"}}},
      {"keypad 8 with Num Lock off is Up, not extended", {Key(true, SDL_SCANCODE_KP_8, SDLK_KP_8)}, false,
       {{InputKind::KeyDown, VK_UP, 0x48, false}}},
      {"keypad 8 with Num Lock on", {Key(true, SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Text("8")}, false,
       {{InputKind::KeyDown, VK_NUMPAD8, 0x48, false, L"8"}}},
      {"arrow Up is extended", {Key(true, SDL_SCANCODE_UP, SDLK_UP)}, false, {{InputKind::KeyDown, VK_UP, 0x48, true}}},
      {"keypad Enter is an extended Return", {Key(true, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, false,
       {{InputKind::KeyDown, VK_RETURN, 0x1C, true}}},
      {"Return", {Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN)}, false, {{InputKind::KeyDown, VK_RETURN, 0x1C, false}}},
      {"right Ctrl", {Key(false, SDL_SCANCODE_RCTRL, SDLK_RCTRL)}, false, {{InputKind::KeyUp, VK_RCONTROL, 0x1D, true}}},
      {"left Shift", {Key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)}, false, {{InputKind::KeyDown, VK_LSHIFT, 0x2A, false}}},
      {"Menu key", {Key(true, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION)}, false,
       {{InputKind::KeyDown, VK_APPS, 0x5D, true}}},
      {"Mute", {Key(true, SDL_SCANCODE_MUTE, SDLK_MUTE)}, false, {{InputKind::KeyDown, VK_VOLUME_MUTE, 0x20, true}}},
      {"Num Lock", {Key(true, SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR)}, false,
       {{InputKind::KeyDown, VK_NUMLOCK, 0x45, true}}},
      {"Scroll Lock", {Key(true, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK)}, false,
       {{InputKind::KeyDown, VK_SCROLL, 0x46, false}}},
      {"browser Back", {Key(true, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK)}, false,
       {{InputKind::KeyDown, VK_BROWSER_BACK, 0x6A, true}}},
      {"AltGr is left Ctrl and right Alt", {Key(true, SDL_SCANCODE_RALT, SDLK_RALT)}, true,
       {{InputKind::KeyDown, VK_LCONTROL, 0x1D, false}, {InputKind::KeyDown, VK_RMENU, 0x38, true}}},
      {"AltGr lets go in reverse", {Key(false, SDL_SCANCODE_RALT, SDLK_RALT)}, true,
       {{InputKind::KeyUp, VK_RMENU, 0x38, true}, {InputKind::KeyUp, VK_LCONTROL, 0x1D, false}}},
      {"AltGr by its own key name", {Key(true, SDL_SCANCODE_RALT, SDLK_MODE)}, false,
       {{InputKind::KeyDown, VK_LCONTROL, 0x1D, false}, {InputKind::KeyDown, VK_RMENU, 0x38, true}}},
      {"right Alt on a US layout", {Key(true, SDL_SCANCODE_RALT, SDLK_RALT)}, false,
       {{InputKind::KeyDown, VK_RMENU, 0x38, true}}},
      {"AltGr+Q types @ on a German layout", {Key(true, SDL_SCANCODE_Q, SDLK_q, KMOD_MODE), Text("@")}, true,
       {{InputKind::KeyDown, 'Q', 0x10, false, L"@"}}},
      {"text after a key up is its own", {Key(false, SDL_SCANCODE_A, SDLK_a), Text("x")}, false,
       {{InputKind::KeyUp, 'A', 0x1E, false}, {InputKind::Char, 0, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlInputContext ctx;
    ctx.rightAltIsAltGr = c.altGr;
    auto got = Translate(c.events, ctx);
    // Stops the test here on a wrong count, because the loop below indexes both vectors up to
    // got.size().
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.want[i].kind) << i;
      // A character event has no key to compare, so for it the table checks only the kind and the
      // place in the order.
      if (got[i].kind == InputKind::Char) continue;
      EXPECT_EQ(got[i].vk, c.want[i].vk) << i;
      EXPECT_EQ(got[i].scan, c.want[i].scan) << i;
      EXPECT_EQ(got[i].extended, c.want[i].extended) << i;
      EXPECT_EQ(got[i].text, c.want[i].text) << i;
      // Key downs must carry the flag and key ups must not. This holds for both halves of AltGr
      // too, although the left Ctrl among them has no SDL event of its own.
      EXPECT_EQ(got[i].desktopKey, got[i].kind == InputKind::KeyDown) << i;
    }
  }
}

// An input method's text, and characters beyond the basic plane, come as whole code points.
TEST(TranslateSdlEvents, TextWithoutAKeyComesAsCharacters) {
  // Six bytes make two characters: C3 A9 is é, as (0x03 << 6) | 0x29 = 0xE9, and the other four
  // bytes are the second one.
  auto got = Translate({Text("\xC3\xA9\xF0\x9F\x98\x80")});  // é and U+1F600
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, InputKind::Char);
  EXPECT_EQ(got[0].ch, L'\u00E9');
  // One wchar_t has to hold the whole code point. Split into a surrogate pair, the text would give
  // three events instead of the two asserted above.
  EXPECT_EQ(got[1].ch, static_cast<wchar_t>(0x1F600));
}

TEST(TranslateSdlEvents, MouseButtonsWheelsAndLeaving) {
  struct Case {
    const char* name;
    SDL_Event event;
    InputKind kind;
    // The window layer's own numbers, which differ from SDL's: SDL's right button 3 becomes 1, X1
    // goes from 4 to 3 and X2 from 5 to 4. Events without a button are expected to have 0.
    int button;
    // One notch counts as WHEEL_DELTA, which is 120, so a y of 1 gives 120, or -120 when the event
    // is flipped. Both wheels use this field, and the kind tells them apart.
    int wheel;
  } cases[] = {
      {"side button 8", Button(true, SDL_BUTTON_X1, 5, 6), InputKind::MouseDown, 3, 0},
      {"side button 9", Button(false, SDL_BUTTON_X2, 5, 6), InputKind::MouseUp, 4, 0},
      {"right button", Button(true, SDL_BUTTON_RIGHT, 5, 6), InputKind::MouseDown, 1, 0},
      {"wheel away", Wheel(0, 1), InputKind::Wheel, 0, WHEEL_DELTA},
      {"wheel flipped", Wheel(0, 1, true), InputKind::Wheel, 0, -WHEEL_DELTA},
      {"wheel right", Wheel(1, 0), InputKind::HWheel, 0, WHEEL_DELTA},
      {"wheel left", Wheel(-1, 0), InputKind::HWheel, 0, -WHEEL_DELTA},
      {"leaving the window", WindowEvent(SDL_WINDOWEVENT_LEAVE), InputKind::MouseLeave, 0, 0},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), InputKind::Minimized, 0, 0},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), InputKind::Restored, 0, 0},
      {"closed by the window manager", WindowEvent(SDL_WINDOWEVENT_CLOSE), InputKind::Quit, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = Translate({c.event});
    // Each event must give exactly one input event, so an extra move or a doubled wheel step would
    // fail here as well.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, c.kind);
    EXPECT_EQ(got[0].button, c.button);
    EXPECT_EQ(got[0].wheel, c.wheel);
  }
  auto wheel = Translate({Wheel(0, -2)});
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_EQ(wheel[0].x, 30);  // where the mouse is
  EXPECT_EQ(wheel[0].y, 40);
}

// A full-screen window of another size shows the screen scaled and centred.
TEST(TranslateSdlEvents, PositionsAreScreenPixels) {
  // The scale is the smaller of 1920/1280 = 1.5 and 1200/720 = 1.67, so the picture is 1920 by
  // 1080 with bars of 60 above and below. The click maps to x = 960 / 1.5 = 640 and y = (600 - 60)
  // / 1.5 = 360.
  SdlInputContext c;
  c.windowWidth = 1920;
  c.windowHeight = 1200;
  c.screenWidth = 1280;
  c.screenHeight = 720;
  auto got = Translate({Button(true, SDL_BUTTON_LEFT, 960, 600)}, c);  // the window's centre
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].x, 640);
  EXPECT_EQ(got[0].y, 360);
}

TEST(TranslateSdlEvents, FocusThatComesWithAClickIsActivationByThatClick) {
  // Both events must be in one batch, because the focus event comes first and can learn of the
  // click only from what follows it. The activation then carries the click's position, and the
  // click still gives its own event.
  auto got = Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Button(true, SDL_BUTTON_LEFT, 70, 80)});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, InputKind::AppActive);
  EXPECT_TRUE(got[0].byClick);
  EXPECT_EQ(got[0].x, 70);
  EXPECT_EQ(got[0].y, 80);
  // With no button press in the batch, the same focus event counts as activation without a click.
  auto alone = Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});  // Alt+Tab
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_FALSE(alone[0].byClick);
}

TEST(TranslateSdlEvents, WakeUpsAndUnknownEventsGiveNothing) {
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_Event sentinel{};
  sentinel.type = 0x7F00;  // SDL's poll sentinel
  // A moved window is an event of a known type with a code that isn't used, so dropping it is
  // checked apart from the two unknown types.
  EXPECT_TRUE(Translate({user, sentinel, WindowEvent(SDL_WINDOWEVENT_MOVED)}).empty());
}

}  // namespace

// --- from SDL's events to window messages ---

namespace {

using namespace zplatform::win::testing;
using DesktopInput = WinTest;

// What the SDL backend does with a batch: translate it and feed the window layer.
void Feed(const std::vector<SDL_Event>& events, bool altGr = false) {
  // The sizes stay 0, so the positions in these tests are screen pixels already.
  SdlInputContext c;
  c.rightAltIsAltGr = altGr;
  // The batch is translated as a whole before any of it is processed. Text must therefore be in
  // the same Feed call as its key, and a focus gain in the same call as its click.
  for (const InputEvent& e : Translate(events, c)) zplatform::win::ProcessInput(e);
}

// A message loop with an accelerator table, as the program's main loop runs.
int PumpWithAccelerators(HWND hwnd, HACCEL accel) {
  int commands = 0;
  MSG m;
  // The null window takes messages for all windows of this thread, and the loop ends once the
  // queue is empty, so the input has to be fed before this is called.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    // Accelerators come before TranslateMessage. A key that is taken as a command is neither
    // translated nor dispatched, so it types no character and the window doesn't see the key.
    if (accel && TranslateAcceleratorW(hwnd, accel, &m)) {
      ++commands;
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return commands;
}

// Keeps the journal's order and any repeats, so the result can be compared as a sequence or
// counted, whatever other messages came in between.
std::vector<MessageJournalEntry> Only(const std::vector<MessageJournalEntry>& all, std::vector<UINT> keep) {
  std::vector<MessageJournalEntry> out;
  for (auto& e : all)
    if (std::find(keep.begin(), keep.end(), e.message) != keep.end()) out.push_back(e);
  return out;
}

// An empty result means that no message of this kind came, which is how the dead key case is
// checked.
std::wstring CharsOf(const std::vector<MessageJournalEntry>& all, UINT which) {
  std::wstring out;
  for (auto& e : all)
    if (e.message == which) out += static_cast<wchar_t>(e.wParam);
  return out;
}

SDL_Event Down(SDL_Scancode c, SDL_Keycode k, Uint16 mod = KMOD_NONE) { return Key(true, c, k, mod); }
SDL_Event Up(SDL_Scancode c, SDL_Keycode k, Uint16 mod = KMOD_NONE) { return Key(false, c, k, mod); }

// A German layout: the desktop's text decides the characters, and AltGr never reaches an Alt
// accelerator (Alt+Q here, which AltGr+Q for @ used to fire). The desktop gives no text for
// control characters; the keys still type them, as on Windows.
TEST_F(DesktopInput, KeysTypeTheDesktopsCharactersAndControlCharacters) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  // Key messages go to the window with the focus, and the journal below follows only this window.
  SetFocus(h);
  // The first entry wants Q with Alt alone, and the second wants the character @ typed with Alt.
  // AltGr also holds Ctrl, so AltGr+Q must match neither of them.
  ACCEL table[] = {{FVIRTKEY | FALT, 'Q', 100}, {FALT, '@', 101}};
  HACCEL acc = CreateAcceleratorTableW(table, 2);
  const SDL_Event lshift = Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), lshiftUp = Up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  const SDL_Event altGr = Down(SDL_SCANCODE_RALT, SDLK_RALT), altGrUp = Up(SDL_SCANCODE_RALT, SDLK_RALT);
  const SDL_Event ctrl = Down(SDL_SCANCODE_LCTRL, SDLK_LCTRL), ctrlUp = Up(SDL_SCANCODE_LCTRL, SDLK_LCTRL);
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // All the WM_CHAR characters of the case. Control characters come from the key with no Text
    // event: Ctrl+A is 0x41 & 0x1F = 0x01 and Ctrl+[ is 0x5B & 0x1F = 0x1B, while Return gives \r
    // and Ctrl+Return \n.
    std::wstring chars;
  } cases[] = {
      {"slash is Shift+7", {lshift, Down(SDL_SCANCODE_7, '7', KMOD_LSHIFT), Text("/"), Up(SDL_SCANCODE_7, '7'), lshiftUp}, L"/"},
      {"at is AltGr+Q", {altGr, Down(SDL_SCANCODE_Q, SDLK_q, KMOD_MODE), Text("@"), Up(SDL_SCANCODE_Q, SDLK_q), altGrUp}, L"@"},
      {"colon is Shift+period", {lshift, Down(SDL_SCANCODE_PERIOD, '.', KMOD_LSHIFT), Text(":"), lshiftUp}, L":"},
      {"semicolon is Shift+comma", {lshift, Down(SDL_SCANCODE_COMMA, ',', KMOD_LSHIFT), Text(";"), lshiftUp}, L";"},
      {"hash has its own key", {Down(SDL_SCANCODE_NONUSHASH, '#'), Text("#")}, L"#"},
      {"a dead key types nothing", {Down(SDL_SCANCODE_EQUALS, SDLK_UNKNOWN)}, L""},
      {"Return", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, L"\r"},
      {"Ctrl+Return", {ctrl, Down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), ctrlUp}, L"\n"},
      {"Ctrl+[", {ctrl, Down(SDL_SCANCODE_LEFTBRACKET, '[', KMOD_LCTRL), ctrlUp}, L"\x1B"},
      {"Ctrl+A", {ctrl, Down(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), ctrlUp}, L"\x01"},
      {"Escape", {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, L"\x1B"},
  };
  // One window serves all the cases in turn, so a case that presses Shift, Ctrl or AltGr also lets
  // it go. A modifier left down would change what the next case types.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartMessageJournalForTesting({h});
    Feed(c.events, true);
    EXPECT_EQ(PumpWithAccelerators(h, acc), 0);
    auto got = StopMessageJournalForTesting();
    EXPECT_EQ(CharsOf(got, WM_CHAR), c.chars);
    // A key taken as an Alt key would show up as WM_SYSKEYDOWN or WM_SYSCHAR even if it matched no
    // accelerator, so this checks more than the count of 0 above.
    EXPECT_TRUE(Only(got, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_COMMAND}).empty());
  }
  DestroyAcceleratorTable(acc);
}

// Keypad Enter and the arrows carry the extended bit; the keypad with Num Lock off navigates.
TEST_F(DesktopInput, KeyMessagesCarryScanCodeAndExtendedBit) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  SetFocus(h);
  struct Case {
    SDL_Event key;
    // The key message names Ctrl without its side. The translation gives VK_RCONTROL, but the
    // message has VK_CONTROL, and the extended bit tells that it was the right one.
    WPARAM vk;
    LPARAM scanAndExtended;  // bits 16..24
  } cases[] = {{Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), VK_RETURN, 0x11C},
               {Down(SDL_SCANCODE_RETURN, SDLK_RETURN), VK_RETURN, 0x01C},
               {Down(SDL_SCANCODE_UP, SDLK_UP), VK_UP, 0x148},
               {Down(SDL_SCANCODE_KP_8, SDLK_KP_8), VK_UP, 0x048},
               {Down(SDL_SCANCODE_RCTRL, SDLK_RCTRL), VK_CONTROL, 0x11D},
               {Down(SDL_SCANCODE_AC_HOME, SDLK_AC_HOME), VK_BROWSER_HOME, 0x132}};
  for (const Case& c : cases) {
    StartMessageJournalForTesting({h});
    Feed({c.key});
    Pump();
    auto downs = Only(StopMessageJournalForTesting(), {WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 1u) << c.vk;
    EXPECT_EQ(downs[0].wParam, c.vk);
    // The low word is the repeat count, and the mask drops the state bits above bit 24. Keypad
    // Enter gives 0x100 for the extended bit plus scan code 0x1C, so 0x11C.
    EXPECT_EQ((downs[0].lParam >> 16) & 0x1FF, c.scanAndExtended) << c.vk;
    // The key is let go after the journal has stopped, so the release isn't recorded. Without it
    // the next case could count as a repeat, since the two Enter keys share VK_RETURN and the two
    // Up keys share VK_UP.
    Feed({Key(false, c.key.key.keysym.scancode, c.key.key.keysym.sym)});
    Pump();
  }
}

TEST_F(DesktopInput, AClickOnTheInactiveProgramActivatesItAndArrives) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  SetActiveWindow(h);
  // The program is made inactive before the journal starts, so the messages of losing activation
  // don't appear in the sequence below.
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  Pump();
  StartMessageJournalForTesting({h});
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Button(true, SDL_BUTTON_LEFT, 10, 10),
        Button(false, SDL_BUTTON_LEFT, 10, 10)});
  Pump();
  auto got = Only(StopMessageJournalForTesting(),
                  {WM_MOUSEACTIVATE, WM_ACTIVATEAPP, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  // WM_MOUSEACTIVATE comes first, because its answer decides whether the click activates the
  // window and is passed on. WA_CLICKACTIVE shows that the click was recognised as the cause, and
  // the button messages at the end show that it wasn't swallowed.
  EXPECT_TRUE(MatchesSequence(got, {{WM_MOUSEACTIVATE}, {WM_ACTIVATEAPP, false, false, true, TRUE},
                                    {WM_ACTIVATE, false, false, true, WA_CLICKACTIVE}, {WM_LBUTTONDOWN, true},
                                    {WM_LBUTTONUP, true}}));
  EXPECT_EQ(GetActiveWindow(), h);
}

TEST_F(DesktopInput, SwitchingAwayAndBackTakesAndGivesBackTheFocus) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, top, {10, 10, 50, 30}, 7);
  SetFocus(edit);
  Pump();
  StartMessageJournalForTesting({edit});
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Checked before any Pump: the focus must already be gone when Feed returns, without waiting for
  // the message loop.
  EXPECT_EQ(GetFocus(), nullptr);
  Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  Pump();
  auto got = Only(StopMessageJournalForTesting(), {WM_KILLFOCUS, WM_SETFOCUS});
  EXPECT_TRUE(MatchesSequence(got, {{WM_KILLFOCUS}, {WM_SETFOCUS}}));
  // The focus must return to the child that had it, not stop at the top-level window that becomes
  // active again.
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(DesktopInput, SideButtonsAreXButtonsAndGoBackAndForth) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, nullptr);
  SetActiveWindow(h);
  struct Case {
    Uint8 button;
    WORD xButton;
    // The command without its device bits. GET_APPCOMMAND_LPARAM masks them off, and they are
    // checked separately below.
    short command;
  } cases[] = {{SDL_BUTTON_X1, XBUTTON1, APPCOMMAND_BROWSER_BACKWARD}, {SDL_BUTTON_X2, XBUTTON2, APPCOMMAND_BROWSER_FORWARD}};
  for (const Case& c : cases) {
    // Moves the clock on between the cases, since presses close together in time and place can
    // count as a double click.
    AdvanceTestClockForTesting(1000);
    StartMessageJournalForTesting({h});
    Feed({Button(true, c.button, 10, 10), Button(false, c.button, 10, 10)});
    Pump();
    // The left-button messages are kept so that a side button mistaken for the left one would show
    // up and break the count of 3.
    auto got = Only(StopMessageJournalForTesting(), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_APPCOMMAND});
    ASSERT_EQ(got.size(), 3u) << c.xButton;
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_XBUTTONDOWN));
    EXPECT_EQ(GET_XBUTTON_WPARAM(got[0].wParam), c.xButton);
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_XBUTTONUP));
    // The command follows the release, because DefWindowProc makes it from WM_XBUTTONUP. A window
    // that handles that message without passing it on gets no command.
    EXPECT_EQ(got[2].message, static_cast<UINT>(WM_APPCOMMAND));
    EXPECT_EQ(GET_APPCOMMAND_LPARAM(got[2].lParam), c.command);
    EXPECT_EQ(GET_DEVICE_LPARAM(got[2].lParam), FAPPCOMMAND_MOUSE);
  }
}

TEST_F(DesktopInput, HorizontalWheelAndLeavingTheWindow) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  SetFocus(h);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 40;
  // Puts the mouse over the window first. Leave tracking asked for while the mouse is elsewhere
  // would report the leave at once, before the journal starts.
  Feed({move});
  Pump();
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, h, 0};
  // WM_MOUSELEAVE comes only to a window that has asked for it, and one request gives one message.
  ASSERT_TRUE(TrackMouseEvent(&tme));
  StartMessageJournalForTesting({h});
  Feed({Wheel(1, 0), WindowEvent(SDL_WINDOWEVENT_LEAVE)});
  Pump();
  // WM_MOUSEMOVE is kept to show that none comes: the wheel event has the same position, 30, 40,
  // as the move above.
  auto got = Only(StopMessageJournalForTesting(), {WM_MOUSEHWHEEL, WM_MOUSELEAVE, WM_MOUSEMOVE});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSEHWHEEL));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), WHEEL_DELTA);
  EXPECT_EQ(got[1].message, static_cast<UINT>(WM_MOUSELEAVE));
}

TEST_F(DesktopInput, RightClickShiftF10AndTheMenuKeyAskForAContextMenu) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 300});
  // The child starts at 110, 110 on the screen, so the right click at 120, 130 falls inside it.
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, top, {10, 10, 110, 110}, 5);
  SetFocus(child);
  Pump();
  const SDL_Event shift = Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), shiftUp = Up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // The expected lParam. A click gives its screen position, x in the low word and y in the high
    // word, while -1 says that the keyboard asked and there is no position.
    LPARAM where;
  } cases[] = {
      {"right click", {Button(true, SDL_BUTTON_RIGHT, 120, 130), Button(false, SDL_BUTTON_RIGHT, 120, 130)},
       MAKELPARAM(120, 130)},
      {"Shift+F10", {shift, Down(SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT), Up(SDL_SCANCODE_F10, SDLK_F10), shiftUp}, -1},
      {"Menu key", {Down(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), Up(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION)}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartMessageJournalForTesting({top, child});
    Feed(c.events);
    Pump();
    auto got = Only(StopMessageJournalForTesting(), {WM_CONTEXTMENU});
    ASSERT_EQ(got.size(), 2u);  // the child, then its parent through DefWindowProc
    EXPECT_EQ(got[0].hwnd, child);
    EXPECT_EQ(got[1].hwnd, top);
    EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(child));
    // Only the low 32 bits are compared, so -1 matches whether or not the layer extended its sign
    // to the full width of an LPARAM.
    EXPECT_EQ(static_cast<int32_t>(got[0].lParam), static_cast<int32_t>(c.where));
  }
}

TEST_F(DesktopInput, MediaKeysAlsoSendAnAppCommand) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  SetFocus(h);
  struct Case {
    SDL_Event key;
    short command;
  } cases[] = {{Down(SDL_SCANCODE_MUTE, SDLK_MUTE), APPCOMMAND_VOLUME_MUTE},
               {Down(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), APPCOMMAND_MEDIA_PLAY_PAUSE},
               {Down(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), APPCOMMAND_BROWSER_BACKWARD}};
  for (const Case& c : cases) {
    StartMessageJournalForTesting({h});
    Feed({c.key});
    Pump();
    auto got = Only(StopMessageJournalForTesting(), {WM_APPCOMMAND});
    // Only the press has been fed so far, so the one command must come from the key down and not
    // wait for the release.
    ASSERT_EQ(got.size(), 1u) << c.command;
    EXPECT_EQ(GET_APPCOMMAND_LPARAM(got[0].lParam), c.command);
    // Tells the key from the mouse: browser Back gives the same command as the first side button,
    // but that one reports FAPPCOMMAND_MOUSE.
    EXPECT_EQ(GET_DEVICE_LPARAM(got[0].lParam), FAPPCOMMAND_KEY);
    // The release comes after the journal has stopped, so each case starts with no media key held
    // and its messages aren't counted.
    Feed({Key(false, c.key.key.keysym.scancode, c.key.key.keysym.sym)});
    Pump();
  }
}

TEST_F(DesktopInput, MinimisingTheScreenMinimisesTheMainWindow) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  Pump();
  StartMessageJournalForTesting({h});
  Feed({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  Pump();
  // Checked between the two feeds, because after the restore nothing in the window's state would
  // show that it had been minimised.
  EXPECT_TRUE(IsIconic(h));
  Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
  Pump();
  EXPECT_FALSE(IsIconic(h));
  auto got = Only(StopMessageJournalForTesting(), {WM_SIZE});
  // Each change gives two WM_SIZE entries with the same wParam, told apart by the third field, and
  // both for minimising must come before those for restoring.
  EXPECT_TRUE(MatchesSequence(got, {{WM_SIZE, false, false, true, SIZE_MINIMIZED},
                                    {WM_SIZE, false, true, true, SIZE_MINIMIZED},
                                    {WM_SIZE, false, false, true, SIZE_RESTORED},
                                    {WM_SIZE, false, true, true, SIZE_RESTORED}}));
}

}  // namespace

