// SchedulePage.h: CSchedulePage, the timer list of one family (TV or radio), and its TV variant.
#pragma once

#include <memory>

#include "engine/core/schedule/ScheduleProgram.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/MorlPage.h"

class CLabel;

// CSchedulePage: lists the schedule service's entries of this program for the page's family
// and the devices in use (rows hold the client's cached entries, so the list is refilled after
// every listing), sorts them by run start or name (each press of a sort button reverses), deletes
// every listed entry after a question, and hands a new or a copied entry to the family's editor.
// The sort kind is stored on leaving. Owned by the page linker; UI thread only.
class CSchedulePage : public CMorlPage {
 public:
  static constexpr UINT kList = 3344, kCounter = 3539, kNew = 3341, kSortTime = 3342, kSortName = 3343,
                        kScrollUp = 3345, kScrollDown = 3346, kDeleteAll = 3608;
  static constexpr int kDeleteText = 1065, kDeleteCaption = 261;

  CSchedulePage(int pageId, CPageLinker* linker, bool radio);
  ~CSchedulePage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // Opens the family's editor on a copy of the selected entry; nothing without a selection.
  virtual void EditSelectedSchedule() = 0;
  // Opens the family's editor for a new entry.
  virtual void NewSchedule() = 0;

  CFadeList* GetList() const { return m_pList.get(); }
  int GetSortType() const { return m_SortType; }

 protected:
  // The selected row's entry (the client's cache); null when none is selected.
  const ZANTITV::SCHEDULE::ScheduleProgram* SelectedEntry() const;
  // Opens editorPage and gives its editor what edit does; false when the page did not open.
  bool OpenEditor(int editorPage, bool isNew);

 private:
  void FillList();
  void RefreshList();
  void DeleteAllSchedules();
  void UpdateCounter();
  void SortBy(int type);
  CString ChannelText(const ZANTITV::SCHEDULE::ScheduleProgram& entry) const;
  void Dress(BOOL on);
  void DropRetiredList();

  int m_SortType = -1;
  BOOL m_SortToggle = TRUE;
  std::unique_ptr<CFadeList> m_pList;
  std::unique_ptr<CFadeList> m_pRetiredList;  // hidden, kept until it is surely not in use
  CLabel* m_pCounter = nullptr;
  std::unique_ptr<CBitmap> m_pImage;
  bool m_IsRadio;
  CFont m_ListFont;
  CRect m_ListRect{444, 329, 1239, 791};
  CPoint m_ImagePos{432, 318};
};

// CTvSchedulePage: the TV timer list (page 7); its editor is page 8.
class CTvSchedulePage : public CSchedulePage {
 public:
  static constexpr int kPageId = 7;
  static constexpr int kEditorPage = 8;
  CTvSchedulePage(int pageId, CPageLinker* linker) : CSchedulePage(pageId, linker, false) {}
  void EditSelectedSchedule() override;
  void NewSchedule() override;
};

// CRadioSchedulePage: the radio timer list (page 18); its editor is page 19.
class CRadioSchedulePage : public CSchedulePage {
 public:
  static constexpr int kPageId = 18;
  static constexpr int kEditorPage = 19;
  CRadioSchedulePage(int pageId, CPageLinker* linker) : CSchedulePage(pageId, linker, true) {}
  void EditSelectedSchedule() override { OpenEditor(kEditorPage, false); }
  void NewSchedule() override { OpenEditor(kEditorPage, true); }
};
