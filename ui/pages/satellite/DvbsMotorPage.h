// DvbsMotorPage.h: CSettingDvbsMotorPage (page 164), sets up one position of a DiSEqC positioner:
// tunes a reference transponder of the satellite, shows strength and quality while the user
// drives the dish west or east, and stores the position.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsWizard.h"

class CBitmapComboBox;
class CEffectProgress;
class CMorlControl;
class CMotorAnimateWnd;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}

namespace zanti::satellite {

// SignalPoller: asks the engine for the signal every 90 ms on a thread of its own, so a slow
// answer never holds the interface; the page's timer shows the latest. Started and joined by
// the page (Stop before the control object goes).
class SignalPoller {
 public:
  ~SignalPoller();
  void Start(CMorlControl* control, int device);
  void Stop();
  // The latest answer: strength 0 to 10 and quality 0 to 100, 0 and 0 without a signal.
  void Latest(int* strength, int* quality) const;

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;  // guarded by mutex_
  std::atomic<int> strength_{0}, quality_{0};
};

}  // namespace zanti::satellite

// CSettingDvbsMotorPage: owned by the page linker; UI thread only. Settings mode: the opener sets
// the position and the satellite file and calls LoadPositions. Wizard mode: the linker hands a
// DvbsWizardPort before activation. The motor never keeps turning unattended: leaving the page,
// the frame losing the focus and a drive longer than kMaxDriveMs all send the halt command.
class CSettingDvbsMotorPage : public CMorlPage {
 public:
  static constexpr int kPageId = 164;
  static constexpr UINT kPositions = 4141, kTransponders = 4143, kWest = 4145, kEast = 4146, kSatellite = 3633,
                        kStore = 4154, kBack = 3208, kStrength = 4149, kQuality = 4150, kAnimation = 3030;
  static constexpr UINT_PTR kSignalTimer = 1;
  static constexpr UINT kSignalPeriodMs = 90;
  static constexpr DWORD kMaxDriveMs = 120000;
  static constexpr int kNoPosition = 61;

  CSettingDvbsMotorPage(int pageId, CPageLinker* linker);
  ~CSettingDvbsMotorPage() override;

  // 1 to 59: the current position becomes the previous one; FALSE and nothing changed otherwise.
  BOOL SetPosition(const int& position);
  void SetSatelliteFile(const CString& path) { m_strSatelliteFile = path; }
  void LoadPositions();
  void TuneSelectedTransponder();
  void StorePosition();
  void StoreWizardPosition();

  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnTimer(UINT_PTR id) override;

  int GetCurrentPosition() const { return m_nCurrent; }
  bool IsDriving() const { return m_bDriving; }
  bool IsAnimating() const;
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Outgoing; }

 private:
  struct PositionEntry {
    int position = 0;
    CString satellite;
    zanti::satellite::LnbInfo lnb;
    int transponder = 0;
  };
  CBitmapComboBox* Combo(UINT id) const;
  void FillPositionRows(CRegKey* key);
  void Drive(int direction);  // 0 east, 1 west
  void Halt();
  void StartDishAnimation(bool mirror);
  void StopDishAnimation();
  void StartSignal();
  void StopSignal();
  void InitWindows();
  void DeletePosition(CRegKey* key, int position);
  void LayoutWindows();
  int SelectedTransponder() const;

  zanti::satellite::DvbsWizardPort m_Incoming, m_Outgoing;
  int m_nWizardPosition = 0;
  int m_nCurrent = kNoPosition, m_nPrevious = kNoPosition;
  CString m_strSatelliteFile;
  std::unique_ptr<CSatelliteInfo> m_pSatellite;
  std::vector<PositionEntry> m_Positions;
  zanti::satellite::LnbInfo m_Lnb;
  std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> m_pTune;
  bool m_bWestLatch = false, m_bEastLatch = false;
  bool m_bDriving = false;
  DWORD m_dwDriveStart = 0;
  UINT_PTR m_nTimer = 0;
  std::unique_ptr<CEffectProgress> m_pStrength, m_pQuality;
  std::unique_ptr<CMotorAnimateWnd> m_pAnimate;
  CRect m_rcStrength{600, 620, 1090, 675}, m_rcQuality{600, 700, 1090, 755}, m_rcAnimate{53, 743, 53, 743};
  zanti::satellite::SignalPoller m_Poller;
};
