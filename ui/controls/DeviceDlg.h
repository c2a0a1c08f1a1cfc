// DeviceDlg.h: CDeviceDlg, the message box that asks which device and input source serve a
// request that names none; the DeviceChoice record it fills and what it needs of the main frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CardInfo.h"
#include "engine/core/device/InSourceEntry.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/MessageBox.h"

// The caller's result record, written on OK.
struct DeviceChoice {
  CString strDisplayName;
  CString strDeviceName;
  int nDeviceIndex = -1;
  int nSourceKind = 0;
};

// CDeviceDlgOwner: the main frame and its control object as the box sees them (the box's parent
// implements it; the box finds it with a checked cast). Called on the user-interface thread.
class CDeviceDlgOwner {
 public:
  virtual ~CDeviceDlgOwner() = default;
  virtual int GetDeviceCount() = 0;
  // FALSE when the device has no card information; merge: the halves of a combo card as one.
  virtual BOOL GetCardInfo(int device, CardInfo* info, BOOL merge) = 0;
  virtual BOOL GetInSources(int device, std::vector<ZANTITV::DEVICE::InSourceEntry>* list, BOOL merged) = 0;
  // The set-top box's input source kind for a device display name.
  virtual int GetStbInputSource(const CString& displayName) = 0;
};

// CDeviceDlg: a CMessageBox (OK/Cancel, no text) with the list of devices that serve the mode
// (1 analog television, 2 ATSC; devices with an IR-blaster configuration always) and the list of
// the chosen device's sources. OK writes the record and answers 1; Cancel answers 2. Borrows the
// resource holder, the mode and the record, which outlive it. User-interface thread only.
class CDeviceDlg : public CMessageBox {
 public:
  CDeviceDlg(CResHolder* pResHolder, int* pMode, DeviceChoice* pResult);
  ~CDeviceDlg() override;

  BOOL Create(LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect, CWnd* pParent, UINT nId);
  // The device list for its id (5010), the source list for any other id.
  CBitmapComboBox* GetList(int id) const;
  // The source-kind names the set-top-box input is shown with.
  static CString SourceKindName(int kind);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  struct DeviceSourceList {
    CString strName;
    int nIndex = 0;
    std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  };
  struct ListEntry {
    std::unique_ptr<CBitmapComboBox> control;
    CRect rect;  // design units
  };
  void ReadIrDevices();
  void FillDevices(int mode);
  void FillSources(int device);
  void StoreChoice();

  CDeviceDlgOwner* m_pFrame = nullptr;  // the parent, when it is the frame
  CResHolder* m_pResources;             // borrowed
  int* m_pMode;                         // borrowed
  DeviceChoice* m_pResult;              // borrowed
  std::vector<ListEntry> m_Controls;    // 5010 devices, 5011 sources
  std::vector<CString> m_IrDevices;
  std::vector<DeviceSourceList> m_Devices;

  static zanti::controls::ControlClass s_deviceClass;
};
