// WmfProfilePage.h: CCfgWMVRecordPage, the editor of one custom Windows Media profile.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/program/MsProfileLib.h"
#include "ui/pages/framework/TabbedPage.h"
#include "ui/pages/record/WmfProfileEditor.h"

// CCfgWMVRecordPage (pages 174 video and audio, 175 audio only): codec, size, frame rate, bit
// rate and its mode, audio codec and format, name and description of a custom profile. OK
// builds the profile, writes its ".prx" file and settings and hands it to the profile manager;
// Cancel and Back drop. Either way the Windows Media page below shows the profiles again.
// Owned by the page linker; UI thread.
class CCfgWMVRecordPage : public CMorlTabbedPage, public CWmfProfileEditor {
 public:
  static constexpr int kVideoPageId = 174, kAudioPageId = 175;
  static constexpr UINT kOk = 3844, kCancel = 3845, kName = 4186, kDescription = 4187, kRawVideo = 4188,
                        kVideoCodec = 4189, kSize = 4190, kFrameRate = 4191, kBitrate = 4192, kRawAudio = 4194,
                        kAudioCodec = 4195, kAudioFormat = 4196, kConstant = 4197, kQuality = 4198, kVbrMode = 4199,
                        kVbrValue = 4200, kVariable = 4204, kScrollUp = 3880, kScrollDown = 3881;
  static constexpr UINT kHideTimer = 512;

  CCfgWMVRecordPage(int pageId, CPageLinker* linker, BOOL audioOnly);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnCtrlChanged(UINT& id) override;
  void OnTimer(UINT_PTR id) override;
  void SelectTab(int index) override;
  void OnTabSelected(int tabId) override;
  void EditProfile(const GUID& id, BOOL existing, int sourceKind) override;

  // The page's control of that id and type; null when missing or of another type.
  template <class T>
  T* Ctrl(UINT id) const {
    return dynamic_cast<T*>(GetCtrl(id));
  }
  void SetEditMode(int mode) { m_nEditMode = mode; }
  void LoadProfile(int sourceKind);
  // The controls into the settings, the profile built, its file, settings and manager entry
  // written; false (with a message) when nothing could be made.
  BOOL ApplyAndSave();
  const std::optional<ZANTITV::PROGRAM::WmvVideoSettings>& GetVideoSettings() const { return m_Video; }
  const std::optional<ZANTITV::PROGRAM::WmvAudioSettings>& GetAudioSettings() const { return m_Audio; }
  CString ProfileFilePath() const;

 private:
  void Init();
  void InitVideoCodecs();
  void InitAudioCodecs();
  void InitResolutions();
  void InitFrameRates();
  void InitAudioFormats(bool compressed);
  void LoadDefaults();
  void LoadFromRegistry();
  void UpdateControls();
  void OnChoice(UINT id);
  void OnRadio(UINT id);
  void OnCheck(UINT id);
  BOOL SaveToFile();
  void SaveSettings();
  void BackToProfiles(bool saved, const CString& name);
  int FindItem(UINT combo, int value) const;
  int Number(UINT id) const;
  void Refuse(const CString& text, const CString& caption);

  GUID m_Id{};
  BOOL m_bAudioOnly;
  std::unique_ptr<ZANTITV::PROGRAM::CMsProfileLib> m_pLib;
  std::optional<ZANTITV::PROGRAM::WmvVideoSettings> m_Video;
  std::optional<ZANTITV::PROGRAM::WmvAudioSettings> m_Audio;
  std::vector<UINT> m_VideoCtrls, m_AudioCtrls;
  CString m_Name, m_Description;
  int m_nEditMode = 0;
  int m_SourceKind = 1;
  LONG m_SizeMask = 0;
  bool m_bHideTimer = false;
};
