// OsdSettings.cpp: the sim's renderer choice and OSD items.
#include "outside/engine/sim/OsdSettings.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"

namespace zoutside::engine {

namespace {
// Keeps the renderer choices and an ordered list of OSD items, and passes the items on to the
// renderer window's frame slot. A change to items, design size or target is made under the mutex,
// then Publish builds a fresh overlay from the whole state and hands it over with the mutex
// released. Bitmaps are copied before the mutex is taken, so an unusable one changes nothing. The
// renderer code has no effect on publishing; it decides just the availability answer.
constexpr LONG kOverlayRenderer = 1;
}  // namespace

HRESULT OsdSettings::IRenderSetting_SetVideoRenderer(LONG code) { return Write(videoRenderer_, code); }

HRESULT OsdSettings::SetName(std::u16string& field, LONG, const char16_t* name) {
  if (!name) return E_POINTER;
  // Reading stops at 260 units even when no terminator has been found; a longer name is kept cut
  // to that length.
  size_t n = 0;
  while (n < 260 && name[n]) ++n;
  return Write(field, std::u16string(name, n));
}

bool OsdSettings::CopyPixels(HBITMAP bitmap, Item* item) {
  BITMAP bm{};
  // GetObjectW returns the full structure size for a bitmap handle, and bmBits is set just for a
  // DIB section, which is why both are tested.
  if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) != sizeof bm) return false;
  if (bm.bmBitsPixel != 32 || !bm.bmBits || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  item->width = bm.bmWidth;
  item->height = bm.bmHeight;
  // Widened before multiplying, so the product is not computed in 32-bit LONG on a 64-bit build.
  item->pixels.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  // Source rows are found by the bitmap's own stride and stored packed: a 64-pixel row copies 256
  // bytes. Row order is kept.
  for (LONG y = 0; y < bm.bmHeight; ++y)
    std::memcpy(item->pixels.data() + static_cast<size_t>(y) * bm.bmWidth,
                static_cast<const BYTE*>(bm.bmBits) + static_cast<size_t>(y) * bm.bmWidthBytes, bm.bmWidth * 4u);
  return true;
}

void OsdSettings::SetOverlayTarget(std::shared_ptr<FrameSlot> slot) {
  {
    std::lock_guard lock(mutex_);
    target_ = std::move(slot);
  }
  // Gives a newly set slot the items that were added before it existed.
  Publish();
}

void OsdSettings::Publish() {
  std::shared_ptr<FrameSlot> target;
  auto overlay = std::make_shared<FrameSlot::Overlay>();
  {
    std::lock_guard lock(mutex_);
    target = target_;
    // Without a window the change stays in the fields until a target is set.
    if (!target) return;
    overlay->designWidth = designWidth_;
    overlay->designHeight = designHeight_;
    for (const Item& item : items_)
      if (item.shown) overlay->items.push_back({item.rect, item.colorKey, item.width, item.height, item.pixels});
  }
  // An overlay is sent even when no item is shown, which is how hiding or clearing the last item
  // removes it from the picture. The local shared_ptr keeps the slot alive after the unlock.
  target->SetOverlay(std::move(overlay));
}

// The iterator is valid only until items_ next changes, so use it under the same lock.
std::vector<OsdSettings::Item>::iterator OsdSettings::Find(LONG id) {
  return std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
}

HRESULT OsdSettings::Add(const OsdItemBytes* record, LONG position, LONG* id) {
  if (!record || !id) return E_POINTER;
  const OsdItem parsed = OsdItem::Parse(*record);
  Item item;
  item.rect = parsed.rect;
  item.colorKey = parsed.colorKey;
  if (!CopyPixels(static_cast<HBITMAP>(ULongToHandle(parsed.bitmap)), &item)) return E_INVALIDARG;
  {
    std::lock_guard lock(mutex_);
    // Taken after the pixels were copied, so a rejected bitmap uses up no id.
    item.id = nextId_++;
    // With two items, position -3 becomes 0 and position 5 becomes 2, the end.
    const size_t at = std::min<size_t>(items_.size(), static_cast<size_t>(std::max<LONG>(position, 0)));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    *id = items_[at].id;
  }
  Publish();
  return S_OK;
}

// The largest position is clamped to the list's size, which makes this an append.
HRESULT OsdSettings::IOsdSetting_AppendOsdItem(const OsdItemBytes* item, LONG* id) { return Add(item, INT32_MAX, id); }

HRESULT OsdSettings::IOsdSetting_InsertOsdItem(const OsdItemBytes* item, LONG position, LONG* id) {
  return Add(item, position, id);
}

HRESULT OsdSettings::IOsdSetting_GetOsdItemCount(LONG* count) {
  if (!count) return E_POINTER;
  std::lock_guard lock(mutex_);
  *count = static_cast<LONG>(items_.size());
  return S_OK;
}

HRESULT OsdSettings::IOsdSetting_GetOsdItemPos(LONG id, LONG* position) {
  if (!position) return E_POINTER;
  std::lock_guard lock(mutex_);
  const auto it = Find(id);
  if (it == items_.end()) return E_INVALIDARG;
  *position = static_cast<LONG>(it - items_.begin());
  return S_OK;
}

// The id is read and not written back. The item keeps its id, colour key, place and shown state;
// just rectangle, size and pixels are replaced.
HRESULT OsdSettings::IOsdSetting_UpdateOsdItem(LONG* id, HBITMAP bitmap, const RECT* rect) {
  if (!id || !rect) return E_POINTER;
  Item fresh;
  if (!CopyPixels(bitmap, &fresh)) return E_INVALIDARG;
  {
    std::lock_guard lock(mutex_);
    const auto it = Find(*id);
    if (it == items_.end()) return E_INVALIDARG;
    it->rect = *rect;
    it->width = fresh.width;
    it->height = fresh.height;
    it->pixels = std::move(fresh.pixels);
  }
  Publish();
  return S_OK;
}

HRESULT OsdSettings::IOsdSetting_ShowOsdItem(LONG id, LONG show) {
  {
    std::lock_guard lock(mutex_);
    const auto it = Find(id);
    if (it == items_.end()) return E_INVALIDARG;
    it->shown = show != 0;
  }
  Publish();
  return S_OK;
}

HRESULT OsdSettings::IOsdSetting_SetOsdDesignSize(LONG* width, LONG* height) {
  if (!width || !height) return E_POINTER;
  if (*width <= 0 || *height <= 0) return E_INVALIDARG;
  {
    std::lock_guard lock(mutex_);
    designWidth_ = *width;
    designHeight_ = *height;
  }
  Publish();
  return S_OK;
}

HRESULT OsdSettings::IOsdSetting_GetOsdDesignSize(LONG* width, LONG* height) {
  if (!width || !height) return E_POINTER;
  std::lock_guard lock(mutex_);
  *width = designWidth_;
  *height = designHeight_;
  return S_OK;
}

// Later items move up one position, but ids are not reused because nextId_ only grows.
HRESULT OsdSettings::IOsdSetting_ClearOsdItem(LONG id) {
  {
    std::lock_guard lock(mutex_);
    const auto it = Find(id);
    if (it == items_.end()) return E_INVALIDARG;
    items_.erase(it);
  }
  Publish();
  return S_OK;
}

// Succeeds on an empty list too. Numbering goes on: after ids 1 to 3 the next item is 4.
HRESULT OsdSettings::IOsdSetting_ClearAllOsdItem() {
  {
    std::lock_guard lock(mutex_);
    items_.clear();
  }
  Publish();
  return S_OK;
}

HRESULT OsdSettings::IOsdSetting_IsOsdAvailable(LONG* available) {
  if (!available) return E_POINTER;
  std::lock_guard lock(mutex_);
  *available = videoRenderer_ == kOverlayRenderer ? 0 : 1;
  return S_OK;
}

}  // namespace zoutside::engine
