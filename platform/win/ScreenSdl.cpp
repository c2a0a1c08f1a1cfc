// ScreenSdl.cpp: the screen backend that shows the screen in one SDL2 window (full screen on
// request, scaled to fit) and turns SDL's mouse and keyboard events into input events.
#include <SDL.h>

#include <cstdio>
#include <map>

#include "platform/win/ScreenBackend.h"

namespace zplatform::win::detail {
namespace {

UINT VirtualKeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<UINT>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<UINT>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<UINT>(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<UINT>(VK_NUMPAD1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_AUDIONEXT: return VK_MEDIA_NEXT_TRACK;
    case SDLK_AUDIOPREV: return VK_MEDIA_PREV_TRACK;
    case SDLK_AUDIOSTOP: return VK_MEDIA_STOP;
    case SDLK_AUDIOPLAY: return VK_MEDIA_PLAY_PAUSE;
    case SDLK_AUDIOMUTE: return VK_VOLUME_MUTE;
    case SDLK_VOLUMEUP: return VK_VOLUME_UP;
    case SDLK_VOLUMEDOWN: return VK_VOLUME_DOWN;
  }
  return 0;
}

// Decodes the first UTF-8 character of SDL's text event.
wchar_t FirstChar(const char* s) {
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  if (u[0] < 0x80) return u[0];
  if ((u[0] & 0xE0) == 0xC0 && u[1]) return static_cast<wchar_t>(((u[0] & 0x1F) << 6) | (u[1] & 0x3F));
  if ((u[0] & 0xF0) == 0xE0 && u[1] && u[2])
    return static_cast<wchar_t>(((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F));
  if ((u[0] & 0xF8) == 0xF0 && u[1] && u[2] && u[3])
    return static_cast<wchar_t>(((u[0] & 0x07) << 18) | ((u[1] & 0x3F) << 12) | ((u[2] & 0x3F) << 6) | (u[3] & 0x3F));
  return 0;
}

class SdlScreen final : public ScreenBackend {
 public:
  SdlScreen(SDL_Window* w, SDL_Renderer* r, SDL_Texture* t) : window_(w), renderer_(r), texture_(t) {}
  ~SdlScreen() override {
    for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool NeedsPump() const override { return true; }

  void Present(const ScreenFrame& f) override {
    SDL_UpdateTexture(texture_, nullptr, f.pixels, f.width * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void Poll(std::vector<InputEvent>& out) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      InputEvent e;
      switch (ev.type) {
        case SDL_MOUSEMOTION:
          e.kind = InputKind::MouseMove;
          e.x = ev.motion.x;
          e.y = ev.motion.y;
          out.push_back(e);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
          e.x = ev.button.x;
          e.y = ev.button.y;
          e.button = ev.button.button == SDL_BUTTON_RIGHT ? 1 : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
          out.push_back(e);
          break;
        case SDL_MOUSEWHEEL: {
          int x = 0;
          int y = 0;
          SDL_GetMouseState(&x, &y);
          e.kind = InputKind::Wheel;
          e.x = x;
          e.y = y;
          e.wheel = ev.wheel.y * WHEEL_DELTA;
          out.push_back(e);
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          e.kind = ev.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
          e.vk = VirtualKeyOf(ev.key.keysym.sym);
          if (e.vk) out.push_back(e);
          break;
        case SDL_TEXTINPUT:
          // ASCII comes from the key events through TranslateMessage; only other text is sent.
          e.kind = InputKind::Char;
          e.ch = FirstChar(ev.text.text);
          if (e.ch >= 0x80) out.push_back(e);
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_RenderPresent(renderer_);
          if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            e.kind = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? InputKind::AppActive : InputKind::AppInactive;
            out.push_back(e);
          }
          break;
        case SDL_QUIT:
          e.kind = InputKind::Quit;
          out.push_back(e);
          break;
      }
    }
  }

  void SetCursor(int id, bool shown) override {
    if (shown != shown_) {
      SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
      shown_ = shown;
    }
    if (id == id_) return;
    id_ = id;
    SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
    switch (id) {
      case 32513: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
      case 32514: kind = SDL_SYSTEM_CURSOR_WAIT; break;
      case 32515: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case 32642: kind = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case 32643: kind = SDL_SYSTEM_CURSOR_SIZENESW; break;
      case 32644: kind = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case 32645: kind = SDL_SYSTEM_CURSOR_SIZENS; break;
      case 32646: kind = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case 32648: kind = SDL_SYSTEM_CURSOR_NO; break;
      case 32649: kind = SDL_SYSTEM_CURSOR_HAND; break;
    }
    SDL_Cursor*& c = cursors_[kind];
    if (!c) c = SDL_CreateSystemCursor(kind);
    if (c) SDL_SetCursor(c);
  }

 private:
  std::map<int, SDL_Cursor*> cursors_;
  int id_ = -1;
  bool shown_ = true;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
};

}  // namespace

std::unique_ptr<ScreenBackend> CreateSdlScreenBackend(int width, int height, bool fullScreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zanti win: no display (%s); the screen stays off-screen\n", SDL_GetError());
    return nullptr;
  }
  Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* w = SDL_CreateWindow("ZantiQuorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height) : nullptr;
  if (!t) {
    std::fprintf(stderr, "zanti win: cannot show the screen (%s)\n", SDL_GetError());
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(r, width, height);
  SDL_StartTextInput();
  return std::make_unique<SdlScreen>(w, r, t);
}

}  // namespace zplatform::win::detail
