// WizardSourcePage.cpp: the wizard's source introductions and device summary.
#include "ui/pages/satellite/WizardSourcePage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/IconCtrl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
constexpr int kDoneImage = 2519, kDoneImageOld = 2221, kCurrentImage = 2232;
constexpr int kDevicePage = 95;
constexpr int kSummaryText = 482;
constexpr DWORD kArabic = 1025;
constexpr int kIconGap = 5, kRtlIconRight = 800;
constexpr DWORD kPairedBitA = 1u << 31, kPairBitB = 1u << 29;

struct KindLook {
  int logo, title, subtitle;
};
// The default look doubles as the mark of the summary page: Activated and OnBtnClicked both test
// for title 106. A source kind without its own case, as kind 0 has none, therefore gets the
// summary's text, buttons and finishing behaviour, so a new source needs a case here with another
// title.
KindLook LookOf(int kind) {
  switch (kind) {
    case kKindAnalog: return {2010, 101, 101};
    case kKindFm: return {2011, 102, 118};
    case kKindDvbt: case kKindDvbs: case kKindDvbc: case kKindAtsc: case kKindDmbth: return {2010, 309, 309};
    default: return {2015, 106, 106};
  }
}
}  // namespace

CSettingWizardSourcePage::CSettingWizardSourcePage(CPageLinker* linker, int sourceKind, bool completed)
    : CMorlPage(kPageId, linker), m_nSourceKind(sourceKind), m_bCompleted(completed) {}

CSettingWizardSourcePage::~CSettingWizardSourcePage() = default;

// The bitmaps must be loaded before ShowLines runs, because AddIcon only borrows them and gives up
// without an icon when the one it needs is null. The card is read once and serves both the summary
// text and the lines.
BOOL CSettingWizardSourcePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const KindLook look = LookOf(m_nSourceKind);
  zanti::pages::ShowBackdrop(*this, look.logo, look.title, look.subtitle);
  m_pDone = LoadAlphaBitmapById(nullptr, kDoneImage);
  if (!m_pDone) m_pDone = LoadAlphaBitmapById(nullptr, kDoneImageOld);
  m_pCurrent = LoadAlphaBitmapById(nullptr, kCurrentImage);
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  if (auto* text = dynamic_cast<CCommonControl*>(GetCtrl(kText))) {
    text->m_nTextFormat = DT_WORDBREAK | (rtl ? DT_RIGHT : DT_LEFT);
    text->Invalidate();
  }
  CardInfo card;
  const PageHost* host = Host();
  if (host != nullptr) host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  if (LookOf(m_nSourceKind).title == 106) {
    CString format, line;
    // The resource string is a format taking the device name as its one string argument, so every
    // translation has to keep that single placeholder.
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kSummaryText, &format);
    line.Format(format.GetString(), WizardDeviceName(card).GetString());
    if (CWnd* text = GetCtrl(kText)) text->SetWindowText(line);
    // The summary closes the device's steps, so Leave is the way on; OnBtnClicked still treats
    // Next as finishing here, should that id arrive.
    EnableCtrl(ids::kWizardSkip, FALSE);
    EnableCtrl(ids::kWizardNext, FALSE);
    ShowCtrl(ids::kWizardSlot, SW_HIDE);
    if (CWnd* finish = GetCtrl(ids::kWizardLeave)) finish->SetFocus();
  } else {
    ShowCtrl(ids::kWizardLeave, SW_HIDE);
  }
  // On the summary Next has just been disabled, and the enabled test keeps the focus on Leave.
  if (CWnd* next = GetCtrl(ids::kWizardNext); next != nullptr && next->IsWindowEnabled()) next->SetFocus();
  ShowLines(card);
  return TRUE;
}

// Lines and labels are matched purely by order. Three lines fill 3815, 3816 and 3817, and the
// closing loop hides the other five labels.
void CSettingWizardSourcePage::ShowLines(const CardInfo& card) {
  CPageLinker* linker = m_pLinker;
  // The lambda captures this local copy rather than the page; with no linker, every list counts as
  // not done.
  m_Lines = WizardSourceLines(card, m_nSourceKind, m_bCompleted,
                              [linker](int listId) { return linker != nullptr && linker->IsWizardListDone(listId); });
  CResHolder* res = GetResHolder();
  size_t label = 0;
  UINT iconId = kFirstIconId;
  for (const SourceLine& line : m_Lines) {
    // There are eight labels, so a ninth line would stay in m_Lines but not be shown.
    if (label >= std::size(kLineLabels)) break;
    const UINT id = kLineLabels[label++];
    CString text;
    if (res != nullptr) res->LoadStrById(line.textId, &text);
    if (line.suffix != nullptr) text += line.suffix;
    if (CWnd* wnd = GetCtrl(id)) {
      wnd->SetWindowText(text);
      wnd->ShowWindow(SW_SHOW);
      wnd->EnableWindow(line.enabled ? TRUE : FALSE);
    }
    // The window id advances only for lines that ask for an icon: if the first and third do, they
    // get 3820 and 3821.
    if (line.icon != SourceIcon::kNone) AddIcon(id, line.icon, iconId++);
  }
  for (; label < std::size(kLineLabels); ++label) ShowCtrl(kLineLabels[label], SW_HIDE);
}

// Places the icon in the skin's unscaled design coordinates and keeps that rectangle in m_Icons,
// so Draw and OnSize can work from it later.
void CSettingWizardSourcePage::AddIcon(UINT label, SourceIcon kind, UINT id) {
  CBitmap* source = kind == SourceIcon::kDone ? m_pDone.get() : m_pCurrent.get();
  CUiCtrlList* list = GetCtrlList();
  const int index = list != nullptr ? list->FindCtrlIndex(static_cast<int>(label)) : -1;
  CWnd* frame = GetFrameWnd();
  if (source == nullptr || index < 0 || frame == nullptr) return;
  const UiCtrlDesc* desc = list->GetAt(index);
  BITMAP bm{};
  source->GetBitmap(&bm);
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // The icon ends a small gap left of its label: for x 100 and a bitmap 20 wide it spans 75 to 95.
  // In Arabic the right edge is fixed instead. Vertically it is centred on the label: y 200,
  // height 40 and a bitmap 30 high give top 205.
  const int right = rtl ? kRtlIconRight : desc->x - kIconGap;
  const int top = desc->y + (desc->height - bm.bmHeight) / 2;
  Icon icon{std::make_unique<CIconCtrl>(), CRect(right - bm.bmWidth, top, right, top + bm.bmHeight), kind};
  // The page owns the bitmaps and outlives its icon windows.
  icon.wnd->m_bOwnImages = FALSE;
  icon.wnd->SetControlSize(bm.bmWidth, bm.bmHeight);
  icon.wnd->SetImage(0, source);
  CRect window;
  ScaleRect(icon.design, window);
  // On failure the local Icon frees its control and nothing is added, so each entry in m_Icons had
  // its window created.
  if (!icon.wnd->Create(WS_CHILD | WS_VISIBLE, window, frame, id)) return;
  icon.wnd->SetWindowText(L"ICON");
  if (kind == SourceIcon::kCurrent) icon.wnd->StartAnimation();
  m_Icons.push_back(std::move(icon));
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the icon's window moved into m_Icons

// The icon windows go first and the bitmaps after them, since the icons hold plain pointers to the
// images. m_Lines is kept, so GetLines still answers after the page is left.
void CSettingWizardSourcePage::Deactivated() {
  for (Icon& icon : m_Icons)
    if (icon.wnd->GetSafeHwnd() != nullptr) icon.wnd->DestroyWindow();
  m_Icons.clear();
  m_pDone.reset();
  m_pCurrent.reset();
  m_pNotDone.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingWizardSourcePage::Draw(CDC* dc, const CRect& rect) {
  // The base page paints first, so that each icon takes its background from the finished page and
  // not from what was there before.
  CMorlPage::Draw(dc, rect);
  for (Icon& icon : m_Icons) {
    CRect meet;
    if (!meet.IntersectRect(&icon.design, &rect) || icon.wnd->GetSafeHwnd() == nullptr) continue;
    const POINT at{icon.design.left, icon.design.top};
    icon.wnd->CaptureBackground(dc, &at);
    icon.wnd->Invalidate();
  }
}

void CSettingWizardSourcePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  for (Icon& icon : m_Icons) {
    if (icon.wnd->GetSafeHwnd() == nullptr) continue;
    CRect window;
    // Scaling starts from the design rectangle each time, so rounding does not build up over
    // repeated resizes.
    ScaleRect(icon.design, window);
    icon.wnd->MoveWindow(&window, TRUE);
  }
}

void CSettingWizardSourcePage::FinishDevice(const CardInfo& card) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config != nullptr && host != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) config->SetIsFirstRun(key, 0);
    // Both halves of a pair: the other half is the next device index.
    CMorlControl* control = GetControl();
    const int nextDevice = host->views.GetCurrentDeviceId() + 1;
    const bool paired = (card.GetCapabilityWordA() & kPairedBitA) != 0 || (card.GetCapabilityWordB() & kPairBitB) != 0;
    // The last device has no successor: with two devices, id 0 reaches 1, while id 1 would give 2
    // and is stopped here.
    if (paired && control != nullptr && nextDevice < control->GetDeviceCount()) {
      if (auto key = config->OpenDeviceKey(control->GetDeviceDisplayName(nextDevice))) config->SetIsFirstRun(key, 0);
    }
  }
  // The marks above are already cleared by now, so a page without a linker still finishes its
  // device.
  if (m_pLinker == nullptr) return;
  // Searching forward from the next list for the next device's page.
  if (m_pLinker->IsLastWizardList() || m_pLinker->IsLastWizardPage() || !m_pLinker->SkipToWizardList(kDevicePage, nullptr))
    m_pLinker->LeaveWizard();
}

BOOL CSettingWizardSourcePage::OnBtnClicked(UINT id) {
  // Next finishes the device only on the summary; on an introduction it goes to the base page.
  // Leave finishes the device on either.
  const bool summary = LookOf(m_nSourceKind).title == 106;
  if ((summary && id == static_cast<UINT>(ids::kWizardNext)) || id == static_cast<UINT>(ids::kWizardLeave)) {
    CardInfo card;
    if (const PageHost* host = Host()) host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
    FinishDevice(card);
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}
