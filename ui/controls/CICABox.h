// CICABox.h: CCICABox, the box in which the user works through the menus, lists and enquiries a
// conditional-access module sends through its common interface; the MMI block layouts it reads;
// and CCicaBoxOwner, what the box needs of the main frame.
#pragma once

#include <array>
#include <memory>

#include "ui/controls/CommonControl.h"
#include "ui/controls/ControlClass.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/FadeList.h"
#include "ui/controls/SlideButton.h"

class CResHolder;

namespace zanti::controls::mmi {
// The maker's MMI block (as the control layer's MMI callback hands it over).
inline constexpr size_t kBlockSize = 32776;
inline constexpr size_t kType = 0;          // 2 menu, 3 list, 5 enquiry, ...
inline constexpr size_t kHeaderCount = 6;   // menu/list: texts present; enquiry: bit 7 hides the answer
inline constexpr size_t kChoiceCount = 7;   // menu/list: choices; enquiry: an answer is expected
inline constexpr size_t kTitle = 8;         // enquiry: the prompt
inline constexpr size_t kSubtitle = 264;
inline constexpr size_t kBottom = 520;
inline constexpr size_t kChoices = 776;
inline constexpr size_t kTextSize = 256;
inline constexpr size_t kMaxChoices = 125;
inline constexpr BYTE kMenu = 2, kList = 3, kEnquiry = 5;
// The Pavo MMI block the main frame keeps.
inline constexpr size_t kPavoBlockSize = 32796;
inline constexpr size_t kPavoKind = 4;  // 0 nothing, 1 enquiry, others menu or list (4 bytes)
inline constexpr size_t kPavoCount = 8;  // 4 bytes
inline constexpr size_t kPavoExpected = 12;
inline constexpr size_t kPavoTitle = 24;
inline constexpr size_t kPavoSubtitle = 280;
inline constexpr size_t kPavoBottom = 536;
inline constexpr size_t kPavoItems = 792;
// An answer goes out in a buffer of this size, zero-terminated.
inline constexpr size_t kAnswerBuffer = 128;
}  // namespace zanti::controls::mmi

// CCicaBoxOwner: the main frame as the box sees it: which CA interface is in use, the frame's
// Pavo block, and the module operations of the control object. Implemented by the frame, which
// outlives its boxes; called on the box's thread.
class CCicaBoxOwner {
 public:
  virtual ~CCicaBoxOwner() = default;
  // TRUE: the maker's CA interface (device and slot); FALSE: the Pavo interface.
  virtual BOOL IsCicaActive() = 0;
  // kPavoBlockSize bytes, or null when the frame keeps none.
  virtual const BYTE* GetPavoMmiBlock() = 0;
  virtual int ZantiCaCloseMenu(int device, BYTE slot) = 0;
  virtual int ZantiCaSendSelectedChoice(int device, BYTE slot, BYTE choice) = 0;  // 1-based; 0 back
  virtual int ZantiCaSendCurrentAnswerText(int device, BYTE slot, const char* text, BYTE length) = 0;
  virtual int PavoCaCloseMmi(int device) = 0;
  virtual int PavoCaSendSelectedChoice(int device, BYTE choice) = 0;
  virtual int PavoCaSendCurrentAnswerText(int device, const char* text, BYTE length) = 0;
};

// CCICABox: one MMI object at a time: a menu or list under its title, subtitle and bottom text,
// or an enquiry with an edit field. Each answer goes to the module through the owner and ends
// the box: WM_CICA_COMMAND (box id, 102 close / 105 OK / 0 otherwise) is posted to the parent,
// which runs the modal loop, ends it and destroys the box. A box answers once. Borrows the
// resource holder and the owner; lives on the thread that created it.
class CCICABox : public CCommonControl {
 public:
  explicit CCICABox(CResHolder* res);
  CCICABox(CResHolder* res, int device, BYTE slot, CCicaBoxOwner* owner);
  ~CCICABox() override;

  // Copies the block when given; 0 (no window) when an image of the skin is missing.
  int Create(const BYTE* mmiBlock, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetMmiData(const BYTE* block);
  // Shows the box's own block / the owner's Pavo block.
  void UpdateMmi();
  void LoadMmi();
  // Key handling; the main frame also forwards keys to the open box through it.
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  CFadeList* GetList() const { return m_pList.get(); }
  CEditControl* GetEdit() const { return m_pEdit.get(); }
  // The button with that command id; null when the box has none.
  CEffectButton* GetButton(int id) const;
  CString GetPositionText() const { return m_strPosition; }
  CString GetTitle() const { return m_strTitle; }
  CString GetSubtitle() const { return m_strSubtitle; }
  CString GetBottom() const { return m_strBottom; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnSetFocus(CWnd* oldWnd) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) override;

 private:
  bool Maker() { return m_pOwner && m_pOwner->IsCicaActive(); }
  BYTE Kind() const;  // the shown object: maker's type or, for Pavo, 1 enquiry / 2 menu
  bool IsEnquiry() const;
  void Answer(LPARAM result);
  void Close(LPARAM result);
  void Choose();
  void Back();
  void SendAnswerText();
  void ShowEnquiry(const CString& prompt);
  void FillItems(const BYTE* first, int count);
  void Select(int row);
  void UpdatePosition(bool repaint);
  void ToggleEnquiryFocus();
  bool LoadImages();

  CResHolder* m_pRes;  // borrowed
  COLORREF m_crCaption = RGB(255, 255, 255);
  COLORREF m_crText = RGB(30, 30, 30);
  CRect m_rcTitle{40, 9, 630, 64};
  CCicaBoxOwner* m_pOwner = nullptr;  // borrowed; cleared when the window goes
  UINT m_nBoxId = 0;
  std::unique_ptr<CFadeList> m_pList;
  std::unique_ptr<CEditControl> m_pEdit;
  struct Button {
    UINT id = 0;
    CRect rc;  // design units
    std::unique_ptr<CEffectButton> wnd;
  };
  std::array<Button, 5> m_Buttons;  // 102 close, 103 up, 104 down, 105 OK, 106 back
  CRect m_rcList{80, 154, 570, 400};
  CRect m_rcEdit{130, 184, 520, 225};
  CRect m_rcPosition{80, 405, 140, 455};
  int m_nFocusButton = -1;
  std::array<BYTE, zanti::controls::mmi::kBlockSize> m_Mmi{};
  std::array<BYTE, zanti::controls::mmi::kPavoBlockSize> m_Pavo{};
  bool m_bPavoShown = false;
  CString m_strCaption = L"Common Interface";
  CString m_strTitle, m_strSubtitle, m_strPosition, m_strBottom, m_strAnswer, m_strOk;
  CFont m_fontList, m_fontCaption, m_fontText, m_fontUnused, m_fontPosition, m_fontBottom;
  std::array<CSize, 5> m_szButtons;
  BYTE m_nAnswerLength = 0;
  int m_nDevice = 0;
  BYTE m_nSlot = 0;
  bool m_bAnswered = false;

  static zanti::controls::ControlClass s_class;
};

// The two-slot model's box; the same box.
class CCICABoxEx : public CCICABox {
 public:
  using CCICABox::CCICABox;
};
