// FreqScanPage.h: CFreqScanPage, the common base of the channel-scan pages.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "app/config/CommandIds.h"
#include "platform/sys/SyncObject.h"
#include "ui/pages/framework/MorlPage.h"

class CEffectProgress;
class CProgList;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

// CFreqScanPage: owns the result list (window 10001), the progress bar (10002), the start and
// stop buttons of the programme scan (3164) and the all-frequency scan (3165), the scan worker
// thread, muting while scanning and the default channel-group file written after a TV scan.
// The kind pages supply the scan bodies and row actions through the added virtuals.
// Threads: the worker runs RunProgramScan / RunAllFreqScan and the kind page's scan body; it
// talks to the page only by posting messages 1554 to 1558 to the frame, by the stop flag and
// through the found list under m_FoundLock. Everything else runs on the UI thread. While a
// scan runs, the frame's WM_CLOSE is refused. Owned by the page linker; it outlives a worker.
class CFreqScanPage : public CMorlPage {
 public:
  static constexpr UINT kResultList = 10001, kProgressBar = 10002;
  static constexpr UINT kProgramScanButton = zanti::ids::kScanProgramButton,
                        kAllFreqScanButton = zanti::ids::kScanAllFreqButton;
  static constexpr UINT kPositionLabel = zanti::ids::kScanPositionLabel, kPercentLabel = zanti::ids::kScanPercentLabel,
                        kGroupsButton = zanti::ids::kScanGroupsButton;
  static constexpr UINT kShowEncryptedCheck = zanti::ids::kScanShowEncryptedCheck;
  static constexpr DWORD kStopWait = 10000;

  CFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio);
  // Waits for a worker that outlived the deactivation's wait: it uses the page.
  ~CFreqScanPage() override;

  void InitLayout() override;
  // Other keys reach the base only while no scan runs.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  // Stops a running scan (waiting up to 10 s) before freeing the list and the bar; a scan
  // that outlives the wait keeps its stop and ends by itself.
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  // Messages 1554 to 1558 (consumed), WM_CLOSE refused while scanning, result-list clicks; the
  // removal of the scanned device waits for the scan's end before the frame goes on with it.
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnContextMenu(CWnd* wnd, int x, int y) override;

  // --- what a kind page supplies ---
  // Default nothing: UI thread, after a scan ended and before the buttons are refreshed.
  virtual void OnScanFinished();
  // Default false: the import button has no role and the page hides it; a kind page that
  // imports a file overrides it.
  virtual bool OffersImport() const { return false; }
  virtual BOOL HasChannelPlan() = 0;
  // On the worker before the found list is emptied: FALSE ends the scan with every list as it
  // was (a plan that cannot be had loses nothing). Default TRUE.
  virtual BOOL PrepareScan(bool allFrequencies);
  // The scan bodies, on the worker: post 1554 (0, steps) first, poll m_bStopScan each step,
  // add found programmes under m_FoundLock and post 1556, post 1557 after each step.
  virtual void OnScan() = 0;
  virtual void OnAllFreqScan() = 0;
  // Default sets the stop flag; an override must end with it set.
  virtual void OnStopAllFreqScan();
  virtual void PlayFoundProgram(int row) = 0;
  virtual void OnFoundProgramIndex(int index) = 0;
  virtual void ToggleFoundProgram(int row) = 0;
  // Makes the device's empty programme list under the file name the found list; FALSE on
  // memory failure.
  virtual BOOL CreateProgramInfos(const CString& fileName) = 0;
  // Default TRUE: the found list is emptied before the scan body runs. A kind page whose scan
  // empties the list itself, once it knows there is something to scan, answers FALSE.
  virtual BOOL EmptyFoundListAtScanStart() { return TRUE; }

  // --- worker bodies (argument: the page) ---
  static DWORD WINAPI RunProgramScan(LPVOID page);
  static DWORD WINAPI RunAllFreqScan(LPVOID page);

  // --- result rows ---
  void AppendFoundPrograms();
  void MoveFoundProgramUp(int row);
  void MoveFoundProgramDown(int row);
  void DeleteFoundProgram(int row);
  void ShowEncryptedPrograms(bool show);
  // The default group file after a TV scan; FALSE when nothing was written.
  BOOL CreateDefaultProgramGroups();

  bool IsScanning() const { return m_hScanThread.load() != nullptr; }
  bool IsStopRequested() const { return m_bStopScan.load(); }
  CProgList* GetResultList() const { return m_pResultList.get(); }
  CEffectProgress* GetProgressBar() const { return m_pProgress.get(); }
  ZANTITV::PROGRAM::ProgramInfos* GetFoundList() const { return m_pFoundList; }
  // Waits (in real time) up to milliseconds for the last worker to end; TRUE when it has ended
  // or none ran.
  BOOL WaitForScanEnd(DWORD milliseconds);

 protected:
  // Stops a running scan as the sweep button does and waits for its worker: a kind page's
  // destructor calls it, since the worker runs that page's own scan code.
  void EndScan();
  // The result list and the progress bar as children of the frame; FALSE when the list
  // cannot be made.
  BOOL CreateScanControls();
  void DestroyScanControls();
  // The result list's row images by language, and the scrambled icon for digital sources.
  void LoadResultImages();
  bool IsDigitalSource() const;
  // "%s  %s" of the programme's channel text and display name.
  static CString RowText(const ZANTITV::PROGRAM::BaseProgramInfo& program);
  void InsertRow(int row, const ZANTITV::PROGRAM::BaseProgramInfo& program);
  void UpdatePositionLabel();
  void SetLabelText(UINT id, const CString& text);
  // The worker's body around the kind page's scan.
  void RunScan(bool allFrequencies);
  // Plays kept row `row` on the current device (refused with a box while it records or
  // time-shifts; the device is put on the page's source first) and opens propertiesPage.
  void PlayIntoPropertiesPage(int row, int propertiesPage);

  CFont m_ListFont;
  int m_nSourceKind;
  bool m_bRadio;
  std::unique_ptr<CEffectProgress> m_pProgress;
  std::unique_ptr<CProgList> m_pResultList;
  CCriticalSection m_FoundLock;
  std::atomic<HANDLE> m_hScanThread{nullptr};  // cleared by the worker when it ends
  CString m_strAllFreqCaption, m_strScanCaption, m_strStopCaption;
  ZANTITV::PROGRAM::ProgramInfos* m_pFoundList = nullptr;  // the collector's (or the kind page's)
  std::atomic<bool> m_bStopScan{false};
  int m_nCountryCode = 0;
  int m_nScanKind = 0;
  int m_nDeviceId = -1;
  std::vector<std::unique_ptr<CBitmap>> m_Icons;
  std::vector<CBitmap*> m_IconMap;  // the result list's view of m_Icons; outlives the list
  int m_bShowEncrypted = 1;
  CRect m_rcList{433, 300, 1095, 675};
  CRect m_rcProgress{431, 874, 1150, 952};
  HWND m_hFrameWnd = nullptr;  // where the worker posts, taken when a scan starts

 private:
  // The question box for a device without programmes whose country has no channel plan.
  bool AskForChannelPlan();
  void ClearStaleStop();
  // The collector's list of the file name; null when it holds none.
  ZANTITV::PROGRAM::ProgramInfos* FindStoredList(const CString& fileName);
  void StartOrStopScan(UINT id);
  void OnScanRange(WPARAM first, LPARAM last);
  void OnScanStarted();
  void OnScanStep();
  void OnScanEnded();
  void SetScanButtons(BOOL enable);
  void FocusWizardNext();
  bool AnyFoundProgramEnabled();
  // The one-tuner multi-programme view gives way to the scan.
  void LeaveZonview();
  // Puts the current device on the page's source (and radio mode) and in preview.
  void ReadyDevice();
  // A removal of the scanned device stops the scan and waits for the worker's end.
  void OnDeviceRemoved(LPARAM data);
  HANDLE m_hScanHandle = nullptr;  // the last worker's handle, closed by the page
  std::atomic<int> m_nTunedUid{0};  // the programme the worker tuned at the end, for the UI thread
};
