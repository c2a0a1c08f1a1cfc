// MorlPageOsdShow.cpp: the page's on-screen displays made and shown: the Show operations, an
// item shown in its window, the window's creation, the scroll-step timer and the windows
// following the page's clicks, moves and sizes.
#include "ui/pages/framework/MorlPage.h"

#include <new>
#include <type_traits>
#include <typeinfo>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/ProgramCollector.h"
#include "outside/engine/boundary/Records.h"
#include "ui/pages/framework/OsdFormats.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

using zanti::pages::AnalogAudioModeTexts;
using zanti::pages::ClassifyVideo;
using zanti::pages::FormatSkinNumber;
using zanti::pages::NextAnalogAudioMode;

namespace {

constexpr UINT kOsdHidePeriod = 5000;
// The item's index is added to this, so item 1 gets window id 20001.
constexpr UINT kOsdWindowIdBase = 20000;
// Stands in when the control is absent or reports no colour key for the device.
constexpr COLORREF kDefaultColourKey = 0x100010;
constexpr COLORREF kOsdWhite = 0xFFFFFF;
constexpr COLORREF kOsdYellow = 0x00F0FF;  // red 255, green 240, blue 0
constexpr LPCWSTR kOsdFace = L"MS Shell Dlg";
constexpr LPCWSTR kOsdWindowTitle = L"Zanti OSD";
constexpr int kAudioModeLeftShift = 50;

constexpr int kSourceAnalogTv = 1;
constexpr int kSourceComposite = 2;
constexpr int kSourceSVideo = 3;
constexpr int kSourceFmRadio = 4;
constexpr int kSourceAtsc = 8;
constexpr int kSourceDmbth = 10;

bool IsExternalInput(int kind) { return kind == kSourceComposite || kind == kSourceSVideo || (kind >= 11 && kind <= 13); }
bool IsHdInput(int kind) { return kind >= 11 && kind <= 13; }
// Kinds 5 to 8 and 10. Kind 9 is not among them, so FillAudioModeOsd leaves both of its texts
// empty.
bool HasAudioTracks(int kind) { return (kind >= 5 && kind <= kSourceAtsc) || kind == kSourceDmbth; }

// The skin text naming an external input.
int InputNameText(int kind) {
  switch (kind) {
    case kSourceComposite: return 116;
    case kSourceSVideo: return 117;
    case 11: return 520;
    case 12: return 571;
    case 13: return 740;
    default: return 0;
  }
}

// tenths of a point.
void SetOsdFont(CFont& font, int tenths) {
  // A CFont holds one handle at a time, so the old font must go before another is created. The
  // size is in tenths: 800 makes an 80 point font.
  font.DeleteObject();
  font.CreatePointFont(tenths, kOsdFace);
}

// The layered path's font, in pixels; none for the other paths.
void SetOsdGdiplusFont(std::unique_ptr<Gdiplus::Font>& font, Gdiplus::REAL pixels, bool layered) {
  // A failed allocation leaves the pointer null, the same as on the paths that need no GDI+ font.
  font.reset(layered ? new (std::nothrow) Gdiplus::Font(kOsdFace, pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel)
                     : nullptr);
}

// Compares the exact type, so a class derived from T does not match, unlike the dynamic_cast tests
// of the chain. The null test comes first because typeid on a null pointer's target throws.
template <class T>
bool IsKind(const COsdInfo* item) {
  return item != nullptr && typeid(*item) == typeid(T);
}

}  // namespace

namespace {

// Picks the constructor at compile time from the arguments T accepts and passes empty starting
// values; the Show operations fill in the real ones. Returns null when memory runs out, which
// PrepareOsdItems checks.
template <class T>
COsdInfo* MakeItem(const PageHost* frame) {
  if constexpr (std::is_constructible_v<T, const PageHost*, LPCWSTR>) {
    return new (std::nothrow) T(frame, L"");
  } else if constexpr (std::is_constructible_v<T, const PageHost*, int, BOOL>) {
    return new (std::nothrow) T(frame, 0, FALSE);
  } else {
    return new (std::nothrow) T(frame);
  }
}

}  // namespace

// --- CMorlPage display items ---

CString CMorlPage::OsdSkinText(int id) const {
  // Stays empty when there is no skin resource holder.
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(id, &text);
  return text;
}

// Fonts, window style and coordinates all depend on this one answer: layered windows are popups
// placed on the screen and use the GDI+ fonts, so those choices have to be made by the same test.
bool CMorlPage::OsdLayered() const {
  const PageHost* host = Host();
  return host != nullptr && host->osd.IsOsdUnavailable(host->views.GetCurrentIndex()) != FALSE;
}

bool CMorlPage::RendererShowsOsd() const {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return false;
  LONG available = 0;
  // Both the call's success and a reported value of 1 are needed; a successful call alone doesn't
  // mean the renderer draws the items.
  return control->IsOSDAvailable(host->views.GetCurrentDeviceId(), &available) == TRUE && available == 1;
}

// Makes m_OsdInfos hold exactly these kinds in this order. When it already does, the items stay
// with their fonts and colours and rebuilt is false, so callers set those only on true. A second
// volume change, for example, reuses the CVolumeOsd and writes just the new value. On false no
// items are left.
template <class... Kinds>
bool CMorlPage::PrepareOsdItems(bool* rebuilt) {
  // Both arrays expand the same pack, so entry i of each refers to the same kind.
  const std::type_info* types[] = {&typeid(Kinds)...};
  COsdInfo* (*const makers[])(const PageHost*) = {&MakeItem<Kinds>...};
  constexpr size_t count = sizeof...(Kinds);
  *rebuilt = false;
  bool same = m_OsdInfos.size() == count;
  for (size_t i = 0; same && i < count; ++i) {
    const COsdInfo* item = m_OsdInfos[i].get();
    // A null entry counts as a difference and forces a rebuild.
    same = item != nullptr && typeid(*item) == *types[i];
  }
  if (same) return true;
  *rebuilt = true;
  if (m_OsdInfos.size() == count) {
    // Same number: the entries are reused, and their windows show the new items.
    for (size_t i = 0; i < count; ++i) {
      // The window only borrows its item, so it must let go before the item is deleted.
      // ShowOsdItem hands it the new one.
      if (i < m_OsdWnds.size() && m_OsdWnds[i] != nullptr) m_OsdWnds[i]->SetOsdInfo(nullptr);
      m_OsdInfos[i].reset();
    }
  } else {
    // With another count the old windows no longer pair up with the items by index, so windows,
    // items and timers all go.
    if (!m_OsdInfos.empty()) ClearOsd();
    m_OsdInfos.resize(count);
  }
  const PageHost* host = Host();
  for (size_t i = 0; i < count; ++i) {
    m_OsdInfos[i].reset(makers[i](host));
    if (m_OsdInfos[i] == nullptr) {
      // One failed item drops them all, which lets callers use each entry without a null test
      // after a true result.
      ClearOsd();
      return false;
    }
  }
  return true;
}

// All places are set before the first item is shown, and the page is repainted once after the
// last, so a display of two items costs one paint.
void CMorlPage::PlaceOsdItems(const CRect* rects, size_t count) {
  for (size_t i = 0; i < count && i < m_OsdInfos.size(); ++i) m_OsdInfos[i]->m_rcDesign = rects[i];
  for (size_t i = 0; i < count && i < m_OsdInfos.size(); ++i) ShowOsdItem(static_cast<int>(i));
  if (count > 0 && !m_OsdInfos.empty()) RedrawFrameForOsd();
}

// --- CMorlPage Show operations ---

void CMorlPage::ShowChannelOsd() {
  const PageHost* host = Host();
  CString number;
  CString name;
  // Without a current program the display already up is left as it is.
  if (host == nullptr || !host->tuning.GetCurrentProgramName(&number, &name)) return;
  const bool atsc = host->views.GetCurrentVideoWindow() != nullptr && host->views.GetCurrentSourceKind() == kSourceAtsc;
  bool rebuilt = false;
  // A channel without a name gets a single item. Coming from a named channel the count drops from
  // two to one, so the old name goes with its window.
  if (name.IsEmpty()) {
    if (!PrepareOsdItems<CChOsd>(&rebuilt)) return;
  } else {
    if (!PrepareOsdItems<CChOsd, CTextInfoOsd>(&rebuilt)) return;
  }
  // The static_cast relies on PrepareOsdItems having just checked or made exactly this type at
  // this index.
  auto* channel = static_cast<CChOsd*>(m_OsdInfos[0].get());
  channel->m_strText = number;
  if (rebuilt) {
    channel->m_crText = kOsdWhite;
    SetOsdFont(channel->m_Font, atsc ? 550 : 800);
    SetOsdGdiplusFont(channel->m_pGdiplusFont, atsc ? 60.0f : 100.0f, OsdLayered());
  }
  if (name.IsEmpty()) {
    PlaceOsdItems(&m_rcTitleBand, 1);
    return;
  }
  auto* label = static_cast<CTextInfoOsd*>(m_OsdInfos[1].get());
  label->m_strText = name;
  // Set on each call, not just on a rebuild: ShowOsdItem starts the step timer only for an item
  // with this flag, and the timer stops once no item has it.
  label->m_bStepping = true;
  if (rebuilt) {
    label->m_crText = kOsdWhite;
    SetOsdFont(label->m_Font, 400);
    SetOsdGdiplusFont(label->m_pGdiplusFont, 50.0f, OsdLayered());
  }
  const CRect rects[] = {m_rcTitleBand, m_rcBottomText};
  PlaceOsdItems(rects, 2);
}

// The number is shown as a CTextInfoOsd rather than a CChOsd, so ContinueOsdChain finds no next
// link and this pair simply slides away when its time is up.
void CMorlPage::ShowChannelTextOsd(LPCWSTR text) {
  const PageHost* host = Host();
  CString number;
  CString name;
  if (host == nullptr || !host->tuning.GetCurrentProgramName(&number, &name)) return;
  bool rebuilt = false;
  if (!PrepareOsdItems<CTextInfoOsd, CTextInfoOsd>(&rebuilt)) return;
  auto* first = static_cast<CTextInfoOsd*>(m_OsdInfos[0].get());
  auto* second = static_cast<CTextInfoOsd*>(m_OsdInfos[1].get());
  first->m_strText = number;
  second->m_strText = text != nullptr ? text : L"";
  if (rebuilt) {
    first->m_crText = kOsdYellow;
    second->m_crText = kOsdYellow;
    SetOsdFont(first->m_Font, 800);
    SetOsdFont(second->m_Font, 350);
  }
  const CRect rects[] = {m_rcTitleBand, m_rcBottomText};
  PlaceOsdItems(rects, 2);
}

// TRUE once the items have been placed. ContinueOsdChain goes on to the audio mode when a channel
// display gets FALSE here.
BOOL CMorlPage::ShowVideoInfoOsd() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || control == nullptr || host->views.IsRadioMode()) return FALSE;
  const int kind = view->m_nSourceKind;
  const int device = view->m_nDeviceId;
  int width = 0;
  int height = 0;
  bool progressive = false;
  int64_t rate = 0;
  if (IsHdInput(kind)) {
    LONG scan = 0, unused = 0, w = 0, h = 0;
    if (!control->GetHDInputVideoInfo(device, &scan, &unused, &w, &h)) {
      // An HD input that can't be read clears the displays, while the failures in the other branch
      // leave the current one standing.
      ClearOsd();
      return FALSE;
    }
    width = w;
    height = h;
  } else {
    LONG present = 0, second = 0, lock = 0;
    // A device that answers but has no signal is treated like one that doesn't answer.
    if (!control->GetSignalPresent(device, &present, &second, &lock) || present == 0) return FALSE;
    zoutside::engine::VideoInfoBlockBytes bytes;
    if (!control->GetVideoInfo(device, &bytes)) return FALSE;
    const zoutside::engine::VideoInfoBlock info = zoutside::engine::VideoInfoBlock::Parse(bytes);
    width = info.width;
    height = info.height;
    progressive = info.progressive == 1;
    rate = info.framesPerSecond;
  }
  zanti::pages::VideoClassTexts texts;
  // External inputs are named by a skin text with the plain picture size below; other kinds get
  // both texts from ClassifyVideo.
  if (IsExternalInput(kind)) {
    texts.format = OsdSkinText(InputNameText(kind));
    texts.scan.Format(L"%d x %d", width, height);
  } else {
    texts = ClassifyVideo(width, height, progressive, rate);
  }
  CString size;
  size.Format(L"%d x %d", width, height);

  // A lone format item stays alone; anything else becomes the format and the size.
  const bool lone = m_OsdInfos.size() == 1 && IsKind<CVideoInfoOsd>(m_OsdInfos[0].get());
  bool rebuilt = false;
  if (!lone) {
    if (!PrepareOsdItems<CVideoInfoOsd, CTextInfoOsd>(&rebuilt)) return FALSE;
  }
  // Holds on both paths: a lone item was tested to be a CVideoInfoOsd, and otherwise
  // PrepareOsdItems put one first.
  auto* format = static_cast<CVideoInfoOsd*>(m_OsdInfos[0].get());
  format->m_strFormat = texts.format;
  format->m_strScan = texts.scan;
  if (rebuilt) {
    format->m_crText = kOsdWhite;
    SetOsdFont(format->m_Font, IsExternalInput(kind) ? 400 : 500);
    SetOsdFont(format->m_SmallFont, 300);
    SetOsdGdiplusFont(format->m_pGdiplusFont, 35.0f, OsdLayered());
  }
  if (lone) {
    PlaceOsdItems(&m_rcTitleBand, 1);
    return TRUE;
  }
  auto* sizeItem = static_cast<CTextInfoOsd*>(m_OsdInfos[1].get());
  sizeItem->m_strText = size;
  if (rebuilt) {
    sizeItem->m_crText = kOsdWhite;
    SetOsdFont(sizeItem->m_Font, 400);
    SetOsdGdiplusFont(sizeItem->m_pGdiplusFont, 50.0f, OsdLayered());
  }
  const CRect rects[] = {m_rcTitleBand, m_rcBottomText};
  PlaceOsdItems(rects, 2);
  return TRUE;
}

BOOL CMorlPage::ShowAudioModeOsd() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || control == nullptr) return FALSE;
  LONG index = 0;
  // A view in the kZonviewSub state is asked about by its own index as well as its device;
  // FillAudioModeOsd must make the same choice when it counts the tracks.
  const BOOL read = view->m_nState == video_state::kZonviewSub
                        ? control->GetZonviewAudioCurrentIndex(view->m_nDeviceId, view->m_nZonviewIndex, &index)
                        : control->GetAudioCurrentIndex(view->m_nDeviceId, &index);
  if (!read) return FALSE;
  bool rebuilt = false;
  if (!PrepareOsdItems<CAudioModeOsd>(&rebuilt)) return FALSE;
  auto* item = static_cast<CAudioModeOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    SetOsdFont(item->m_Font, 400);
    SetOsdFont(item->m_SmallFont, 200);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 48.0f, OsdLayered());
    SetOsdGdiplusFont(item->m_pSmallGdiplusFont, 24.0f, OsdLayered());
  }
  // Filled on each call, so an item kept from the last display still gets the current and next
  // texts of the new index.
  FillAudioModeOsd(index, item);
  CRect rect = m_rcTitleBand;
  // Only the left edge moves, so the item grows 50 design units wider while its right edge stays
  // put: a band from 700 to 1000 becomes 650 to 1000.
  rect.left -= kAudioModeLeftShift;
  PlaceOsdItems(&rect, 1);
  return TRUE;
}

void CMorlPage::FillAudioModeOsd(LONG index, CAudioModeOsd* item) {
  if (item == nullptr) return;
  // Both texts are emptied before anything can return, so a reused item can't keep the names of an
  // earlier mode.
  item->m_strCurrent.Empty();
  item->m_strNext.Empty();
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || control == nullptr) return;
  const int kind = view->m_nSourceKind;
  const int device = view->m_nDeviceId;
  // Id 0 stands for "no text" and gives an empty string without asking the skin.
  auto text = [this](int id) { return id != 0 ? OsdSkinText(id) : CString(); };
  if (kind == kSourceAnalogTv) {
    const ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
    // Without a collector the standard is -1, the same value the FM branch passes.
    const int standard = collector != nullptr ? collector->GetCountryAudioStandard(control->GetStateCountry(device)) : -1;
    LONG offered = 0;
    // Whether the call succeeded is passed on with its value, so NextAnalogAudioMode can tell a
    // real answer from the initial 0.
    const bool known = control->GetAvailableTVAudioModes(device, &offered) != FALSE;
    const auto ids = AnalogAudioModeTexts(index, NextAnalogAudioMode(index, offered, known), standard);
    item->m_strCurrent = text(ids.current);
    item->m_strNext = text(ids.next);
  } else if (kind == kSourceFmRadio) {
    item->m_strCurrent = text(AnalogAudioModeTexts(index, 0, -1).current);
  } else if (HasAudioTracks(kind)) {
    // A track is named by its language; one without is numbered from 1.
    auto trackText = [&](LONG track) {
      CString name;
      if (LoadLanguageName(view, static_cast<int>(track), name)) return name;
      return FormatSkinNumber(OsdSkinText(442), static_cast<int>(track) + 1);
    };
    item->m_strCurrent = trackText(index);
    LONG count = 0;
    const BOOL counted = view->m_nState == video_state::kZonviewSub
                             ? control->GetZonviewAudioCount(device, view->m_nZonviewIndex, &count)
                             : control->GetDigitalAudioCount(device, &count);
    // The next track wraps round: with three tracks, index 1 is followed by 2 and index 2 by 0. A
    // single track, or a failed count, leaves the next text empty.
    if (counted && count > 1) item->m_strNext = trackText(index + 1 >= count ? 0 : index + 1);
  }
}

// Needs a signal to show anything; otherwise the display before it stays. It is the last link:
// ContinueOsdChain has no branch for this kind, so the next fade slides it away.
void CMorlPage::ShowSignalQualityOsd() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || control == nullptr) return;
  LONG present = 0, second = 0, lock = 0;
  if (!control->GetSignalPresent(view->m_nDeviceId, &present, &second, &lock) || present == 0) return;
  // The result of the quality call isn't tested, so if it writes nothing the display shows 0.
  LONG quality = 0;
  control->GetDtvSignalQuality(view->m_nDeviceId, &quality);
  bool rebuilt = false;
  if (!PrepareOsdItems<CSignalQualityOsd>(&rebuilt)) return;
  auto* item = static_cast<CSignalQualityOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    item->m_strLabel = OsdSkinText(515);
    SetOsdFont(item->m_Font, 250);
    SetOsdFont(item->m_PercentFont, 400);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 31.25f, OsdLayered());
    SetOsdGdiplusFont(item->m_pPercentGdiplusFont, 50.0f, OsdLayered());
  }
  item->m_nQuality = static_cast<int>(quality);
  PlaceOsdItems(&m_rcTitleBand, 1);
}

void CMorlPage::ShowVolumeOsd(int volume, BOOL muted) {
  bool rebuilt = false;
  if (!PrepareOsdItems<CVolumeOsd>(&rebuilt)) return;
  auto* item = static_cast<CVolumeOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    SetOsdFont(item->m_Font, 800);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 100.0f, OsdLayered());
  }
  // State and level are written on each call, and showing the item restarts the hide timer, so the
  // display stays until 5 s after the last change.
  item->m_bMuted = muted != FALSE;
  item->m_nVolume = volume;
  PlaceOsdItems(&m_rcTitleBand, 1);
}

// The CTextNumOsd type carries meaning beyond its look: OnOsdHideTimer applies the sleep time when
// it finds one in front, and its popup is stacked behind the function bar instead of the title
// bar.
void CMorlPage::ShowNumberOsd(int number) {
  bool rebuilt = false;
  if (!PrepareOsdItems<CTextNumOsd>(&rebuilt)) return;
  auto* item = static_cast<CTextNumOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    SetOsdFont(item->m_Font, 500);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 62.5f, OsdLayered());
  }
  item->m_strLabel = OsdSkinText(322);
  item->m_nNumber = number;
  PlaceOsdItems(&m_rcTitleBand, 1);
}

void CMorlPage::ShowSnapshotCountOsd(int count) {
  bool rebuilt = false;
  if (!PrepareOsdItems<CSnapshotNumOsd>(&rebuilt)) return;
  auto* item = static_cast<CSnapshotNumOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    item->m_strLabel = OsdSkinText(349);
    SetOsdFont(item->m_Font, 500);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 62.5f, OsdLayered());
  }
  item->m_nCount = count;
  PlaceOsdItems(&m_rcTitleBand, 1);
}

void CMorlPage::ShowAspectOsd() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Modes 0 and 3 take their names from the skin, 1 and 2 are literal ratios, and any other mode
  // leaves the current display alone.
  switch (host->views.GetAspectRatioMode()) {
    case 0: ShowTextInfoOsd(OsdSkinText(312)); break;
    case 1: ShowTextInfoOsd(L"4:3"); break;
    case 2: ShowTextInfoOsd(L"16:9"); break;
    case 3: ShowTextInfoOsd(OsdSkinText(311)); break;
    default: break;
  }
}

// Being a lone CTextInfoOsd, this display is followed by the video info when the source is an HD
// input.
void CMorlPage::ShowTextInfoOsd(LPCWSTR text) {
  bool rebuilt = false;
  if (!PrepareOsdItems<CTextInfoOsd>(&rebuilt)) return;
  auto* item = static_cast<CTextInfoOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = kOsdWhite;
    SetOsdFont(item->m_Font, 400);
    SetOsdGdiplusFont(item->m_pGdiplusFont, 50.0f, OsdLayered());
  }
  item->m_strText = text != nullptr ? text : L"";
  PlaceOsdItems(&m_rcBottomText, 1);
}

void CMorlPage::ShowTextOsdAt(LPCWSTR text, const CRect& design, COLORREF color, int points) {
  bool rebuilt = false;
  if (!PrepareOsdItems<CTextOsd>(&rebuilt)) return;
  auto* item = static_cast<CTextOsd*>(m_OsdInfos[0].get());
  if (rebuilt) {
    item->m_crText = color;
    SetOsdFont(item->m_Font, points * 10);
    // 1.25 pixels a point keeps the two fonts in the proportion the other displays use: 40 points
    // give 400 tenths for GDI and 50 pixels for GDI+.
    SetOsdGdiplusFont(item->m_pGdiplusFont, static_cast<Gdiplus::REAL>(points) * 1.25f, OsdLayered());
  }
  item->m_strText = text != nullptr ? text : L"";
  PlaceOsdItems(&design, 1);
}

// --- CMorlPage an item in its window ---

void CMorlPage::ShowOsd(int n) {
  // The index is tested before the entry is read, so an n from outside the current display does
  // nothing.
  if (n < 0 || static_cast<size_t>(n) >= m_OsdInfos.size() || m_OsdInfos[n] == nullptr) return;
  ShowOsdItem(n);
  RedrawFrameForOsd();
}

// Three cases: a live window is reused and moved, the entry of a destroyed one is dropped first,
// and an item without a window gets one. Each then restarts the hide timer. The page is not
// repainted here; that is left to ShowOsd and PlaceOsdItems.
void CMorlPage::ShowOsdItem(int n) {
  if (n < 0 || static_cast<size_t>(n) >= m_OsdInfos.size() || m_OsdInfos[n] == nullptr) return;
  COsdInfo* item = m_OsdInfos[n].get();
  const PageHost* host = Host();
  // The step timer runs before the item is first drawn: a text drawn while not animating
  // counts as fitting and never scrolls.
  if (item->m_bStepping && m_nOsdAnimationTimer == 0) {
    // One timer steps all the items, at the period of the item that started it.
    m_nOsdAnimationTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_OSD_ANIMATION, static_cast<UINT>(item->m_nStepPeriod)));
    if (m_nOsdAnimationTimer != 0) item->m_bAnimating = true;
  }
  COsdWnd* wnd = static_cast<size_t>(n) < m_OsdWnds.size() ? m_OsdWnds[n].get() : nullptr;
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
    wnd->SetOsdInfo(item);
    item->AppendToRenderer(TRUE);
    CRect rect;
    ScaleRect(item->m_rcDesign, rect);
    const bool multi = host != nullptr && host->views.IsMultiView();
    if (OsdLayered()) {
      item->m_bBox = true;
      // Popups are placed in screen coordinates, whereas ScaleRect's result is relative to the
      // page's window.
      if (host != nullptr) host->window.ClientToScreen(&rect);
      wnd->MoveWindow(&rect, FALSE);
      wnd->UpdateLayered();
    } else {
      item->m_bBox = false;
      // multi can be true only with a host, so the pointer needs no second test.
      if (multi) host->window.ClientToScreen(&rect);
      wnd->MoveWindow(&rect, TRUE);
      // Where the renderer draws the items, the picture is updated there and the window itself
      // isn't asked to paint.
      if (multi || !RendererShowsOsd()) {
        wnd->Invalidate(FALSE);
      } else {
        item->UpdateInRenderer();
      }
    }
  } else if (wnd != nullptr) {
    m_OsdWnds[n].reset();
    const PageLayoutMetrics& m = Metrics();
    // A window gone with its video is made again only over a full-page video area.
    if (m_rcDesignVideo.right == m.nDesignWidth && m_rcDesignVideo.bottom == m.nDesignHeight) CreateOsdWindow(n);
  } else {
    CreateOsdWindow(n);
  }
  // Runs even when no window could be made, since the page then paints the item and it still has
  // to go away. Setting a running timer's id again starts its period afresh.
  m_nOsdHideTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_OSD_HIDE, kOsdHidePeriod));
  // An item shown during a slide must not be moved on by it. This also gives each display of the
  // chain its own full time, as those are shown from within the fade tick.
  if (m_nOsdFadeTimer != 0) {
    KillTimer(m_nOsdFadeTimer);
    m_nOsdFadeTimer = 0;
  }
}

void CMorlPage::RedrawFrameForOsd() {
  CWnd* frameWnd = GetFrameWnd();
  if (frameWnd == nullptr || frameWnd->GetSafeHwnd() == nullptr) return;
  InvalidateOsdPageArea(frameWnd);
  // Paints at once instead of waiting for the paint message to come up in the queue.
  frameWnd->UpdateWindow();
}

void CMorlPage::InvalidateOsdPageArea(CWnd* frameWnd) {
  // Items with a window draw there (or in the renderer); the page's own paint shows only the
  // others, so a whole-page paint per display would redraw nothing that changed.
  CRect area = m_rcOsdPageDrawn;
  m_rcOsdPageDrawn.SetRectEmpty();
  for (size_t i = 0; i < m_OsdInfos.size(); ++i) {
    const COsdInfo* item = m_OsdInfos[i].get();
    // A window entry excludes the item here, so entries have to be reset when a window can't be
    // created, or nobody would draw that item.
    if (item == nullptr || (i < m_OsdWnds.size() && m_OsdWnds[i] != nullptr)) continue;
    m_rcOsdPageDrawn.UnionRect(&m_rcOsdPageDrawn, &item->m_rcDesign);
  }
  area.UnionRect(&area, &m_rcOsdPageDrawn);
  if (!area.IsRectEmpty()) {
    CRect window;
    ScaleRect(area, window);
    window.InflateRect(1, 1);  // the scale's rounding
    frameWnd->InvalidateRect(&window, FALSE);
  }
}

// Makes a layered popup, a plain popup for the multi view, or a child of the video window. On
// FALSE from a failed creation the entry is null again and the page paints the item.
BOOL CMorlPage::CreateOsdWindow(int n) {
  const PageHost* host = Host();
  if (n < 0 || static_cast<size_t>(n) >= m_OsdInfos.size() || m_OsdInfos[n] == nullptr) return FALSE;
  if (host == nullptr || host->views.GetVideoWindowCount() == 0) return FALSE;
  COsdInfo* item = m_OsdInfos[n].get();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  CMorlControl* control = GetControl();
  const bool multi = host->views.IsMultiView() != FALSE;
  const int device = view != nullptr ? view->m_nDeviceId : -1;
  COLORREF key = 0;
  HWND parent = host->window.GetSafeHwnd();
  // The colour key and the parent matter only to a single view. Popups are owned by the host
  // window instead, and in the multi view the key stays 0.
  if (!multi) {
    DWORD deviceKey = 0;
    key = control != nullptr && control->GetColorKey(device, &deviceKey) ? deviceKey : kDefaultColourKey;
    HWND video = nullptr;
    // A view flagged as having no video is its own parent; otherwise the control's video window is
    // preferred, with the view as fallback.
    if (view != nullptr && view->m_bNoVideo) {
      parent = view->GetSafeHwnd();
    } else if (control != nullptr && control->GetVideoWindow(device, &video) && video != nullptr) {
      parent = video;
    } else {
      parent = view != nullptr ? view->GetSafeHwnd() : nullptr;
    }
  }
  // Windows are matched to items by index, so the vector grows to reach n and slots skipped on the
  // way stay null.
  if (m_OsdWnds.size() <= static_cast<size_t>(n)) m_OsdWnds.resize(static_cast<size_t>(n) + 1);
  auto* made = new (std::nothrow) COsdWnd(key);
  if (made == nullptr) return FALSE;
  m_OsdWnds[n].reset(made);
  made->SetOsdInfo(item);
  CRect rect;
  ScaleRect(item->m_rcDesign, rect);
  const UINT id = kOsdWindowIdBase + static_cast<UINT>(n);
  const bool layered = OsdLayered();
  BOOL created = FALSE;
  if (layered) {
    item->m_bBox = true;
    host->window.ClientToScreen(&rect);
    created = made->CreateEx(WS_EX_LAYERED, nullptr, kOsdWindowTitle, WS_POPUP | WS_VISIBLE, rect, &host->window, id);
  } else if (multi) {
    item->m_bBox = false;
    host->window.ClientToScreen(&rect);
    created = made->CreateEx(0, nullptr, kOsdWindowTitle, WS_POPUP, rect, &host->window, id);
  } else {
    item->m_bBox = false;
    // A null parent counts as a failed creation rather than making a child window without one.
    created = parent != nullptr &&
              made->CreateEx(0, nullptr, kOsdWindowTitle, WS_CHILD, rect.left, rect.top, rect.Width(), rect.Height(),
                             parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
  }
  if (!created) {
    // The page paints an item that has no window.
    item->m_bBox = true;
    m_OsdWnds[n].reset();
    return FALSE;
  }
  if (layered) {
    // The popup is inserted directly behind the bar, so the bar stays above it, and it is shown
    // without taking the activation. RestackOsdWindows must choose the same bar.
    CWnd* bar = IsKind<CTextNumOsd>(item) ? static_cast<CWnd*>(host->bars.GetFunctionBar())
                                          : static_cast<CWnd*>(host->bars.GetTitleBar());
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
      made->SetWindowPos(bar, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
      made->ShowWindow(SW_SHOW);
    }
    made->UpdateLayered();
    return TRUE;
  }
  // With the renderer drawing, the child window stays hidden, as it was created without
  // WS_VISIBLE; only a view without video shows it too.
  if (!multi && RendererShowsOsd()) {
    if (view != nullptr && view->m_bNoVideo) made->ShowWindow(SW_SHOW);
    item->AppendToRenderer(TRUE);
    return TRUE;
  }
  made->ShowWindow(SW_SHOW);
  made->Invalidate(FALSE);
  return TRUE;
}

// --- CMorlPage step timer and the windows following the page ---

void CMorlPage::OnOsdAnimationTimer() {
  const PageHost* host = Host();
  const bool toRenderer = host != nullptr && !host->views.IsMultiView() && RendererShowsOsd();
  for (std::unique_ptr<COsdInfo>& item : m_OsdInfos) {
    if (item == nullptr) continue;
    item->Step();
    if (toRenderer) item->UpdateInRenderer();
  }
  // Layered windows get each new step pushed to them. This path returns before the stop test, so
  // here the step timer runs until the display hides or is cleared.
  if (OsdLayered()) {
    for (std::unique_ptr<COsdWnd>& wnd : m_OsdWnds) {
      if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->UpdateLayered();
    }
    return;
  }
  if (CWnd* frameWnd = GetFrameWnd(); frameWnd != nullptr && frameWnd->GetSafeHwnd() != nullptr)
    InvalidateOsdPageArea(frameWnd);
  // One item still stepping is enough to keep the shared timer alive.
  for (const std::unique_ptr<COsdInfo>& item : m_OsdInfos) {
    if (item != nullptr && item->m_bStepping) return;
  }
  KillTimer(m_nOsdAnimationTimer);
  m_nOsdAnimationTimer = 0;
  for (std::unique_ptr<COsdInfo>& item : m_OsdInfos) {
    // Cleared for every item, so the flag agrees with the stopped timer; ShowOsdItem sets it again
    // when it starts a new one.
    if (item != nullptr) item->m_bAnimating = false;
  }
}

void CMorlPage::RestackOsdWindows() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (size_t i = 0; i < m_OsdWnds.size(); ++i) {
    COsdWnd* wnd = m_OsdWnds[i].get();
    // Only popups need restacking; a child window moves in the stacking order together with its
    // parent.
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr || (wnd->GetStyle() & WS_POPUP) == 0) continue;
    // A window with no item at its index yields null, which IsKind answers with false, so it goes
    // behind the title bar.
    const COsdInfo* item = i < m_OsdInfos.size() ? m_OsdInfos[i].get() : nullptr;
    CWnd* bar = IsKind<CTextNumOsd>(item) ? static_cast<CWnd*>(host->bars.GetFunctionBar())
                                          : static_cast<CWnd*>(host->bars.GetTitleBar());
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr) continue;
    wnd->SetWindowPos(bar, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

void CMorlPage::FollowOsdWindows(bool redraw) {
  const PageHost* host = Host();
  if (host == nullptr || m_OsdWnds.empty()) return;
  // Popups (layered, or the multi-device view's) sit in screen coordinates; children in the
  // client area of their parent.
  const bool screen = host->views.IsMultiView() || OsdLayered();
  // Stops at the shorter vector, since items may outnumber windows when the page paints some of
  // them.
  for (size_t i = 0; i < m_OsdWnds.size() && i < m_OsdInfos.size(); ++i) {
    COsdWnd* wnd = m_OsdWnds[i].get();
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr || m_OsdInfos[i] == nullptr) continue;
    CRect rect;
    ScaleRect(m_OsdInfos[i]->m_rcDesign, rect);
    if (screen) host->window.ClientToScreen(&rect);
    wnd->MoveWindow(&rect, TRUE);
    // Only a layered window keeps what it was given last; the others repaint as they move.
    if (redraw && (::GetWindowLongW(wnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0) wnd->UpdateLayered();
  }
}
