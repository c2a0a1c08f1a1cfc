// TvEpgSearchPage.h: CTvEpgSearchPage, the guide search criteria (page 65): a time window, a
// genre, an age limit and a keyword, searched over the guide cache for the result page.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/control/ControllayerGuide.h"  // before the window layer, whose names are macros
#include "engine/program/ProgramInfos.h"
#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/controls/MorlComboBox.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/tv/GuideRules.h"

class CEditControl;

// CTvEpgSearchPage: six criteria boxes the page makes, the skin's keyword edit and buttons. The
// criteria and keyword live as long as the page object (kept while it is on the page stack);
// the boxes' dates count from each activation's day. On small layouts whose skin has the two
// scroll buttons, the criteria rows scroll by a band's height in 50-unit steps. Owned by the
// page linker; UI thread only.
class CTvEpgSearchPage : public CMorlPage {
 public:
  static constexpr int kPageId = 65;
  static constexpr int kResultPage = 66;
  static constexpr int kKeywordPage = 9;
  static constexpr UINT kKeywordButton = 3574, kSearch = 3575, kBack = 3576, kKeywordEdit = 3578,
                        kFromDay = 3581, kToDay = 3583, kFromHour = 3586, kToHour = 3588, kGenre = 3591,
                        kAge = 3594, kScrollDown = 3752, kScrollUp = 3753;
  static constexpr UINT_PTR kScrollTimerId = 1;

  explicit CTvEpgSearchPage(CPageLinker* linker);
  ~CTvEpgSearchPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // Empties the last results (home from a page above leaves the search for good).
  void ClearResultLists() { m_vecResults.clear(); }
  // The criteria boxes and keyword as chosen now.
  zanti::tv::GuideCriteria Criteria() const;
  void RunSearch();
  void ScrollCriteriaDown();
  void ScrollCriteriaUp();

  CMorlComboBox* GetBox(UINT id) const;
  const zanti::tv::GuideResults& GetResults() const { return m_vecResults; }
  const CString& GetKeyword() const { return m_strKeyword; }
  bool HasScrollRows() const { return !m_vecScrollRows.empty(); }

 private:
  struct CriteriaScrollRow {
    CWnd* window = nullptr;
    CRect current;
    CRect target;
    int descIndex = -1;  // the skin control's description; -1 for a criteria box
  };
  struct Box {
    UINT id;
    std::unique_ptr<CMorlComboBox> combo;
  };

  void RestoreCriteria();
  void ReadKeyword();
  void BuildScrollRows();
  void StartScroll(int step, UINT button);
  CRect BoxRect(size_t index) const;
  bool InsideBand(const CRect& r) const { return r.top >= m_nBandTop && r.bottom <= m_nBandBottom; }

  CString m_strKeyword;
  int64_t m_tmBase = 0;
  int m_nFromDay = 0, m_nToDay = 1, m_nFromHour = 0, m_nToHour = 0, m_nGenre = 0;
  unsigned m_nAgeLimit = 0;
  std::array<std::unique_ptr<CBitmap>, 11> m_arrImages;
  CFont m_Font;
  zanti::tv::GuideResults m_vecResults;
  std::vector<int> m_vecAgeValues;
  std::vector<CriteriaScrollRow> m_vecScrollRows;
  UINT_PTR m_nScrollTimer = 0;
  int m_nScrollStep = 0;
  UINT m_nScrollButton = 0;
  int m_nBandTop = 0, m_nBandBottom = 0;
  // From-date, to-date, from-hour, to-hour, genre, age: in the order of m_nBoxTop.
  std::array<Box, 6> m_Boxes;
  CEditControl* m_pKeywordEdit = nullptr;
  std::array<int, 6> m_nBoxTop{445, 617, 505, 677, 789, 901};
  int m_nBoxLeft = 432;
};
