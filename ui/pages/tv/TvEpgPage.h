// TvEpgPage.h: CTvEpgPage, the programme guide (page 10): a date box and the guide grid of the
// current device's current source, refreshed every second from the guide cache.
#pragma once

#include <memory>

#include "engine/control/ControllayerGuide.h"  // before the window layer, whose names are macros
#include "engine/program/ProgramInfos.h"
#include "platform/gdi/Geometry.h"
#include "ui/controls/MorlComboBox.h"
#include "ui/controls/TvEpgListCtl.h"
#include "ui/pages/framework/MorlPage.h"

// CTvEpgPage: one grid row per enabled programme of the current list with that programme's
// cached guide list; an event chosen in the grid opens the entry page with a copy of it. The
// rows belong to the page and are rebuilt on every refresh tick. The web-guide button is there
// for country code 1 only. Owned by the page linker; UI thread only.
class CTvEpgPage : public CMorlPage {
 public:
  static constexpr int kPageId = 10;
  static constexpr int kSearchPage = 65;
  static constexpr int kEntryPage = 67;
  static constexpr UINT kDateBox = 3183, kGrid = 3184, kRefresh = 3178, kRowsDown = 3179, kRowsUp = 3180,
                        kHourEarlier = 3181, kHourLater = 3182, kSearch = 3573, kWebGuide = 3895;
  static constexpr UINT_PTR kRefreshTimerId = 1;

  explicit CTvEpgPage(CPageLinker* linker);
  ~CTvEpgPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // The grid starts at now plus the chosen entry's days.
  virtual void OnDateSelected();

  void FillProgramList();
  void RefreshProgramList();
  void FreeProgramList() { m_pProgramList.clear(); }
  // Opens the entry page for the grid's current event; nothing when it is gone from the cache.
  void OpenCurrentEvent();

  CTvEpgListCtl* GetGrid() const { return m_pEpgListCtl.get(); }
  CMorlComboBox* GetDateBox() const { return m_pDateCombo.get(); }
  const CEpgCtrlDataList& GetRows() const { return m_pProgramList; }
  CString RowIndicatorText() const;
  const CRect& GetFrameRect() const { return m_rcFrame; }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  void DestroyControls();

  std::unique_ptr<CTvEpgListCtl> m_pEpgListCtl;
  UINT_PTR m_nRefreshTimer = 0;
  CFont m_Font;
  std::unique_ptr<CBitmap> m_pFrameBitmap;
  CEpgCtrlDataList m_pProgramList;
  std::unique_ptr<CMorlComboBox> m_pDateCombo;
  int m_nProgramCount = 0;
  CRect m_rcFrame{432, 370, 1248, 885};
  CRect m_rcList{444, 381, 1236, 841};
  CRect m_rcDate{432, 300, 1248, 355};
};
