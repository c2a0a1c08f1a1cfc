// FrameLinks.h: the main frame as the remote-key client, the conditional-access model and the
// Windows Media profile manager see it: one small adapter for each, over the frame's own
// operations.
#pragma once

#include "app/shell/CicaModel.h"
#include "app/shell/Informer.h"
#include "engine/program/WmfProfileManager.h"

class CMainFrame;

// CInformerFrameLink: the frame's window, its active page's hooks and its function bar's button
// states for CInformer. Owned by the frame (a member beside the informer); user-interface
// thread only.
class CInformerFrameLink : public CInformerOwner {
 public:
  explicit CInformerFrameLink(CMainFrame* frame) : m_pFrame(frame) {}
  CWnd* GetFrameWnd() override;
  void OnPageCommand(UINT command) override;
  void OnPageButton(UINT controlId) override;
  int GetToolButtonState(UINT command) override;

 private:
  CMainFrame* m_pFrame;  // the owner
};

// CCicaFrameLink: the frame's modules, its CI box and its active page for CCicaModel. Owned by
// the frame, which outlives the model; see CCicaModelOwner for the threads of each call.
class CCicaFrameLink : public CCicaModelOwner {
 public:
  explicit CCicaFrameLink(CMainFrame* frame) : m_pFrame(frame) {}
  CMorlControl* GetMorlControl() override;
  CMorlConfigure* GetMorlConfigure() override;
  CString GetCurrentDeviceName() override;
  BOOL IsCurrentDeviceModel(int modelId) override;
  void SetCicaActive(BOOL active) override;
  HWND GetSafeHwnd() override;
  CString LoadStrById(int id) override;
  // Sends the block to the open box's window, so the box takes it on its own thread.
  BOOL ShowMmiInOpenCicaBox(const BYTE* block) override;
  int ShowCicaBox(CiSlotContext* context, int* slot, const BYTE* block) override;
  void ShowChannelTextOsd(const CString& text) override;

 private:
  CMainFrame* m_pFrame;  // the owner
};

// CWmfProfileSettingsLink: the frame's configuration object as the profile manager's settings
// store, so a deleted custom profile loses its registry settings too. Owned by the frame,
// declared before the manager so that it outlives it; user-interface thread only.
class CWmfProfileSettingsLink : public ZANTITV::PROGRAM::IWmfProfileSettings {
 public:
  explicit CWmfProfileSettingsLink(CMainFrame* frame) : m_pFrame(frame) {}
  void DeleteCustomProfile(const CString& id) override;

 private:
  CMainFrame* m_pFrame;  // the owner
};
