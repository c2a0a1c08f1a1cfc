// BoxGallery.h: the gallery's pages of boxes with the default skin: CBoxGallery (the message
// and CI boxes, the title bar, the guide grid and the settings panel) and CSettingsBoxGallery
// (the 3D settings box and the device box), on the gallery's page CGalleryPage, which clips
// them out of its plain paint.
#pragma once

#include <memory>
#include <vector>

#include "app/skin/ResHolder.h"
#include "platform/win/Wnd.h"
#include "ui/controls/CICABox.h"
#include "ui/controls/ConfigBox.h"
#include "ui/controls/DeviceDlg.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/PanelCtrl.h"
#include "ui/controls/StyleWnd.h"
#include "ui/controls/TvEpgListCtl.h"
#include "ui/controls/tools/GalleryPage.h"

// CBoxGallery: owns one of each. Borrows the resource holder, which must outlive it.
class CBoxGallery : public CGalleryPage {
 public:
  CBoxGallery(CResHolder* res, LPCWSTR skinFolder);
  BOOL Build() override;

 protected:
  void PaintPage(CDC* dc) override;

 private:
  BOOL BuildTitle();
  BOOL BuildGrid();
  BOOL BuildPanel();

  CString skinFolder_;
  CFont font_;
  CFont gridFont_;
  CTitleWnd title_{this, TRUE, 0};
  CMessageBox message_;
  int notAgain_ = 0;  // the message box's check result
  CCICABox cica_;
  std::vector<std::unique_ptr<CEpgList>> guide_;
  CEpgCtrlDataList rows_;
  CTvEpgListCtl grid_;
  CPanelCtrl panel_;
};

// CSettingsBoxGallery: the 3D settings box and the device box over a page that answers for the
// current device as the main frame does (two cards, 3D modes, a set-top box).
class CSettingsBoxGallery : public CGalleryPage, public CConfigBoxOwner, public CDeviceDlgOwner {
 public:
  explicit CSettingsBoxGallery(CResHolder* res);
  BOOL Build() override;

  // --- the frame's answers ---
  int GetCurrentDeviceId() override { return 0; }
  CString GetCurrentDeviceName() override { return L"Gallery card"; }
  BOOL Is2dTo3dSupport(int) override { return TRUE; }
  int GetSupport3DMode(int) override { return 0x10E; }
  int GetDeviceCount() override { return 2; }
  BOOL GetCardInfo(int device, CardInfo* info, BOOL merge) override;
  BOOL GetInSources(int device, std::vector<ZANTITV::DEVICE::InSourceEntry>* list, BOOL merged) override;
  int GetStbInputSource(const CString&) override { return 12; }

 protected:
  void PaintPage(CDC* dc) override;

 private:
  Stereo3DSettings settings_{128, 2, 0x2, 3, 3};
  int mode_ = 1;
  DeviceChoice choice_;
  CConfigBox config_;
  CDeviceDlg device_;
};
