// RadioAddProgPage.h: CRadioAddProgPage, the station edit page (page 15): tune an FM frequency
// by typing, 10 kHz steps or a seek, hear it at once, and store it as a new station of the
// device's FM list at the position the radio page chose, or go back to the station played
// before.
#pragma once

#include <memory>

#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"

// Owned by the page linker; UI thread only. The seek is frame timer 1, one 10 kHz step a tick.
class CRadioAddProgPage : public CMorlPage {
 public:
  static constexpr int kPageId = 15;
  static constexpr UINT kSave = 3207, kCancel = 3208, kCaption1 = 3210, kCaption2 = 3211, kSeekDown = 3212,
                        kSeekUp = 3213, kStepDown = 3214, kStepUp = 3215, kFrequency = 3216;
  static constexpr UINT_PTR kSeekTimer = 1;
  static constexpr UINT kSeekPeriod = 50;
  static constexpr int kStep = 10, kSeekJump = 90;

  explicit CRadioAddProgPage(CPageLinker* linker);
  ~CRadioAddProgPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) override;
  void Draw(CDC* dc, const CRect& rect) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // The new station goes after *row (-1 or null: appended).
  void SetInsertPosition(const int* row);
  void SaveStation();
  void StartSeekUp() { StartSeek(+kStep); }
  void StartSeekDown() { StartSeek(-kStep); }
  void StepUp() { Step(+kStep); }
  void StepDown() { Step(-kStep); }
  void CommitTypedFrequency();

  // --- state, for the tests ---
  int GetFrequency() const { return m_nFrequency; }
  int GetBandMinimum() const { return m_nBandMin; }
  int GetBandMaximum() const { return m_nBandMax; }
  int GetInsertPosition() const { return m_nInsertPosition; }
  bool IsSeeking() const { return m_nSeekTimer != 0; }

 private:
  void StartSeek(int step);
  void StopSeek();
  void Step(int step);
  void ShowFrequency();
  void Cancel();
  // The device's answer to the tune; false without a control object.
  bool Tune(int device, int kHz);
  bool HasSignal(int device);
  int CurrentDevice() const;

  int m_nFrequency = 0;
  int m_nBandMax = 0;
  int m_nBandMin = 0;
  CFont m_FrequencyFont;
  std::unique_ptr<CBitmap> m_pImage;
  UINT_PTR m_nSeekTimer = 0;
  int m_nSeekDevice = -1;
  int m_nSeekStep = kStep;
  int m_nImageTop = 405;
  int m_nInsertPosition = 0;
};
