// TvEpgEntryInfoPage.cpp: the guide entry page.
#include "ui/pages/tv/TvEpgEntryInfoPage.h"
#include "ui/pages/tv/PageMirror.h"

#include "app/config/CommandIds.h"
#include "app/skin/UiCtrlList.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/win/WinUser.h"
#include "ui/controls/FileListLabel.h"
#include "ui/pages/framework/GuideTimerRequest.h"
#include "ui/pages/framework/OsdFormats.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/tv/GuideRules.h"
#include "ui/pages/tv/TvEpgSearchResultPage.h"

namespace {

// Shows one guide event as rows of labels and values, with the description in a skin control below
// them, and passes the event on to the timer editor. Activated has to come before SetEpgEntry,
// because it finds the description label that SetEpgEntry fills. SetEpgEntry copies the event into
// the members, and Draw and OpenTimer read only those copies. InitLayout sets the frame and text
// rectangles that activation and drawing both build on.
constexpr DWORD kArabic = 1025;
constexpr int kFrameImage = 2307, kLogo = 2010, kTitle = 113;
constexpr int kRowHeight = 38, kValueIndent = 100;
constexpr int kLabelIds[6] = {275, 276, 278, 277, 279, 280};
constexpr int kGenreBase = 263, kKindText = 261, kRatingFormat = 333, kNoRating = 568, kNoClassification = 702;
constexpr int kCountryWithClassification = 61;
constexpr COLORREF kInk = RGB(200, 200, 200);

// Frame and text tops and bottoms by aspect class.
struct Rows {
  int frameTop, frameBottom, textTop, textBottom;
};
constexpr Rows kRowsByAspect[4] = {{300, 970, 311, 926}, {281, 951, 292, 907}, {200, 715, 211, 671}, {234, 789, 245, 745}};

// The page entries below the current one on the stack, depth 0 the one directly below.
CMorlPage* PageBelow(const CMorlPage& page, int depth) {
  // With the current page at index 5, depth 0 gives the page at 4 and depth 1 the page at 3. An
  // index below zero gives null.
  CPageLinker* linker = page.GetLinker();
  if (linker == nullptr) return nullptr;
  const int at = linker->GetCurrentIndex() - 1 - depth;
  return at >= 0 ? linker->GetPageAt(at) : nullptr;
}

}  // namespace

CTvEpgEntryInfoPage::CTvEpgEntryInfoPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CTvEpgEntryInfoPage::~CTvEpgEntryInfoPage() = default;

void CTvEpgEntryInfoPage::InitLayout() {
  CMorlPage::InitLayout();
  const Rows& rows = kRowsByAspect[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // Both reading directions have the same sizes: the frame is 816 wide and the text 792, set in by
  // 12 on each side. Only the position changes.
  m_rcFrame.SetRect(rtl ? 32 : 432, rows.frameTop, rtl ? 848 : 1248, rows.frameBottom);
  m_rcText.SetRect(rtl ? 44 : 444, rows.textTop, rtl ? 836 : 1236, rows.textBottom);
}

CString CTvEpgEntryInfoPage::Text(int id) const { return zanti::pages::SkinText(GetResHolder(), id); }

BOOL CTvEpgEntryInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // Right to left the skin's buttons stand mirrored, like the page's own parts.
  zanti::pages::tv::MirrorSkinControls(*this);
  CDC* dc = GetFrameDC();
  // The frame device context is needed only to load the picture and is given back at once.
  m_pFrameBitmap = LoadBitmapById(dc, kFrameImage);
  ReleaseFrameDC(dc);
  m_Font.DeleteObject();
  m_Font.CreatePointFont(200, L"MS Shell Dlg");
  m_pDescriptionLabel = dynamic_cast<CFileListLabel*>(GetCtrl(kDescription));
  if (CUiCtrlList* list = GetCtrlList()) {
    // The description fills the frame under the sixth row's label, whatever the skin placed.
    if (UiCtrlDesc* desc = list->GetAt(list->FindCtrlIndex(kDescription))) {
      desc->x = m_rcText.left;
      // Draw puts six labels and five values on rows of 38, so eleven rows are taken. With the
      // first aspect class the description starts at 311 + 418 = 729 and is 926 - 729 = 197 high.
      desc->y = m_rcText.top + 11 * kRowHeight;
      desc->width = m_rcText.Width();
      desc->height = m_rcText.bottom - desc->y;
      if (m_pDescriptionLabel != nullptr) {
        CRect window;
        // The descriptor is in design units while MoveWindow needs window units, and the control
        // already exists, so it has to be moved as well.
        ScaleRect(CRect(desc->x, desc->y, desc->x + desc->width, desc->y + desc->height), window);
        m_pDescriptionLabel->MoveWindow(&window, TRUE);
      }
    }
    // A button higher than 55 design units has room for more than one line. DT_SINGLELINE has to
    // go, since it keeps DT_WORDBREAK from breaking the text.
    if (UiCtrlDesc* desc = list->GetAt(list->FindCtrlIndex(kRemind)); desc != nullptr && desc->height > 55) {
      if (auto* button = dynamic_cast<CCommonControl*>(GetCtrl(kRemind))) {
        button->m_nTextFormat = (button->m_nTextFormat & ~static_cast<UINT>(DT_SINGLELINE)) | DT_WORDBREAK;
      }
    }
  }
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kTitle);
  return TRUE;
}

void CTvEpgEntryInfoPage::Deactivated() {
  m_pFrameBitmap.reset();
  m_Font.DeleteObject();
  // The page does not own the label. With the pointer cleared before the base closes its controls,
  // a later SetEpgEntry skips the label.
  m_pDescriptionLabel = nullptr;
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CTvEpgEntryInfoPage::SetEpgEntry(const CEpgEntry* entry) {
  // Null leaves the event shown before in place.
  if (entry == nullptr) return;
  const ZANTITV::PROGRAM::BaseProgramInfo* program = entry->GetProgramInfo();
  // Without a programme the channel row stays empty and the timer request would carry uid 0.
  m_strChannelName = program != nullptr ? program->GetDisplayName() : CString();
  m_nProgramUid = program != nullptr ? program->GetUid() : 0;
  m_strEventName = entry->m_strTitle;
  m_nEventKind = entry->m_nEventId;
  m_nGenre = entry->m_nValue;
  // Both rating fields are set for every event, so a kept page shows nothing of the last one.
  m_nRating = 0;
  m_strRatingText.Empty();
  // An event with an advisory entry gets its rating as text from the host and keeps the number at
  // 0; other events get only the number. RatingValue relies on no more than one of the two being
  // set.
  if (const CEpgAtscCAEntry* advisory = entry->GetFirstCAEntry()) {
    const PageHost* host = Host();
    if (host != nullptr) m_strRatingText = host->access.GetRatingText(advisory->m_nRegion, advisory->m_Pairs);
  } else {
    m_nRating = entry->m_nRating;
  }
  m_strDescription = entry->m_strDescription;
  m_timeStart = entry->m_tStart;
  m_timeEnd = entry->m_tEnd;
  if (m_pDescriptionLabel != nullptr) {
    // A page that is used again still has the last description in its label, so the old item goes
    // before the new one is added.
    m_pDescriptionLabel->RemoveAllItems();
    m_pDescriptionLabel->SetListStyle(CFileListLabel::kWrapped | CFileListLabel::kScroll);
    m_pDescriptionLabel->m_nWrapMode = 1;
    m_pDescriptionLabel->m_crText = kInk;
    m_pDescriptionLabel->AddItem(m_strDescription, nullptr);
    m_pDescriptionLabel->Invalidate(FALSE);
  }
  // The rows are painted by Draw and not by controls, so the frame has to be repainted to show the
  // new event.
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
}

// Looks at the number first, then at the advisory text, and falls back to a "none" text chosen by
// country. In the classification country, rating 12 becomes text 710, while a rating without a
// text, such as 16, leaves the row empty.
CString CTvEpgEntryInfoPage::RatingValue() const {
  const bool classified = GetCountryCode() == kCountryWithClassification;
  if (m_nRating != 0) {
    if (classified) {
      const int id = zanti::tv::ClassificationTextId(m_nRating);
      return id != 0 ? Text(id) : CString();
    }
    return zanti::pages::FormatSkinNumber(Text(kRatingFormat), m_nRating);
  }
  if (!m_strRatingText.IsEmpty()) return m_strRatingText;
  return Text(classified ? kNoClassification : kNoRating);
}

// Genre texts follow one another from 263, so genre 1 uses text 264; genre 0 gives an empty value.
std::array<CString, 5> CTvEpgEntryInfoPage::RowValues() const {
  // The kind row shows one text for every event: its value is the event id, not a kind.
  return {m_strChannelName, m_strEventName, m_nGenre != 0 ? Text(kGenreBase + m_nGenre) : CString(), Text(kKindText),
          RatingValue()};
}

void CTvEpgEntryInfoPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  CRect common;
  // The rows stand on the frame picture, so without the picture, or when the repainted area misses
  // the frame, they are left out as well.
  if (!m_pFrameBitmap || m_pFrameBitmap->GetSafeHandle() == nullptr || !common.IntersectRect(&m_rcFrame, &rect)) return;
  BITMAP bm{};
  m_pFrameBitmap->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* oldBitmap = src.SelectObject(m_pFrameBitmap.get());
  // The picture is stretched to the frame, and its magenta pixels let the background through.
  dc->TransparentBlt(m_rcFrame.left, m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height(), &src, 0, 0, bm.bmWidth,
                     bm.bmHeight, RGB(255, 0, 255));
  src.SelectObject(oldBitmap);

  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  const UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | (rtl ? DT_RIGHT : 0);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, kInk);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = dc->SelectObject(&m_Font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldInk = dc->SetTextColor(kInk);
  const std::array<CString, 5> values = RowValues();
  CRect row(m_rcText.left, m_rcText.top, m_rcText.right, m_rcText.top + kRowHeight);
  // Right to left the text is set against the right edge, so the indent has to move the rectangle
  // to the left.
  const int indent = rtl ? -kValueIndent : kValueIndent;
  for (int i = 0; i < 6; ++i) {
    dc->DrawText(Text(kLabelIds[i]), &row, format);
    // The sixth label has no drawn value, as the description control stands below it. Going on
    // would also read past the five values.
    if (i == 5) break;
    row.OffsetRect(indent, kRowHeight);
    dc->DrawText(values[static_cast<size_t>(i)], &row, format);
    // Takes back only the indent: the rectangle stays on the value's row, whose bottom edge
    // carries the dividing line. Label and value together move down 76 per round.
    row.OffsetRect(-indent, 0);
    dc->MoveTo(m_rcText.left, row.bottom);
    dc->LineTo(m_rcText.right, row.bottom);
    row.OffsetRect(0, kRowHeight);
  }
  dc->SetTextColor(oldInk);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  // The local pen is deleted when the function ends, so it must be out of the device context by
  // then.
  dc->SelectObject(oldPen);
}

void CTvEpgEntryInfoPage::ClearResultPageBelow(int depth) {
  // The cast checks the page's type, so any other page at that depth, or none, is left alone.
  if (auto* results = dynamic_cast<CTvEpgSearchResultPage*>(PageBelow(*this, depth))) results->ClearResults();
}

bool CTvEpgEntryInfoPage::OpenTimer(bool remind) {
  CPageLinker* linker = GetLinker();
  // Deactivated does not clear the event's members, so they can still be read for the request
  // after the timer page has taken over.
  if (linker == nullptr || !linker->ActivatePage(kTimerPage, 0)) return false;
  auto* editor = dynamic_cast<IGuideTimerTarget*>(linker->GetActivePage());
  if (editor == nullptr) return false;
  GuideTimerRequest request;
  request.start = m_timeStart;
  // Whole minutes, rounded down: 5430 seconds give 90.
  request.minutes = static_cast<int>((m_timeEnd - m_timeStart) / 60);
  request.programUid = m_nProgramUid;
  request.name = m_strEventName;
  request.remind = remind;
  editor->ScheduleFromGuide(request);
  return true;
}

BOOL CTvEpgEntryInfoPage::OnBtnClicked(UINT id) {
  switch (id) {
    // The clearing has to run before the base goes home, because it finds the result page by the
    // linker's current index.
    case zanti::ids::kBtnHome:
      // The results below are for a return that home no longer makes.
      ClearResultPageBelow(0);
      return CMorlPage::OnBtnClicked(id);
    // The click counts as handled even when the timer page did not open.
    case kRecord: OpenTimer(false); return TRUE;
    case kRemind: OpenTimer(true); return TRUE;
    // These two buttons are taken without any action and do not reach the base.
    case 3605:
    case 3606: return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}
