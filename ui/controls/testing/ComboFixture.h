// ComboFixture.h: a skinned combo box with solid test images on a screen-size parent, shared by
// the combo box's and its drop-down list's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/ControlHarness.h"

namespace zanti::controls::testing {

constexpr UINT kComboId = 3330;
constexpr COLORREF kComboButtons[4] = {RGB(0, 0, 160), RGB(160, 0, 0), RGB(0, 160, 0), RGB(90, 90, 90)};

struct ComboFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 1280, 720}};
  CBitmapComboBox combo;
  std::unique_ptr<CFont> font = MakeFont(20);
  // A 400x60 combo box; rows 30 high, so the drop-down's pitch is 35.
  void Make(RECT r = {100, 100, 500, 160}, DWORD style = 0, bool listImages = true) {
    combo.SetControlSize(400, 60);
    for (int i = 0; i < 4; ++i) combo.SetImage(i, SolidBitmap(50, 60, kComboButtons[i]));
    if (listImages) {
      for (int i = 4; i < 8; ++i) combo.SetImage(i, SolidBitmap(20, 20, RGB(60, 60, 60 + 20 * i)));
      for (int i = 8; i < 14; ++i) combo.SetImage(i, SolidBitmap(10, 30, (i % 2) ? RGB(250, 200, 0) : RGB(230, 230, 230)));
    }
    combo.SetImage(14, SolidBitmap(10, 60, RGB(200, 200, 200)));
    combo.SetImage(15, SolidBitmap(10, 60, RGB(220, 220, 220)));
    combo.SetImage(16, SolidBitmap(10, 60, RGB(200, 200, 200)));
    combo.SetControlFont(font.get());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r, &parent, kComboId));
    zplatform::win::testing::Pump();
  }
  void Items(std::initializer_list<const wchar_t*> items) {
    for (const wchar_t* t : items) combo.AddString(t);
  }
  // The toolkit's notices to the parent, in the order they arrived.
  std::vector<MessageJournalEntry> Journal() {
    std::vector<MessageJournalEntry> kept;
    for (const auto& e : StopMessageJournalForTesting())
      if (e.message == WM_COMMAND || e.message == WM_COMBO_CHOSEN) kept.push_back(e);
    return kept;
  }
  CRect DropRect() {
    CRect r;
    combo.GetDropDown()->GetWindowRect(&r);
    return r;
  }
};

}  // namespace zanti::controls::testing
