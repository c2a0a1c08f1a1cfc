// RecordedPages.h: CRecordPage, the list of one family's recorded programmes, and CRecProgPage,
// one recorded programme (play, delete, schedule again), with their TV and radio variants.
#pragma once

#include <memory>
#include <vector>

#include "engine/program/RecProgInfo.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/MorlPage.h"

class CLabel;

// CRecordPage: the records of the family's record file, sorted by date (newest first), title or
// status; deletes every recording after a question (only files under the record folders), adds
// the running recording when it stops, opens one record on the family's recorded programme page.
// A damaged tail of the file is skipped and the file kept. The sort is stored on leaving. Owned by
// the page linker; UI thread only.
class CRecordPage : public CMorlPage {
 public:
  static constexpr UINT kList = 10000, kCounter = 3538, kSortDate = 3157, kSortTitle = 3158, kSortStatus = 3159,
                        kScrollUp = 3160, kScrollDown = 3161, kDeleteAll = 3878, kStop = 3017;
  static constexpr int kRecordTimer = 260;

  CRecordPage(int pageId, CPageLinker* linker, bool radio, int recordPage);
  ~CRecordPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // Opens the family's recorded programme page on a copy of the selected row's record.
  void OpenSelectedRecord();

  CFadeList* GetList() const { return m_pList.get(); }
  const CString& GetRecordFile() const { return m_RecordFile; }

 private:
  void ReadRecords();
  void AddRow(CRecProgInfo* record);
  void SortBy(UINT button);
  void DeleteAll();
  void AddRunningRecord();
  void UpdateCounter();
  void Dress(BOOL on);

  std::unique_ptr<CFadeList> m_pList;
  std::unique_ptr<CFadeList> m_pRetiredList;  // hidden, kept until it is surely not in use
  CLabel* m_pCounter = nullptr;
  std::unique_ptr<CBitmap> m_pImage;
  std::vector<std::unique_ptr<CRecProgInfo>> m_Records;
  int m_SortType = 0;
  CFont m_ListFont;
  bool m_IsRadio;
  int m_RecordPage;
  CString m_RecordFile;
  CRect m_ListRect{444, 329, 1239, 791};
  CPoint m_ImagePos{432, 318};
};

class CTvRecordPage : public CRecordPage {
 public:
  static constexpr int kPageId = 5;
  CTvRecordPage(int pageId, CPageLinker* linker) : CRecordPage(pageId, linker, false, 6) {}
};

namespace zanti::record {
// The radio family's buttons on its recording pages: 3190 the recordings (page 16), 3569 the
// timer list (page 18), 3341 a new timer (page 19). False for any other id.
bool OpenRadioFamilyPage(CMorlPage& page, UINT id);
}  // namespace zanti::record

// CRadioRecordPage: the radio recordings ("RecAudio.dat", page 16); a record opens page 17.
class CRadioRecordPage : public CRecordPage {
 public:
  static constexpr int kPageId = 16;
  CRadioRecordPage(int pageId, CPageLinker* linker) : CRecordPage(pageId, linker, true, 17) {}
  BOOL OnBtnClicked(UINT id) override {
    return zanti::record::OpenRadioFamilyPage(*this, id) ? TRUE : CRecordPage::OnBtnClicked(id);
  }
};

// CRecProgPage: one record: its texts and files; Play plays its files one after the other,
// skipping those that fail (a failed file is only marked, never deleted); Delete asks, then
// removes the record from the record file (through a temporary file) and its files under the
// record folders; Schedule again opens the timer editor on the entry that made the recording,
// or on a new entry like the recording, in its own format. Owned by the page linker; UI thread.
class CRecProgPage : public CMorlPage {
 public:
  static constexpr UINT kStatus = 3433, kName = 3435, kRepeat = 3437, kStart = 3439, kLength = 3441, kChannel = 3443,
                        kFiles = 3445, kPlay = 3168, kDelete = 3169, kScheduleAgain = 3170, kRowsDown = 3750,
                        kRowsUp = 3751;

  CRecProgPage(int pageId, CPageLinker* linker, bool radio, int editorPage);
  ~CRecProgPage() override;

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // The record shown; the opener sets it, then calls ShowRecord.
  CRecProgInfo m_Record;
  void ShowRecord();

 private:
  void Play();
  void Delete();
  void ScheduleAgain();
  void FillFiles();
  CString RecordFile();
  void Dress(BOOL on);

  bool m_IsRadio;
  int m_EditorPage;
};

class CTvRecProgPage : public CRecProgPage {
 public:
  static constexpr int kPageId = 6;
  CTvRecProgPage(int pageId, CPageLinker* linker) : CRecProgPage(pageId, linker, false, 8) {}
};

// CRadioRecProgPage: one radio recording (page 17); scheduling again opens the radio editor 19.
class CRadioRecProgPage : public CRecProgPage {
 public:
  static constexpr int kPageId = 17;
  CRadioRecProgPage(int pageId, CPageLinker* linker) : CRecProgPage(pageId, linker, true, 19) {}
  BOOL OnBtnClicked(UINT id) override {
    return zanti::record::OpenRadioFamilyPage(*this, id) ? TRUE : CRecProgPage::OnBtnClicked(id);
  }
};

namespace zanti::record {
// The folders recordings are written to: the configured save folder and every timer entry's.
std::vector<CString> RecordFolders(CMorlPage& page);
}  // namespace zanti::record
