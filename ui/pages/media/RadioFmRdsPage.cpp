// RadioFmRdsPage.cpp: the FM RDS page.
#include "ui/pages/media/RadioFmRdsPage.h"

#include "app/config/CommandIds.h"
#include "engine/core/AppMessages.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/media/RadioRules.h"

using namespace zanti::pages;
namespace ids = zanti::ids;

namespace {

constexpr int kLogo = 2011, kTitle = 102, kYesText = 160, kNoText = 161;
constexpr UINT kOpener = 3781;
constexpr UINT kChannelUpCommand = 32811, kChannelDownCommand = 32812;
// The order fixes which label each value goes to: kValue(n) gives 3787 + 2n, so kName is control
// 3787 and kText, the eighth, is 3787 + 14 = 3801.
enum Value { kName = 0, kType, kTypeName, kCountry, kCoverage, kTrafficProgramme, kTrafficAnnouncement, kText };

}  // namespace

CRadioFmRdsPage::CRadioFmRdsPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CRadioFmRdsPage::~CRadioFmRdsPage() = default;

BOOL CRadioFmRdsPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  ShowVideoFrame(FALSE);
  ShowCtrl(kOpener, SW_HIDE);  // the radio page's button that opened this one
  m_strYes = SkinText(GetResHolder(), kYesText);
  m_strNo = SkinText(GetResHolder(), kNoText);
  // A skin without these texts would leave the two traffic labels blank, so English words stand
  // in.
  if (m_strYes.IsEmpty()) m_strYes = L"Yes";
  if (m_strNo.IsEmpty()) m_strNo = L"No";
  m_Rds.Start(*this);
  return TRUE;
}

void CRadioFmRdsPage::Deactivated() {
  m_Rds.Stop(*this);
  HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Writes only on a difference, because RefreshRdsLabels calls this on every timer message and
// rewriting an unchanged text would repaint the label each time. A label the page lacks, or one
// without a window, is skipped.
void CRadioFmRdsPage::SetValue(int n, const CString& text) {
  CWnd* label = GetCtrl(kValue(n));
  if (label == nullptr || label->GetSafeHwnd() == nullptr) return;
  CString shown;
  label->GetWindowText(shown);
  if (shown == text) return;
  // Texts come off the air: set as they are, never formatted.
  label->SetWindowText(text);
  label->Invalidate(FALSE);
}

// Driven by WM_TIMER in PreWindowProc. A value whose getter reports failure leaves its label as it
// was, so the last text received stays on screen. The programme type is the exception: its label
// is set on every pass.
void CRadioFmRdsPage::RefreshRdsLabels() {
  const CRDSParser* parser = m_Rds.Parser();
  if (parser == nullptr) return;
  CString text;
  int flag = 0, country = 0;
  if (parser->GetPsName(&text)) SetValue(kName, RdsDisplayText(text));
  parser->GetPtyName(&text, 0);
  SetValue(kType, text);
  if (parser->GetPtyn(&text)) SetValue(kTypeName, RdsDisplayText(text));
  if (parser->GetCountryName(&country, &text)) SetValue(kCountry, text);
  if (FormatCoverageArea(*parser, &text)) SetValue(kCoverage, text);
  if (parser->GetTrafficProgram(&flag)) SetValue(kTrafficProgramme, flag ? m_strYes : m_strNo);
  if (parser->GetTrafficAnnouncement(&flag)) SetValue(kTrafficAnnouncement, flag ? m_strYes : m_strNo);
  if (parser->GetRadioText(&text)) SetValue(kText, RdsDisplayText(text));
}

// Empties the name and radio text at once; the other labels keep their texts until the next
// refresh that has a value for them.
void CRadioFmRdsPage::ResetDecoder() {
  if (m_Rds.Parser() == nullptr) return;
  m_Rds.Reset();
  SetValue(kName, CString());
  SetValue(kText, CString());
}

BOOL CRadioFmRdsPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A message the decoder takes ends here and does not reach the base class. WM_TIMER refreshes
  // the labels and still goes on to the base.
  if (m_Rds.Feed(message, wParam, lParam)) return FALSE;
  if (message == WM_TIMER) RefreshRdsLabels();
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CRadioFmRdsPage::OnBtnClicked(UINT id) {
  if (id == kBack) {
    GetLinker()->ActivatePreviousPage();
    return TRUE;
  }
  // The decoder is reset before the base class handles the channel button, so the old station's
  // name and text are gone by then.
  if (id == static_cast<UINT>(ids::kBtnChannelDown) || id == static_cast<UINT>(ids::kBtnChannelUp)) ResetDecoder();
  return CMorlPage::OnBtnClicked(id);
}

BOOL CRadioFmRdsPage::OnCommand(UINT id) {
  // The same two channel steps can also arrive as commands, hence the second place that resets.
  if (id == kChannelUpCommand || id == kChannelDownCommand) ResetDecoder();
  return CMorlPage::OnCommand(id);
}
