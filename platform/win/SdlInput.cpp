// SdlInput.cpp: SDL2's events as the window layer's input events (see SdlInput_private.h).
#include "platform/win/SdlInput_private.h"

#include <algorithm>

#include "platform/base/Utf.h"

namespace zplatform::win::detail {
namespace {

// A key by its position: the virtual key Windows gives it on a US layout, and whether it is
// one of the enhanced keyboard's extra keys (the extended bit). Scan codes follow from the
// virtual key through MapVirtualKey.
struct KeyPlace {
  SDL_Scancode code;
  UINT vk;
  bool extended;
};

constexpr KeyPlace kPlaces[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, false},       {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false},      {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},         {SDL_SCANCODE_MINUS, VK_OEM_MINUS, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, false},     {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, false},  {SDL_SCANCODE_BACKSLASH, VK_OEM_5, false},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5, false},     {SDL_SCANCODE_SEMICOLON, VK_OEM_1, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, false},    {SDL_SCANCODE_GRAVE, VK_OEM_3, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, false},     {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, false},         {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},    {SDL_SCANCODE_F11, VK_F11, false},
    {SDL_SCANCODE_F12, VK_F12, false},             {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},   {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, true},        {SDL_SCANCODE_HOME, VK_HOME, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},         {SDL_SCANCODE_DELETE, VK_DELETE, true},
    {SDL_SCANCODE_END, VK_END, true},              {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true},          {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true},            {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false}, {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},         {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
    {SDL_SCANCODE_APPLICATION, VK_APPS, true},     {SDL_SCANCODE_MENU, VK_APPS, true},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL, false},      {SDL_SCANCODE_LSHIFT, VK_LSHIFT, false},
    {SDL_SCANCODE_LALT, VK_LMENU, false},          {SDL_SCANCODE_LGUI, VK_LWIN, true},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL, true},       {SDL_SCANCODE_RSHIFT, VK_RSHIFT, false},
    {SDL_SCANCODE_RALT, VK_RMENU, true},           {SDL_SCANCODE_RGUI, VK_RWIN, true},
    {SDL_SCANCODE_MUTE, VK_VOLUME_MUTE, true},     {SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE, true},
    {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP, true},   {SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN, true},
    {SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK, true}, {SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK, true},
    {SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP, true}, {SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE, true},
    {SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK, true}, {SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD, true},
    {SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH, true}, {SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP, true},
    {SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH, true}, {SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES, true},
    {SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME, true},
};

// The keypad's digit keys: with Num Lock off they are the navigation keys (not extended).
struct PadKey {
  SDL_Scancode code;
  UINT digit;
  UINT navigation;
};

constexpr PadKey kPad[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT}, {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN},   {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT},   {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT},  {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP},     {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

struct KeyOut {
  UINT vk = 0;
  UINT scan = 0;
  bool extended = false;
};

// The key's virtual key, scan code and extended bit; vk 0 for a key Windows has no name for.
KeyOut KeyOf(const SDL_Keysym& k) {
  KeyOut o;
  const SDL_Scancode c = k.scancode;
  UINT place = 0;
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) place = 'A' + (c - SDL_SCANCODE_A);
  else if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) place = '1' + (c - SDL_SCANCODE_1);
  else if (c == SDL_SCANCODE_0) place = '0';
  else if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F10) place = VK_F1 + (c - SDL_SCANCODE_F1);
  if (place) {
    o.vk = place;
  } else if (auto* p = std::find_if(std::begin(kPad), std::end(kPad), [&](const PadKey& x) { return x.code == c; });
             p != std::end(kPad)) {
    place = p->digit;
    o.vk = (k.mod & KMOD_NUM) ? p->digit : p->navigation;
  } else if (auto* q = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const KeyPlace& x) { return x.code == c; });
             q != std::end(kPlaces)) {
    place = o.vk = q->vk;
    o.extended = q->extended;
  } else {
    return o;
  }
  // Letters and digits follow the layout (a German layout swaps Y and Z).
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) o.vk = static_cast<UINT>('A' + (k.sym - SDLK_a));
  else if (k.sym >= SDLK_0 && k.sym <= SDLK_9 && (place < VK_NUMPAD0 || place > VK_DECIMAL)) o.vk = static_cast<UINT>(k.sym);
  o.scan = MapVirtualKeyW(place, MAPVK_VK_TO_VSC);
  return o;
}

int ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
  }
  return 0;
}

// A window position in screen pixels.
POINT ScreenPoint(const SdlInputContext& c, int x, int y) {
  if (c.windowWidth <= 0 || c.windowHeight <= 0 || c.screenWidth <= 0 || c.screenHeight <= 0) return POINT{x, y};
  if (c.windowWidth == c.screenWidth && c.windowHeight == c.screenHeight) return POINT{x, y};
  // The scale that fits the screen in the window; the screen is centred.
  const double s = std::min(static_cast<double>(c.windowWidth) / c.screenWidth,
                            static_cast<double>(c.windowHeight) / c.screenHeight);
  const double left = (c.windowWidth - c.screenWidth * s) / 2;
  const double top = (c.windowHeight - c.screenHeight * s) / 2;
  return POINT{static_cast<LONG>((x - left) / s), static_cast<LONG>((y - top) / s)};
}

class Translator {
 public:
  Translator(const SdlInputContext& c, std::vector<InputEvent>& out) : c_(c), out_(out) {}

  void Key(const SDL_KeyboardEvent& k) {
    const bool down = k.type == SDL_KEYDOWN;
    const bool altGr = k.keysym.scancode == SDL_SCANCODE_MODE || k.keysym.sym == SDLK_MODE ||
                       (k.keysym.scancode == SDL_SCANCODE_RALT && c_.rightAltIsAltGr);
    if (altGr) {
      // Windows reports AltGr as left Ctrl with right Alt, and releases them in reverse.
      InputEvent ctrl = Make(down ? InputKind::KeyDown : InputKind::KeyUp, VK_LCONTROL, false);
      InputEvent alt = Make(ctrl.kind, VK_RMENU, true);
      ctrl.desktopKey = alt.desktopKey = down;
      if (down) {
        out_.push_back(ctrl);
        out_.push_back(alt);
      } else {
        out_.push_back(alt);
        out_.push_back(ctrl);
      }
      return;
    }
    KeyOut o = KeyOf(k.keysym);
    if (!o.vk) return;
    InputEvent e = Make(down ? InputKind::KeyDown : InputKind::KeyUp, o.vk, o.extended);
    e.scan = o.scan;
    e.desktopKey = down;
    out_.push_back(e);
    if (down) textOwner_ = out_.size();
  }

  // The text goes with the key that typed it; text without a key (an input method's
  // composition) comes as characters of its own.
  void Text(const char* utf8) {
    std::wstring text = zplatform::base::Utf8ToWide(utf8);
    if (textOwner_ && textOwner_ == out_.size()) {
      out_.back().text += text;
      return;
    }
    for (wchar_t ch : text) {
      InputEvent e;
      e.kind = InputKind::Char;
      e.ch = ch;
      out_.push_back(e);
    }
  }

  void Motion(const SDL_MouseMotionEvent& m) { Mouse(InputKind::MouseMove, m.x, m.y, 0); }

  void Button(const SDL_MouseButtonEvent& b) {
    Mouse(b.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp, b.x, b.y, ButtonOf(b.button));
    if (b.type == SDL_MOUSEBUTTONDOWN && pendingFocus_ != SIZE_MAX) {
      InputEvent& f = out_[pendingFocus_];
      f.byClick = true;
      f.x = out_.back().x;
      f.y = out_.back().y;
      pendingFocus_ = SIZE_MAX;
    }
  }

  void Wheel(const SDL_MouseWheelEvent& w) {
    const int mouseX = w.mouseX;
    const int mouseY = w.mouseY;
    const int flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    if (w.y) {
      Mouse(InputKind::Wheel, mouseX, mouseY, 0);
      out_.back().wheel = w.y * flip * WHEEL_DELTA;
    }
    if (w.x) {
      Mouse(InputKind::HWheel, mouseX, mouseY, 0);
      out_.back().wheel = w.x * flip * WHEEL_DELTA;
    }
  }

  void Window(const SDL_WindowEvent& w) {
    InputEvent e;
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        e.kind = InputKind::AppActive;
        out_.push_back(e);
        pendingFocus_ = out_.size() - 1;  // a click in this batch made it
        return;
      case SDL_WINDOWEVENT_FOCUS_LOST: e.kind = InputKind::AppInactive; break;
      case SDL_WINDOWEVENT_LEAVE: e.kind = InputKind::MouseLeave; break;
      case SDL_WINDOWEVENT_MINIMIZED: e.kind = InputKind::Minimized; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: e.kind = InputKind::Restored; break;
      // The window manager's close (WM_DELETE_WINDOW); SDL may follow it with a quit of its own.
      case SDL_WINDOWEVENT_CLOSE: e.kind = InputKind::Quit; break;
      default: return;
    }
    out_.push_back(e);
  }

  void Quit() {
    InputEvent e;
    e.kind = InputKind::Quit;
    out_.push_back(e);
  }

  // A key's text must come straight after it.
  void Other() { textOwner_ = 0; }

 private:
  InputEvent Make(InputKind kind, UINT vk, bool extended) {
    InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    e.extended = extended;
    return e;
  }

  void Mouse(InputKind kind, int x, int y, int button) {
    POINT p = ScreenPoint(c_, x, y);
    InputEvent e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    e.button = button;
    out_.push_back(e);
  }

  const SdlInputContext& c_;
  std::vector<InputEvent>& out_;
  size_t textOwner_ = 0;  // 1 + index of the key event the next text belongs to, or 0
  size_t pendingFocus_ = SIZE_MAX;
};

}  // namespace

}  // namespace zplatform::win::detail

namespace zplatform::win {

using namespace detail;  // the file's own helpers

void TranslateSdlEvents(const SDL_Event* events, size_t count, const SdlInputContext& context,
                        std::vector<InputEvent>& out) {
  Translator t(context, out);
  for (size_t i = 0; i < count; ++i) {
    const SDL_Event& ev = events[i];
    switch (ev.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        t.Key(ev.key);
        continue;  // its text may follow
      case SDL_TEXTINPUT:
        t.Text(ev.text.text);
        break;
      case SDL_MOUSEMOTION:
        t.Motion(ev.motion);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        t.Button(ev.button);
        break;
      case SDL_MOUSEWHEEL:
        t.Wheel(ev.wheel);
        break;
      case SDL_WINDOWEVENT:
        t.Window(ev.window);
        break;
      case SDL_QUIT:
        t.Quit();
        break;
      default:
        continue;  // wake-ups and events we do not use change nothing
    }
    t.Other();
  }
}

}  // namespace zplatform::win

