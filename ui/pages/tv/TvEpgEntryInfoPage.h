// TvEpgEntryInfoPage.h: CTvEpgEntryInfoPage, the details of one guide event (page 67), from
// which the user records it or has it reminded on the timer editor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/control/ControllayerGuide.h"  // before the window layer, whose names are macros
#include "engine/program/ProgramInfos.h"
#include "engine/program/EpgList.h"
#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"

class CFileListLabel;

// CTvEpgEntryInfoPage: draws six rows of the event it was given (channel, name, genre, kind,
// rating, description label) over the page background. SetEpgEntry copies what it shows, every
// field anew, so a kept page never shows a value of the event before. Opened by the guide grid
// and the search result page; owned by the page linker; UI thread only.
class CTvEpgEntryInfoPage : public CMorlPage {
 public:
  static constexpr int kPageId = 67;
  static constexpr int kTimerPage = 8;
  static constexpr int kResultPage = 66;
  static constexpr UINT kRecord = 3603, kRemind = 3604, kDescription = 3607;

  explicit CTvEpgEntryInfoPage(CPageLinker* linker);
  ~CTvEpgEntryInfoPage() override;

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  BOOL OnBtnClicked(UINT id) override;

  // The event to show; the caller keeps it. Its programme must be attached.
  void SetEpgEntry(const CEpgEntry* entry);
  // Empties the results of the search result page depth + 1 entries below this one, when that
  // page is the result page (the live page's home button passes 1).
  void ClearResultPageBelow(int depth);

  // The values of rows 1 to 5 as drawn.
  std::array<CString, 5> RowValues() const;
  const CString& GetDescription() const { return m_strDescription; }
  const CRect& GetFrameRect() const { return m_rcFrame; }
  const CRect& GetTextRect() const { return m_rcText; }

 private:
  CString RatingValue() const;
  // Opens the timer editor with the event; false when it did not open.
  bool OpenTimer(bool remind);
  CString Text(int id) const;

  CString m_strChannelName;
  CString m_strEventName;
  int m_nEventKind = 0;
  int m_nGenre = 0;
  int m_nRating = 0;
  CString m_strDescription;
  CString m_strRatingText;
  int64_t m_timeStart = 0;
  int64_t m_timeEnd = 0;
  int m_nProgramUid = 0;
  CFont m_Font;
  std::unique_ptr<CBitmap> m_pFrameBitmap;
  CFileListLabel* m_pDescriptionLabel = nullptr;
  CRect m_rcFrame{432, 300, 1248, 970};
  CRect m_rcText{444, 311, 1236, 926};
};
