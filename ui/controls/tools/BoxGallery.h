// BoxGallery.h: CBoxGallery, the gallery's second page: the boxes, the title bar, the guide grid
// and the settings panel with the default skin.
#pragma once

#include <memory>
#include <vector>

#include "app/skin/ResHolder.h"
#include "platform/win/Wnd.h"
#include "ui/controls/CICABox.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/PanelCtrl.h"
#include "ui/controls/StyleWnd.h"
#include "ui/controls/TvEpgListCtl.h"

// CBoxGallery: a 1280 x 720 popup in the page colour owning one of each. Borrows the resource
// holder, which must outlive it. User-interface thread only.
class CBoxGallery : public CWnd {
 public:
  CBoxGallery(CResHolder* res, LPCWSTR skinFolder);
  ~CBoxGallery() override;
  // Makes the page and its parts at the screen's top-left; FALSE when one fails.
  BOOL Build();

 protected:
  void OnPaint() override;

 private:
  BOOL BuildTitle();
  BOOL BuildGrid();
  BOOL BuildPanel();

  CResHolder* res_;  // borrowed
  CString skinFolder_;
  CFont font_;
  CFont smallFont_;
  CTitleWnd title_{this, TRUE, 0};
  CMessageBox message_;
  int notAgain_ = 0;  // the message box's check result
  CCICABox cica_;
  std::vector<std::unique_ptr<CEpgList>> guide_;
  CEpgCtrlDataList rows_;
  CTvEpgListCtl grid_;
  CPanelCtrl panel_;
};
