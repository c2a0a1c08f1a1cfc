// Informer.h: CInformer, the main frame's client of the remote-control service and the IR
// blaster, and CInformerOwner, what it needs of the frame.
#pragma once

#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/base/CString.h"
#include "platform/com/ComPtr.h"

class CMorlControl;
class CRemoteEvent;
class CWnd;

// CInformerOwner: the main frame as the informer sees it. Implemented by the frame, which
// outlives the informer; called on the user-interface thread only.
class CInformerOwner {
 public:
  virtual ~CInformerOwner() = default;
  // The frame's window: remote keys are posted to it, WM_CLOSE too.
  virtual CWnd* GetFrameWnd() = 0;
  // The active page's command hook (CMorlPage::OnCommand); nothing without an active page.
  virtual void OnPageCommand(UINT command) = 0;
  // The active page's button hook (CMorlPage::OnBtnClicked); nothing without an active page.
  virtual void OnPageButton(UINT controlId) = 0;
  // The function bar's remembered state of a button (CBarWnd::GetToolButtonState): bit 0
  // shown, bit 1 enabled; 0 for a button never set or without a bar.
  virtual int GetToolButtonState(UINT command) = 0;
};

// CInformer: turns each key of the remote control into a page command, a button, a simulated
// keyboard key, the close of the program or a key for a set-top box, and holds the IR blaster
// that sends keys to such a box. One instance, created and deleted by the frame's module
// start-up and release; user-interface thread only. The waits before set-top-box keys block
// that thread, at most kMaxIrIntervalMs each.
class CInformer {
 public:
  // Both borrowed; the frame outlives the informer, the control object is only kept.
  CInformer(CInformerOwner* frame, CMorlControl* control);
  virtual ~CInformer();
  CInformer(const CInformer&) = delete;
  CInformer& operator=(const CInformer&) = delete;

  // --- remote-control service ---
  // 1 when the service is created, its events connected to the frame and it initialised.
  int InitRemoteServ();
  // Disconnects the sink and releases the service; harmless when not connected.
  void UninitRemoteServ();
  // 1225 key down, 1226 key up (wParam = key code); any other message gives 0.
  int OnRemoteMessage(UINT message, WPARAM key, LPARAM data);
  // flags: 0 key down, KEYEVENTF_KEYUP key up; handed unchanged to the simulated keys. 0.
  int TranslateRemoteMessage(WPARAM key, LPARAM data, DWORD flags);

  // --- active device ---
  // Reads "ActiveDevicePnpID"; 0 with the members unchanged when it is missing.
  int LoadActiveDevice();
  // The device's own "InputSource" (DWORD under the program's Device key); 0 when missing.
  int GetDeviceInputSource(LPCWSTR device);
  void SetActivePnpId(LPCWSTR name) { m_strActiveId = name; }
  void SetActiveDeviceName(LPCWSTR name) { m_strActiveName = name; }
  CString GetActiveDeviceName() const { return m_strActiveName; }
  CString GetActivePnpId() const { return m_strActiveId; }

  // --- IR blaster ---
  // 1 when the blaster exists and the active device was read (the object stays otherwise).
  int InitIrBlaster();
  void ReleaseIrBlaster();
  BOOL HasIrBlaster() const { return m_spIrBlaster != nullptr; }
  // Without a blaster the sends do nothing but still clear the pending state; IrSendKey and
  // IrSendPower empty the pending text too.
  void IrSendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText);
  void IrSendPower(LPCWSTR application, LPCWSTR device);
  // step 0 up, 1 down; clears the pending state, keeps the pending text.
  void IrSendNumber(LPCWSTR application, LPCWSTR device, LONG step);

  // --- IR blaster settings (HKCU "software\Zantivo IR Blaster\Device\<device>\<application>") ---
  // The input the box feeds: 2, 3, 11 or 12, else 0; also kept in m_nIrInputSource.
  int GetIrInputSource(LPCWSTR device);
  // 2, 3 or 4 digits ("Digital" 0, 1, other); 0 when missing.
  int GetIrDigitCount(LPCWSTR application, LPCWSTR device);
  int GetIrDisplayMode(LPCWSTR application, LPCWSTR device);
  // Milliseconds, at most kMaxIrIntervalMs whatever is stored; 0 when missing.
  int GetIrIntervalSpeed(LPCWSTR application, LPCWSTR device);
  int GetIrHundredKey(LPCWSTR application, LPCWSTR device);

  // The frame's key timer sends this text later; 0 = nothing pending.
  CString m_strPendingKey;
  CString GetPendingIrText() const { return m_strPendingKey; }
  int m_nPendingKeyState = 0;
  // Set by the frame before every key: the live-TV page is the active page.
  int m_bLivePageActive = 0;

 private:
  // The values of one remote key's handling.
  struct KeyContext;
  void ActOnKey(int key, DWORD flags, const KeyContext& context);
  void SendStbKey(LPCWSTR text, DWORD pause);
  void SendKeyboardKey(BYTE vk, DWORD flags);
  // A DWORD of the blaster's program subkey; false when the key or value is missing.
  bool ReadIrDword(LPCWSTR application, LPCWSTR device, LPCWSTR value, DWORD* out);

  CInformerOwner* m_pOwnerFrame;
  CMorlControl* m_pMorlControl;
  CComPtr<IZantiRemote> m_spRemoteService;
  CComPtr<CRemoteEvent> m_pRemoteEvent;
  DWORD m_dwAdviseCookie = 0;
  CComPtr<IZantiIrBlaster> m_spIrBlaster;
  int m_nIrInputSource = 0;
  int m_nDeviceInputSource = 0;
  CString m_strActiveName;
  CString m_strActiveId;
};
