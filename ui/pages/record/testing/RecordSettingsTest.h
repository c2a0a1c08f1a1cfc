// RecordSettingsTest.h: the fixture of the recording settings pages' tests: the frame over a
// simulated air, the record family's pages in the linker (test pages for every other id), the
// message boxes answered through the modal-loop hook and counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/config/MorlConfigure.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/record/RecordPages.h"

namespace zanti::record::testing {

// An air of one analog card whose entry records with the encoder profile named; caps as JSON
// strings.
inline std::string AnalogAir(const char* encoder, const char* caps = R"("analog")") {
  return std::string(R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)") +
         R"({"names": ["Cap A", "Dual #1#0", "Cap TV"], "caps": [)" + caps + R"(], "encoder": ")" + encoder +
         R"("}]}]})";
}

template <class Page>
class RecordSettingsTest : public zanti::pages::testing::PageEngineTest {
 protected:
  RecordSettingsTest() = default;
  explicit RecordSettingsTest(const std::string& air) : PageEngineTest(air) {}

  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    harness.AddView(2);  // device 0 current, previewing
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeRecordPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    Answer(IDOK);
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  // Opens the page anew (its settings loaded); false when it did not activate.
  bool Open(int pageId = Page::kPageId) {
    harness.Linker().ActivatePage(1, 0);
    if (!harness.Linker().ActivatePage(pageId, 0)) return false;
    page_ = dynamic_cast<Page*>(harness.Linker().GetActivePage());
    harness.Journal().Take();
    return page_ != nullptr;
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  CString DeviceName() { return harness.Frame().GetCurrentDeviceName(); }
  // Every box is answered with command and counted.
  void Answer(UINT command) {
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      if (CMessageBox* box = harness.Frame().GetMessageBox()) {
        ++boxes_;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  // The start-up's default profiles of names (every default name when empty).
  void SeedProfiles(std::initializer_list<const wchar_t*> names = {}) {
    for (const wchar_t* name : zanti::config::kDefaultRecordFormatNames) {
      bool wanted = names.size() == 0;
      for (const wchar_t* n : names) wanted = wanted || CString(n) == name;
      zanti::config::RecordFormatProfile profile;
      if (wanted && zanti::config::MakeDefaultRecordFormatProfile(name, &profile)) harness.Config().SetRecordFormat(name, profile);
    }
  }
  // Home while another box is open: the frame shows no question and answers 0.
  void HomeWithoutQuestion() {
    CMessageBox other(&harness.Res());
    frame().m_pMessageBox = &other;
    page_->ConfirmSaveSettings();
    frame().m_pMessageBox = nullptr;
  }
  void Choose(UINT comboId, int item) {
    page_->template Ctrl<CBitmapComboBox>(comboId)->SetCurSel(item);
    page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), 0, nullptr);
  }
  void Check(UINT id, bool on = true) {
    page_->template Ctrl<CCheckBox>(id)->SetCheck(on ? 1 : 0);
    page_->OnBtnClicked(id);
  }
  void Type(UINT id, const wchar_t* text) {
    page_->GetCtrl(id)->SetWindowText(text);
    page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0, nullptr);
  }
  CString Text(UINT id) {
    CString text;
    page_->GetCtrl(id)->GetWindowText(text);
    return text;
  }
  // The page drawn and, with ZANTI_SCREENSHOT_DIR set, saved under name.
  void Shoot(const wchar_t* name) {
    harness.Frame().Invalidate();
    harness.Frame().UpdateWindow();
    harness.Pump();
    for (const PageCtrlEntry& entry : page_->GetCtrlTable()) entry.pWnd->UpdateWindow();
    harness.Pump();
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
  }

  Page* page_ = nullptr;
  int boxes_ = 0;
};

}  // namespace zanti::record::testing
