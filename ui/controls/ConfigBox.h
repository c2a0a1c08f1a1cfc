// ConfigBox.h: CConfigBox, the message box in which the user sets the 3D options of the current
// device; the Stereo3DSettings record it edits and what it needs of the main frame.
#pragma once

#include <map>
#include <memory>

#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"

// The current device's 3D settings, held by the main frame; 32-bit fields in record order.
struct Stereo3DSettings {
  int32_t nOutputMode = 0;    // 64 or 128
  int32_t nInputMode = 0;     // 2 or 3
  int32_t nDisplayMode = 0;   // one bit of the device's mode mask
  int32_t nDepthFieldLevel = 0;  // 1 .. 5
  int32_t nDepthPosLevel = 0;    // 1 .. 5
};
static_assert(sizeof(Stereo3DSettings) == 20, "five 32-bit fields");

namespace zanti::controls {
// Gives a combo box of the boxes the skin's combo images (an image the skin lacks stays empty).
void LoadBoxComboImages(CBitmapComboBox& combo, CResHolder* res);
}  // namespace zanti::controls

// CConfigBoxOwner: the main frame as the 3D box sees it (the box's parent implements it; the box
// finds it with a checked cast). Called on the user-interface thread.
class CConfigBoxOwner {
 public:
  virtual ~CConfigBoxOwner() = default;
  virtual int GetCurrentDeviceId() = 0;
  virtual CString GetCurrentDeviceName() = 0;
  // The control object's answers for a device.
  virtual BOOL Is2dTo3dSupport(int device) = 0;
  virtual int GetSupport3DMode(int device) = 0;  // the display-mode mask
};

// CConfigBox: a CMessageBox (OK/Cancel, no text) holding two pairs of check boxes used as radio
// pairs (input 5005/5006, output 5008/5007) and three combo boxes (depth field 5002, depth
// position 5003, display mode 5004). OK stores the choices into the record and the device's
// registry key and answers 1; Cancel answers 2 and stores nothing. Borrows the resource holder
// and the record, which outlive it. User-interface thread only.
class CConfigBox : public CMessageBox {
 public:
  CConfigBox(CResHolder* pResHolder, Stereo3DSettings* pSettings);
  ~CConfigBox() override;

  BOOL Create(LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect, CWnd* pParent, UINT nId);
  // The box's own record of a check box's state.
  BOOL IsChecked(const int& nId) const;
  // The child with that control id; null when the box has none.
  CCommonControl* GetControl(int id) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  struct ConfigCtrlEntry {
    std::unique_ptr<CCommonControl> control;
    int kind;  // 2 check box, 4 combo box
    CRect rect;  // design units
    BOOL enabled = TRUE;
    BOOL checked = FALSE;
    BOOL visible = TRUE;
  };
  void LoadPictures();
  void CreateControls();
  void LoadValues();
  void FillLevels(int id, const int suffixes[3], int level);
  void SelectPair(int id);
  void SaveSettings();
  void Check(int id, BOOL on);
  CBitmapComboBox* Combo(int id) const;
  CString Text(int id) const;

  std::unique_ptr<CBitmap> m_pPictureA, m_pPictureB, m_pPictureC, m_pPictureD, m_pSeparator;
  CConfigBoxOwner* m_pFrame = nullptr;  // the parent, when it is the frame
  CResHolder* m_pResources;             // borrowed
  BOOL m_bDepthEnabled = FALSE;
  Stereo3DSettings* m_pSettings;        // borrowed
  std::unique_ptr<CFont> m_pLabelFont;
  std::map<int, ConfigCtrlEntry> m_Controls;

  static zanti::controls::ControlClass s_configClass;
};
