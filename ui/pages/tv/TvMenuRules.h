// TvMenuRules.h: the TV menu's rules without a page: which devices its source list shows and in
// what order, the rows' texts, when a chosen row switches the input, and where its video frame,
// group panel and view buttons go.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"

namespace zanti::tv::menu {

// --- devices of the source list ---
// One view of the frame as the list sees it.
struct MenuView {
  int window = 0;       // index of the view in the frame
  CString displayName;  // the device's display name
  bool paired = false;  // the device is one half of a paired card
};
// The device's name as the pairing rule compares it: the display name without its last two
// characters, unless it ends with "#".
CString ShortDeviceName(const CString& displayName);
// The views whose devices the list shows, in view order: the first always; a paired device's
// later view is left out when its name without the last two characters holds the short name
// of a device already taken.
std::vector<MenuView> CollectDevices(const std::vector<MenuView>& views);

// A listed device and its row prefix number.
struct ListedDevice {
  MenuView view;
  int number = 1;
};
// Several devices outside the multi-device view: the active device first (number 1), the
// others after it in collected order (number i + 2 before it, i + 1 after it); otherwise the
// collected order, numbered from 1.
std::vector<ListedDevice> OrderDevices(const std::vector<MenuView>& collected, const CString& activeDevice,
                                       bool multiView);

// --- rows ---
// What a device's row texts depend on beyond its sources.
struct DeviceTraits {
  bool atscQam = false;        // the card receives ATSC cable (QAM)
  bool dvbtAndDmbth = false;   // the card receives both DVB-T and DMB-TH
  bool hasKey = false;         // the device's configuration key exists
  int countryCode = 0;         // the device's "CountryCode"
};
struct SourceRow {
  int window = 0;
  ZANTITV::DEVICE::InSourceEntry source;
  CString text;
};
// The skin text id of a source kind's row; 0 for a kind the list does not show.
int SourceTextId(int kind);
// The kinds the list shows: 1 to 13 but FM radio (4) and ATSC cable (9).
bool IsListedKind(int kind);
// The rows of one device in its source order. text(id) gives the skin text ("" when missing:
// the entry's own name is used). number: the device's prefix, 0 for none.
std::vector<SourceRow> DeviceRows(int window, const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources,
                                  const DeviceTraits& traits, int number,
                                  const std::function<CString(int)>& text);

// --- switching ---
// A chosen row switches the input when its kind or its input index differs from the current
// source: a second input of the same kind (composite 2 beside composite 1) is reachable.
bool SwitchesInput(int currentKind, int currentIndex, const ZANTITV::DEVICE::InSourceEntry& row);

// --- layout (design units) ---
struct MenuLayout {
  CRect video;         // the video rectangle
  int frameTop = 0;    // top of the frame image
  int buttonTop = 0;   // top of the view buttons' row
  CRect panel;         // the group panel's place
  int frameLeft = 0;   // left of the frame image
};
// By aspect class (1 4:3, 2 16:9, 3 16:10, any other 5:4); rtl mirrors it.
MenuLayout LayoutFor(int aspectClass, bool rtl);
// The panel's hidden place, from which it slides in.
CRect PanelStart(const CRect& panel, bool rtl);
// One 30 ms step of the sliding panel: 20 units towards its place; true once it is there.
bool StepPanel(CRect& position, const CRect& panel, bool rtl);
// Left edge of the first of count view buttons of width w whose row ends at 1165 (the multi-
// programme row leaves room for one more: pass count + 1).
int FirstButtonLeft(int count, int width);

}  // namespace zanti::tv::menu
