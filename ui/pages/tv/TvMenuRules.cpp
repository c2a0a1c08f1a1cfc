// TvMenuRules.cpp: the TV menu's source list, switching and layout rules.
#include "ui/pages/tv/TvMenuRules.h"

#include <algorithm>
#include <map>

#include "engine/core/SourceKind.h"

namespace zanti::tv::menu {

using ZANTITV::DEVICE::InSourceEntry;

namespace {

constexpr int kCountryKorea = 82;
constexpr int kCountryChina = 86;
constexpr int kCountryHongKong = 852;
constexpr int kAtscCableTextId = 527;
constexpr int kButtonRowEnd = 1165;
constexpr int kButtonGap = 10;
constexpr int kPanelStep = 20;

}  // namespace

CString ShortDeviceName(const CString& displayName) {
  if (displayName.IsEmpty() || displayName.Right(1) == L"#") return displayName;
  return displayName.GetLength() <= 2 ? CString() : displayName.Left(displayName.GetLength() - 2);
}

std::vector<MenuView> CollectDevices(const std::vector<MenuView>& views) {
  std::vector<MenuView> taken;
  for (const MenuView& view : views) {
    if (!taken.empty() && view.paired) {
      // The name without its last two characters, always, as the pairing compares it.
      const CString own = view.displayName.GetLength() > 2 ? view.displayName.Left(view.displayName.GetLength() - 2)
                                                           : CString();
      const bool half = std::any_of(taken.begin(), taken.end(), [&](const MenuView& t) {
        const CString other = ShortDeviceName(t.displayName);
        return !other.IsEmpty() && own.Find(other) >= 0;
      });
      if (half) continue;
    }
    taken.push_back(view);
  }
  return taken;
}

std::vector<ListedDevice> OrderDevices(const std::vector<MenuView>& collected, const CString& activeDevice,
                                       bool multiView) {
  std::vector<ListedDevice> listed;
  const auto active = std::find_if(collected.begin(), collected.end(),
                                   [&](const MenuView& v) { return v.displayName == activeDevice; });
  if (collected.size() > 1 && !multiView && active != collected.end()) {
    const size_t at = static_cast<size_t>(active - collected.begin());
    listed.push_back({*active, 1});
    for (size_t i = 0; i < collected.size(); ++i)
      if (i != at) listed.push_back({collected[i], static_cast<int>(i < at ? i + 2 : i + 1)});
    return listed;
  }
  for (size_t i = 0; i < collected.size(); ++i) listed.push_back({collected[i], static_cast<int>(i + 1)});
  return listed;
}

int SourceTextId(int kind) {
  switch (kind) {
    case SOURCE_ANALOG_TV: return 115;
    case SOURCE_COMPOSITE: return 116;
    case SOURCE_SVIDEO: return 117;
    case SOURCE_DVBT: return 119;
    case SOURCE_DVBS: return 120;
    case SOURCE_DVBC: return 121;
    case SOURCE_ATSC: return 122;
    case SOURCE_DMBTH: return 512;
    case SOURCE_COMPONENT: return 520;
    case SOURCE_HDMI: return 571;
    case SOURCE_DSUB: return 740;
    default: return 0;
  }
}

bool IsListedKind(int kind) {
  return kind >= SOURCE_ANALOG_TV && kind <= SOURCE_DSUB && kind != SOURCE_FM_RADIO && kind != SOURCE_ATSC_QAM;
}

std::vector<SourceRow> DeviceRows(int window, const std::vector<InSourceEntry>& sources, const DeviceTraits& traits,
                                  int number, const std::function<CString(int)>& text) {
  std::vector<InSourceEntry> shown;
  for (const InSourceEntry& s : sources) {
    if (!IsListedKind(s.m_SourceKind)) continue;
    // DMB-TH is offered beside DVB-T only where it is broadcast.
    if (s.m_SourceKind == SOURCE_DMBTH && traits.hasKey && traits.dvbtAndDmbth &&
        traits.countryCode != kCountryChina && traits.countryCode != kCountryHongKong)
      continue;
    shown.push_back(s);
  }
  std::map<int, int> perKind;
  for (const InSourceEntry& s : shown) ++perKind[s.m_SourceKind];
  std::vector<SourceRow> rows;
  for (const InSourceEntry& s : shown) {
    int id = SourceTextId(s.m_SourceKind);
    const bool cable = s.m_SourceKind == SOURCE_ATSC && traits.atscQam;
    if (cable && traits.countryCode == kCountryKorea) id = kAtscCableTextId;
    CString name = text ? text(id) : CString();
    if (name.IsEmpty()) name = s.m_Name;
    if (cable) name += L" (QAM)";
    if (perKind[s.m_SourceKind] > 1) {
      CString index;
      index.Format(L" %d", s.m_Number);
      name += index;
    }
    if (number > 0) {
      CString prefixed;
      prefixed.Format(L"Device %d: %s", number, static_cast<LPCWSTR>(name));
      name = prefixed;
    }
    rows.push_back({window, s, name});
  }
  return rows;
}

bool SwitchesInput(int currentKind, int currentIndex, const InSourceEntry& row) {
  return currentKind != row.m_SourceKind || currentIndex != row.m_Number;
}

MenuLayout LayoutFor(int aspectClass, bool rtl) {
  struct Row {
    int left, rtlLeft, top, right, rtlRight, bottom, frameTop, buttonTop, panelTop, panelBottom;
  };
  static constexpr Row kRows[] = {
      {444, 124, 381, 1158, 838, 916, 370, 950, 300, 670},  // 5:4 and any other
      {443, 123, 360, 1158, 838, 864, 351, 890, 281, 650},  // 4:3
      {441, 121, 279, 1158, 838, 654, 271, 675, 211, 575},  // 16:9
      {442, 122, 303, 1158, 838, 721, 294, 742, 234, 600},  // 16:10
  };
  const Row& r = kRows[aspectClass >= 1 && aspectClass <= 3 ? aspectClass : 0];
  MenuLayout layout;
  layout.video = CRect(rtl ? r.rtlLeft : r.left, r.top, rtl ? r.rtlRight : r.right, r.bottom);
  layout.frameTop = r.frameTop;
  layout.buttonTop = r.buttonTop;
  layout.panel = rtl ? CRect(864, r.panelTop, 1264, r.panelBottom) : CRect(16, r.panelTop, 416, r.panelBottom);
  layout.frameLeft = rtl ? 113 : 433;
  return layout;
}

CRect PanelStart(const CRect& panel, bool rtl) {
  return rtl ? CRect(1280, panel.top, 1280 + panel.Width(), panel.bottom)
             : CRect(-panel.Width(), panel.top, 0, panel.bottom);
}

bool StepPanel(CRect& position, const CRect& panel, bool rtl) {
  const int width = panel.Width();
  if (rtl) {
    position.left = std::max<int>(panel.left, position.left - kPanelStep);
    position.right = position.left + width;
    return position.left == panel.left;
  }
  position.right = std::min<int>(panel.right, position.right + kPanelStep);
  position.left = position.right - width;
  return position.right == panel.right;
}

int FirstButtonLeft(int count, int width) {
  return kButtonRowEnd - (std::max(count, 1) - 1) * (width + kButtonGap) - width;
}

}  // namespace zanti::tv::menu
