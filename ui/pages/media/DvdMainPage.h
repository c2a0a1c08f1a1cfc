// DvdMainPage.h: CDvdMainPage, the DVD page (page 80): the optical drives, the DVD folder played
// last and a browse entry in a disc list; a video CD or super video CD plays as a list of its
// tracks, anything else as a DVD; the title menu; device buttons in the multi-device view.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"

class CBitmapComboBox;
class CEffectButton;

// Owned by the page linker; UI thread only. The chosen entry, the folder and the failure mark
// outlive a visit; playback goes on after the page is left.
class CDvdMainPage : public CMorlPage {
 public:
  static constexpr int kPageId = 80;
  static constexpr UINT kFullVideo = 3683, kTitleMenu = 3684, kDiscList = 3685, kFirstDeviceButton = 3446,
                        kLastDeviceButton = 3466, kButtonLook = 3150;
  // Item values of the disc list.
  static constexpr int kFolderItem = 0, kDriveItem = 1, kBrowseItem = 2;

  explicit CDvdMainPage(CPageLinker* linker);
  ~CDvdMainPage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // Run by the opener right after activating the page: shows the playing disc, or plays the one
  // stored last.
  void AutoPlay();
  // Run by the folder browser right after activating the page: lists and plays folder.
  void PlayFolder(const CString& folder);

  void FillDiscList();
  void PlaySelectedDisc();

  // --- state, for the tests ---
  CBitmapComboBox* GetDiscList() const { return m_pDiscList; }
  bool HasPlayFailed() const { return m_bPlayFailed; }
  const CString& GetDvdFolder() const { return m_strDvdFolder; }
  size_t GetDeviceButtonCount() const { return m_DeviceButtons.size(); }

 private:
  struct DeviceButton {
    std::unique_ptr<CEffectButton> button;
    CRect design;
  };
  void CreateDeviceButtons(CDC* dc);
  void DestroyDeviceButtons();
  // Frees the device for a disc; a running recording is ended only when the user agrees.
  void FreeDevice();
  // Inserts text in front of the browse entry; its index.
  int InsertBeforeBrowse(const CString& text, int value);
  void SetFailed(bool failed);

  int m_nDiscSel = -1;
  CBitmapComboBox* m_pDiscList = nullptr;  // a control of the page's table while current
  CString m_strDvdFolder;
  std::unique_ptr<CBitmap> m_pFrameImage;
  std::unique_ptr<CBitmap> m_pFocusFrameImage;
  std::unique_ptr<CBitmap> m_pNoDiscImage;
  std::vector<std::unique_ptr<CBitmap>> m_DeviceButtonImages;
  std::vector<DeviceButton> m_DeviceButtons;
  CFont m_ButtonFont;
  bool m_bPlayFailed = false;
  CRect m_rcVideoArea{444, 381, 1158, 916};
  CRect m_rcFrame{433, 370, 1165, 950};
};
