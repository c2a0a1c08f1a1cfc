// SettingParentalPwPage_test.cpp: the parental password page on the headless screen: set and
// verify modes, what is stored, the session lock, and the wait after wrong entries on the test
// clock.
#include "ui/pages/settings/SettingParentalPwPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/RegistryPaths.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/settings/ParentalPassword.h"
#include "ui/pages/settings/SettingParentalItemsPage.h"

namespace {

using zanti::pages::testing::PageHarness;

// Runs the real password and items pages through a page linker on a headless harness, with typed
// entries and a test clock. SetUp activates page 1 and then 38, so 38 is where going back or a
// refused activation should leave the linker. Enter fills both fields, presses OK and returns the
// active page id, which tells success from refusal. Refusals raise a message box, which a modal
// hook records and closes. The retry delay is shared between tests and therefore cleared on both
// sides of each.
class ParentalPasswordTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    zanti::settings::ParentalRetryDelay().Succeeded();
    harness_ = std::make_unique<PageHarness>(2);
    frame().m_pConfigure.reset(&harness_->Config());  // borrowed, released in TearDown
    CPageLinkerTestPeer::SetPageMaker(harness_->Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == CSettingParentalPwPage::kPageId) return std::make_unique<CSettingParentalPwPage>(spec.nPageId, linker);
      if (spec.nPageId == CSettingParentalControlItemsPage::kPageId) {
        return std::make_unique<CSettingParentalControlItemsPage>(spec.nPageId, linker);
      }
      return harness_->MakePage(spec.nPageId);
    });
    frame().m_pPageLinker = &harness_->Linker();
    ASSERT_TRUE(harness_->Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness_->Linker().ActivatePage(38, 0));
    // A refusal runs a modal loop inside OnBtnClicked, so the hook has to answer it: it counts the
    // box, keeps its text and posts OK. Without that post nothing in the test would close the box.
    zplatform::win::SetModalLoopHook([this](HWND) {
      ++boxes_;
      if (CMessageBox* box = frame().GetMessageBox()) {
        lastBox_.Empty();
        for (const CString& line : box->GetLines()) lastBox_ += line;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      }
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before anything it uses goes away.
    zplatform::win::SetModalLoopHook(nullptr);
    // The active page is left while the frame still has its linker and configuration; only then
    // are the borrowed pointers detached and the harness destroyed.
    harness_->Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    (void)frame().m_pConfigure.release();  // the harness owns the configuration
    harness_.reset();
    zanti::settings::ParentalRetryDelay().Succeeded();
    WinTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame()); }
  CSettingParentalPwPage& Open(int param = 0) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(CSettingParentalPwPage::kPageId, param));
    return *dynamic_cast<CSettingParentalPwPage*>(harness_->Linker().GetActivePage());
  }
  // Types into the fields and presses OK; the page shown afterwards.
  int Enter(CSettingParentalPwPage& page, const wchar_t* entry, const wchar_t* confirm = L"") {
    page.GetCtrl(CSettingParentalPwPage::kEntry)->SetWindowText(entry);
    page.GetCtrl(CSettingParentalPwPage::kConfirm)->SetWindowText(confirm);
    page.OnBtnClicked(CSettingParentalPwPage::kOk);
    return harness_->Linker().GetActivePageId();
  }
  // The stored bytes as text both ways (UTF-16 and bytes), for a search of the typed text.
  std::wstring StoredValue() {
    CRegKey ui;
    std::vector<BYTE> bytes(1024);
    ULONG size = static_cast<ULONG>(bytes.size());
    // A missing or unreadable value comes back as an empty string, so callers must check for that
    // before searching it.
    if (ui.Open(HKEY_CURRENT_USER, zanti::config::keys::kProductUi, KEY_READ) != ERROR_SUCCESS ||
        ui.QueryBinaryValue(L"VChipPW", bytes.data(), &size) != ERROR_SUCCESS) {
      return L"";
    }
    bytes.resize(size);
    std::wstring text(bytes.begin(), bytes.end());
    // The first half of the text widens each byte to one character; this appends the bytes again
    // as little-endian pairs. Bytes 34 00 38 00 become "48" here, while in the first half zero
    // characters separate the digits, so a search there would miss UTF-16 text.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return text;
  }

  std::unique_ptr<PageHarness> harness_;
  int boxes_ = 0;
  CString lastBox_;
};

TEST_F(ParentalPasswordTest, FirstUseSetsAMatchingPairAndOpensTheItems) {
  struct Case { const wchar_t* entry; const wchar_t* confirm; };
  // An empty pair, two entries that differ in the last digit, and an entry without confirmation.
  const Case refused[] = {{L"", L""}, {L"4821", L"4822"}, {L"4821", L""}};
  CSettingParentalPwPage& page = Open();
  EXPECT_TRUE(page.IsSetMode());
  EXPECT_TRUE(page.GetCtrl(CSettingParentalPwPage::kConfirm)->IsWindowVisible());
  for (const Case& c : refused) {
    // Each refusal starts a wait. Without this reset the second pair would be refused for the wait
    // and its mismatch would go untested.
    zanti::settings::ParentalRetryDelay().Succeeded();
    EXPECT_EQ(Enter(page, c.entry, c.confirm), CSettingParentalPwPage::kPageId) << c.entry << "/" << c.confirm;
    EXPECT_FALSE(harness_->Config().HasVChipPW());
  }
  EXPECT_EQ(boxes_, 3);
  zanti::settings::ParentalRetryDelay().Succeeded();
  EXPECT_EQ(Enter(page, L"4821", L"4821"), CSettingParentalPwPage::kItemsPage);
  EXPECT_TRUE(harness_->Config().CheckVChipPW(L"4821"));
  EXPECT_TRUE(frame().IsParentalUnlocked());
  const std::wstring stored = StoredValue();
  // An empty result would make the search below pass without proving anything.
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find(L"4821"), std::wstring::npos) << "the stored value never holds the typed text";
  // Going back from the items page skips the password page.
  harness_->Linker().ActivatePreviousPage();
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 38);
}

TEST_F(ParentalPasswordTest, AStoredPasswordIsAskedForOnceAndParameterOneChangesIt) {
  ASSERT_EQ(harness_->Config().SetVChipPW(L"secret"), ERROR_SUCCESS);
  CSettingParentalPwPage& page = Open();
  EXPECT_FALSE(page.IsSetMode());
  EXPECT_FALSE(page.GetCtrl(CSettingParentalPwPage::kConfirm)->IsWindowVisible());
  // Only the capital letter differs, so the check must be case-sensitive.
  EXPECT_EQ(Enter(page, L"Secret"), CSettingParentalPwPage::kPageId);
  EXPECT_FALSE(frame().IsParentalUnlocked());
  // The wrong entry above started the first wait; the right one is accepted only after it has run
  // out.
  AdvanceTestClockForTesting(zanti::settings::PasswordRetryDelay::kFirstWaitMs);
  EXPECT_EQ(Enter(page, L"secret"), CSettingParentalPwPage::kItemsPage);
  EXPECT_TRUE(frame().IsParentalUnlocked());
  // A password is stored and the lock is already open, so parameter 1 alone accounts for set mode
  // here.
  CSettingParentalPwPage& change = Open(1);
  EXPECT_TRUE(change.IsSetMode());
  EXPECT_EQ(Enter(change, L"new one", L"new one"), CSettingParentalPwPage::kItemsPage);
  EXPECT_FALSE(harness_->Config().CheckVChipPW(L"secret"));
  EXPECT_TRUE(harness_->Config().CheckVChipPW(L"new one"));
}

// After a wrong entry the next check waits, right or wrong, and each wrong one waits longer;
// the wait holds when the page is opened again.
TEST_F(ParentalPasswordTest, WrongEntriesMakeTheNextCheckWaitLonger) {
  ASSERT_EQ(harness_->Config().SetVChipPW(L"secret"), ERROR_SUCCESS);
  CSettingParentalPwPage& page = Open();
  EXPECT_EQ(Enter(page, L"guess"), CSettingParentalPwPage::kPageId);
  // The clock has not moved since the wrong entry, so the right password meets the full first
  // wait: (1000 + 999) / 1000 gives the 1 in the box text.
  EXPECT_EQ(Enter(page, L"secret"), CSettingParentalPwPage::kPageId) << "refused while the wait runs";
  EXPECT_NE(lastBox_.Find(L"Wait 1 s"), -1) << lastBox_.GetString();
  AdvanceTestClockForTesting(1000);
  // The first wait is over, so this entry is really checked, and being wrong it starts the second,
  // longer wait.
  EXPECT_EQ(Enter(page, L"guess 2"), CSettingParentalPwPage::kPageId);
  AdvanceTestClockForTesting(1000);
  harness_->Linker().ActivatePreviousPage();
  CSettingParentalPwPage& again = Open();
  // The clock stands 1000 ms after the second wrong entry, when a wait as long as the first would
  // already be over. The refusal on a reopened page shows both that the wait grew and that it does
  // not belong to the page.
  EXPECT_EQ(Enter(again, L"secret"), CSettingParentalPwPage::kPageId) << "two seconds after the second wrong entry";
  AdvanceTestClockForTesting(1000);
  // At 2000 ms after the second wrong entry the check goes through, so the second wait is longer
  // than 1000 ms and at most 2000 ms. The early attempt in between did not extend it.
  EXPECT_EQ(Enter(again, L"secret"), CSettingParentalPwPage::kItemsPage);
}

// The items page asked for without the session's check (as another process's page request
// would) is refused and the page before stays; after the check it opens.
TEST_F(ParentalPasswordTest, TheItemsPageNeedsTheSessionsCheck) {
  ASSERT_EQ(harness_->Config().SetVChipPW(L"secret"), ERROR_SUCCESS);
  // A stored password alone does not open the lock, so the page refuses to activate and the linker
  // stays on 38.
  EXPECT_FALSE(harness_->Linker().ActivatePage(CSettingParentalControlItemsPage::kPageId, 0));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 38);
  EXPECT_EQ(Enter(Open(), L"secret"), CSettingParentalControlItemsPage::kPageId);
  auto* items = harness_->Linker().GetActivePage();
  EXPECT_FALSE(items->GetCtrl(CSettingParentalControlItemsPage::kDownloaded)->IsWindowEnabled()) << "no downloaded table";
  // The button passes parameter 1, so the password page must come up in set mode although a
  // password is stored.
  EXPECT_TRUE(items->OnBtnClicked(CSettingParentalControlItemsPage::kChangePassword));
  auto* change = dynamic_cast<CSettingParentalPwPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->IsSetMode());
}

}  // namespace
