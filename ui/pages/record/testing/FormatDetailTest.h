// FormatDetailTest.h: the fixture of the format detail pages' tests: the recording settings
// fixture with the default profiles seeded, the device's standard set, the page opened for a
// format as the format choice opens it, and the stored profiles and combo rows read back.
#pragma once

#include <string>
#include <vector>

#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace zanti::record::testing {

template <class Page>
class FormatDetailTest : public RecordSettingsTest<Page> {
 protected:
  using RecordSettingsTest<Page>::RecordSettingsTest;

  // The start-up's default profile of from (of name itself when null), stored under name.
  void SeedFormat(const wchar_t* name, const wchar_t* from = nullptr) {
    zanti::config::RecordFormatProfile profile;
    ASSERT_TRUE(zanti::config::MakeDefaultRecordFormatProfile(from != nullptr ? from : name, &profile))
        << CStringA(name).GetString();
    this->harness.Config().SetRecordFormat(name, profile);
  }
  // The current device NTSC (1) or PAL (0); its key for what a test stores beside.
  zanti::config::DeviceKey SetNtsc(DWORD ntsc) {
    zanti::config::DeviceKey key = this->harness.Config().CreateDeviceKey(this->DeviceName());
    this->harness.Config().SetIsNTSC(key, ntsc);
    return key;
  }
  // Opens the page of pageId anew and hands it the format as the format choice does.
  void OpenFormat(int code, const wchar_t* name, int pageId = Page::kPageId) {
    ASSERT_TRUE(this->Open(pageId));
    this->page_->OpenFormat({code, name, 1, FALSE});
  }
  zanti::config::RecordFormatProfile Stored(const wchar_t* name) {
    zanti::config::RecordFormatProfile profile;
    this->harness.Config().GetRecordFormat(name, profile);
    return profile;
  }
  std::vector<CString> Items(UINT combo) {
    auto* c = this->page_->template Ctrl<CBitmapComboBox>(combo);
    std::vector<CString> out;
    for (int i = 0; i < c->GetCount(); ++i) {
      CString t;
      c->GetLBText(i, t);
      out.push_back(t);
    }
    return out;
  }
  // The row of text in combo; -1 when it is not listed.
  int Row(UINT combo, const wchar_t* text) {
    const std::vector<CString> items = Items(combo);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text) return static_cast<int>(i);
    return -1;
  }
  // The rows of combo, joined by commas.
  std::string Rows(UINT combo) {
    const std::vector<CString> items = Items(combo);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + std::string(CStringA(items[i]).GetString());
    return out;
  }
  // The selected row's text; empty without a selection.
  CString Shown(UINT combo) {
    auto* c = this->page_->template Ctrl<CBitmapComboBox>(combo);
    CString t;
    if (c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), t);
    return t;
  }
};

}  // namespace zanti::record::testing
