// RetuneHost.h: a page linker over the harness frame's page host in which the channel step's
// retune (the tuning role's ChannelUp and ChannelDown) is the test's; every other call of every
// role goes to the frame.
#pragma once

#include <functional>
#include <utility>

#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace zanti::pages::testing {

// Called on the thread that retunes (the frame's tune worker, or the interface thread while
// recording) with the role the page called and the direction (1 up, 0 down); its result is the
// retune's.
using Retune = std::function<int(IPageTuning* tuning, BYTE direction)>;

// The frame's tuning role with the retune replaced.
class RetunedTuning : public IPageTuning {
 public:
  RetunedTuning(IPageTuning& frame, Retune retune) : m_Frame(frame), m_Retune(std::move(retune)) {}

  int ChannelUp() override { return m_Retune(this, 1); }
  int ChannelDown() override { return m_Retune(this, 0); }
  ZANTITV::PROGRAM::ProgramCollector* GetProgramCollector() const override { return m_Frame.GetProgramCollector(); }
  ZANTITV::PROGRAM::ProgramInfos* GetCurrentProgramList() const override { return m_Frame.GetCurrentProgramList(); }
  int GetCurrentProgramId() const override { return m_Frame.GetCurrentProgramId(); }
  void SetCurrentProgramId(int a0) override { m_Frame.SetCurrentProgramId(a0); }
  bool GetCurrentProgramName(CString* a0, CString* a1) override { return m_Frame.GetCurrentProgramName(a0, a1); }
  int GetProgramLookupMode() const override { return m_Frame.GetProgramLookupMode(); }
  bool HasCableChannelPlans(int a0) const override { return m_Frame.HasCableChannelPlans(a0); }
  int SwitchProgramList(const CString& a0, int a1, BOOL a2) override { return m_Frame.SwitchProgramList(a0, a1, a2); }
  int SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo* a0) override { return m_Frame.SendProgramDiseqc(a0); }
  int RecallProgram() override { return m_Frame.RecallProgram(); }
  ZANTITV::CONTROL::DiSEqCCommandTable* GetDiseqcSender(int a0) override { return m_Frame.GetDiseqcSender(a0); }
  int ChangeSource(const RECT* a0, int a1, int a2, BOOL a3, BOOL a4) override {
    return m_Frame.ChangeSource(a0, a1, a2, a3, a4);
  }
  CMutex* GetChannelChangeMutex() override { return m_Frame.GetChannelChangeMutex(); }
  void PostChannelStep(bool a0, std::function<int()> a1) override { m_Frame.PostChannelStep(a0, std::move(a1)); }
  void AddChannelDigit(wchar_t a0) override { m_Frame.AddChannelDigit(a0); }
  int ApplyChannelNumber() override { return m_Frame.ApplyChannelNumber(); }
  int StartPreview(const RECT* a0) override { return m_Frame.StartPreview(a0); }
  int StartRecord(const RECT* a0, LPCWSTR a1, LPCWSTR a2, int a3) override {
    return m_Frame.StartRecord(a0, a1, a2, a3);
  }
  int StartTimeShift(const RECT* a0) override { return m_Frame.StartTimeShift(a0); }
  int StartSnapshot() override { return m_Frame.StartSnapshot(); }
  int StopDevice() override { return m_Frame.StopDevice(); }
  int FastForward() override { return m_Frame.FastForward(); }
  int FastRewind() override { return m_Frame.FastRewind(); }
  void PlayNext() override { m_Frame.PlayNext(); }
  void PlayPrevious() override { m_Frame.PlayPrevious(); }
  void ToggleMultiView(const std::vector<CRect>* a0, const std::vector<CRect>* a1) override {
    m_Frame.ToggleMultiView(a0, a1);
  }
  void ToggleZonview() override { m_Frame.ToggleZonview(); }
  void ToggleZonview(int a0, const std::vector<CRect>* a1) override { m_Frame.ToggleZonview(a0, a1); }
  void WaitForDeviceInit() override { m_Frame.WaitForDeviceInit(); }
  int GetTimeshiftEngineKind() const override { return m_Frame.GetTimeshiftEngineKind(); }
  int VolumeUp() override { return m_Frame.VolumeUp(); }
  int VolumeDown() override { return m_Frame.VolumeDown(); }
  int GetMainMute(BOOL* a0) override { return m_Frame.GetMainMute(a0); }
  BOOL GetMute(BOOL* a0) const override { return m_Frame.GetMute(a0); }
  void SetMainMute(int a0, BOOL a1) override { m_Frame.SetMainMute(a0, a1); }
  void NextAudioTrack() override { m_Frame.NextAudioTrack(); }
  int GetAudioChannel(LONG* a0) override { return m_Frame.GetAudioChannel(a0); }
  int StartPlayback(const RECT* a0, const std::vector<CString>& a1, const std::vector<CString>* a2, int a3,
                    const CRecProgInfo* a4, const CString& a5, BOOL a6, BOOL a7, int* a8) override {
    return m_Frame.StartPlayback(a0, a1, a2, a3, a4, a5, a6, a7, a8);
  }
  std::vector<CString> GetPlaybackList() const override { return m_Frame.GetPlaybackList(); }
  int GetPlaybackIndex() const override { return m_Frame.GetPlaybackIndex(); }
  BOOL GetShuffle() const override { return m_Frame.GetShuffle(); }
  BOOL GetRepeat() const override { return m_Frame.GetRepeat(); }
  const std::vector<std::unique_ptr<CRecProgInfo>>& GetRecProgList() const override { return m_Frame.GetRecProgList(); }
  const CRecProgInfo* GetNextRecProg(const CRecProgInfo& a0) const override { return m_Frame.GetNextRecProg(a0); }
  const CRecProgInfo* GetPrevRecProg(const CRecProgInfo& a0) const override { return m_Frame.GetPrevRecProg(a0); }
  void SetRecProgList(const std::vector<std::unique_ptr<CRecProgInfo>>* a0) override { m_Frame.SetRecProgList(a0); }
  void SetPlaybackList(const std::vector<CString>* a0) override { m_Frame.SetPlaybackList(a0); }
  void RemovePlaybackItem(int a0) override { m_Frame.RemovePlaybackItem(a0); }
  void SetShuffle(BOOL a0) override { m_Frame.SetShuffle(a0); }
  void SetRepeat(BOOL a0) override { m_Frame.SetRepeat(a0); }
  int StartDvdPlayback(const RECT* a0, const CString& a1) override { return m_Frame.StartDvdPlayback(a0, a1); }
  Stereo3DSettings* Get3DSettings() override { return m_Frame.Get3DSettings(); }
  void Remember3DPlayback(int a0) override { m_Frame.Remember3DPlayback(a0); }
  void RestartAfter3D(CVideoWnd* a0, const CRect& a1, BOOL a2, BOOL a3) override {
    m_Frame.RestartAfter3D(a0, a1, a2, a3);
  }
  CString Get3DSingleFile() const override { return m_Frame.Get3DSingleFile(); }
  void FallBackTo2D() override { m_Frame.FallBackTo2D(); }
  int ClosePip(int a0) override { return m_Frame.ClosePip(a0); }
  int ReturnFromPip() override { return m_Frame.ReturnFromPip(); }

 private:
  IPageTuning& m_Frame;
  Retune m_Retune;
};

// Pages made over Linker() step channels with retune. Outlives the pages and every step they hand
// over; the harness outlives it.
class RetuneHost {
 public:
  RetuneHost(PageHarness& harness, Retune retune)
      : tuning_(harness.Frame().GetPageHost()->tuning, std::move(retune)),
        host_(WithTuning(*harness.Frame().GetPageHost(), tuning_)),
        linker_(&host_) {
    CPageLinkerTestPeer::SetHost(linker_, nullptr, &harness.Res(), &harness.Config(), nullptr);
  }
  RetuneHost(const RetuneHost&) = delete;
  RetuneHost& operator=(const RetuneHost&) = delete;

  CPageLinker& Linker() { return linker_; }

 private:
  static PageHost WithTuning(const PageHost& h, IPageTuning& tuning) {
    return PageHost{h.window, h.views, tuning, h.boxes, h.bars, h.osd, h.access, h.config, h.session};
  }

  RetunedTuning tuning_;
  PageHost host_;
  CPageLinker linker_;
};

}  // namespace zanti::pages::testing
