// TvEpgSearchResultPage.h: CTvEpgSearchResultPage, the events a guide search found (page 66),
// sorted by channel, title or time, each opening the guide entry page.
#pragma once

#include <memory>

#include "engine/control/ControllayerGuide.h"  // before the window layer, whose names are macros
#include "engine/program/ProgramInfos.h"
#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/tv/GuideRules.h"

class CLabel;

// CTvEpgSearchResultPage: one row per result (channel name, title, date and time). The rows
// hold the page's own copies of the events, so the guide collection thread can merge into the
// cache while they are listed and sorted. The order chosen is kept in "EpgSearchSortTpte".
// Owned by the page linker; UI thread only.
class CTvEpgSearchResultPage : public CMorlPage {
 public:
  static constexpr int kPageId = 66;
  static constexpr int kEntryPage = 67;
  static constexpr UINT kList = 3599, kByChannel = 3596, kByTitle = 3597, kByTime = 3598, kScrollUp = 3600,
                        kScrollDown = 3601, kRowLabel = 3602;

  explicit CTvEpgSearchResultPage(CPageLinker* linker);
  ~CTvEpgSearchResultPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // The results to list, replacing any before; called right after the page was activated.
  void SetResults(zanti::tv::GuideResults results);
  void ClearResults();

  int GetSortType() const { return m_nSortType; }
  CFadeList* GetList() const { return m_pResultList.get(); }
  // The result of a list row.
  const zanti::tv::GuideResult* ResultAt(int row) const;
  // The parameter the last sort gave the list's transition.
  int GetLastSortParam() const { return m_nLastSortParam; }

 private:
  void FillResultList();
  CString LookupChannelName(const zanti::tv::GuideResult& result) const;
  void UpdateRowIndicator();
  void OpenSelectedEvent();
  void SortBy(int type);

  std::unique_ptr<CFadeList> m_pResultList;
  CLabel* m_pRowLabel = nullptr;
  std::unique_ptr<CBitmap> m_pFrameBitmap;
  CFont m_Font;
  std::vector<std::unique_ptr<zanti::tv::GuideResult>> m_vecResults;  // rows point at these
  int m_nSortType = 0;
  int m_nLastSortParam = 0;
  CRect m_rcList{444, 329, 1239, 791};
  CPoint m_ptFrame{432, 318};
};
