// OsdSettings.h: the sim's renderer and decoder choice and its OSD items, as a capture graph
// answers them. Choices are kept as given. OSD items get ids from 1 in append order; an item's
// pixels are copied from its 32-bit DIB section during the call (the caller deletes the bitmap
// on return), and pixels of its colour key stay transparent. The design size (the item
// rectangles' coordinate space) is 1280 x 1024 until set. OSD is available unless the video
// renderer code is 1 (the overlay renderer). The shown items are drawn over the picture of the
// graph's renderer window. Any thread; guarded; the window is told with the lock released.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/media/FrameSlot.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class OsdSettings : private GuardedFields {
 public:
  // Where the items are drawn: the slot of the graph's renderer window.
  void SetOverlayTarget(std::shared_ptr<FrameSlot> slot);

  HRESULT IRenderSetting_SetVideoRenderer(LONG code);
  HRESULT IRenderSetting_SetTimeShiftMode(LONG mode) { return Write(timeShiftMode_, mode); }
  HRESULT IRenderSetting_SetVideoDecoder(LONG zero, const char16_t* name) { return SetName(videoDecoder_, zero, name); }
  HRESULT IRenderSetting_SetAudioDecoder(LONG zero, const char16_t* name) { return SetName(audioDecoder_, zero, name); }
  HRESULT IRenderSettingEx_SetOsdMode(LONG mode) { return Write(osdMode_, mode); }
  HRESULT IAudioRenderSetting_SetAudioRendererMode(LONG mode) { return Write(audioRendererMode_, mode); }

  HRESULT IOsdSetting_GetOsdItemCount(LONG* count);
  // The item's place in drawing order, from 0.
  HRESULT IOsdSetting_GetOsdItemPos(LONG id, LONG* position);
  // position: where in drawing order (clamped to the end).
  HRESULT IOsdSetting_InsertOsdItem(const OsdItemBytes* item, LONG position, LONG* id);
  HRESULT IOsdSetting_AppendOsdItem(const OsdItemBytes* item, LONG* id);
  HRESULT IOsdSetting_UpdateOsdItem(LONG* id, HBITMAP bitmap, const RECT* rect);
  HRESULT IOsdSetting_ShowOsdItem(LONG id, LONG show);
  HRESULT IOsdSetting_SetOsdDesignSize(LONG* width, LONG* height);
  HRESULT IOsdSetting_GetOsdDesignSize(LONG* width, LONG* height);
  HRESULT IOsdSetting_ClearOsdItem(LONG id);
  HRESULT IOsdSetting_ClearAllOsdItem();
  HRESULT IOsdSetting_IsOsdAvailable(LONG* available);

 private:
  struct Item {
    LONG id = 0;
    RECT rect{};
    DWORD colorKey = 0;
    bool shown = true;
    LONG width = 0;
    LONG height = 0;
    std::vector<uint32_t> pixels;  // bottom-up rows as the DIB holds them
  };
  // The pixels of a 32-bit DIB section, or false when the handle is not one.
  static bool CopyPixels(HBITMAP bitmap, Item* item);
  HRESULT Add(const OsdItemBytes* item, LONG position, LONG* id);
  HRESULT SetName(std::u16string& field, LONG zero, const char16_t* name);
  // The item with that id, or end; caller holds mutex_.
  std::vector<Item>::iterator Find(LONG id);
  // The shown items into the target's overlay; called with mutex_ released, after a change.
  void Publish();

  LONG videoRenderer_ = 0;      // guarded by mutex_
  LONG timeShiftMode_ = 0;      // guarded by mutex_
  LONG osdMode_ = 0;            // guarded by mutex_
  LONG audioRendererMode_ = 0;  // guarded by mutex_
  std::u16string videoDecoder_;  // guarded by mutex_
  std::u16string audioDecoder_;  // guarded by mutex_
  std::vector<Item> items_;      // guarded by mutex_: in drawing order
  LONG nextId_ = 1;              // guarded by mutex_
  LONG designWidth_ = 1280;      // guarded by mutex_
  LONG designHeight_ = 1024;     // guarded by mutex_
  std::shared_ptr<FrameSlot> target_;  // guarded by mutex_
};

}  // namespace zoutside::engine
