// MorlTreeCtrl.h: CMorlTreeCtrl, the skinned two-level tree (groups with items) in 40-unit rows
// with its own scroll bar, and its node CMorlTreeCtrlNode.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/ToolTip.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/ControlMessages.h"

// One node. The value is pointer-sized: the programme-group page keeps a programme record there.
struct CMorlTreeCtrlNode {
  virtual ~CMorlTreeCtrlNode() = default;
  CString text;
  BOOL expanded = TRUE;
  DWORD_PTR value = 0;
  CRect rect;  // content coordinates, design units, before scrolling
  int icon = -1;  // icon slot; -1 no icon column, -2 the column without an icon
  DWORD_PTR groupFlag = 0;
  CMorlTreeCtrlNode* parent = nullptr;
  std::vector<std::unique_ptr<CMorlTreeCtrlNode>> children;
  bool IsGroup() const { return !children.empty() || groupFlag != 0; }
};

// CMorlTreeCtrl: owns its nodes. Choosing an item (Enter or a click) posts WM_TREE_CHOICE
// (WM_USER+600) to the parent with the item's value; WM_TREE_SHOW_VALUE (WM_USER+569) shows
// and chooses the item of a value; WM_TREE_UPDATE (WM_USER+570) recomputes the content
// height and the scroll bar. Keys it does not use go to the parent. Images: 0/4 expand box
// collapsed/expanded, 8 group background and highlight, 9/11 up arrow, 10/12 down arrow.
// User-interface thread only.
class CMorlTreeCtrl : public CCommonControl {
 public:
  CMorlTreeCtrl();
  ~CMorlTreeCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // parent null (or the root) makes a top-level node; only TVI_LAST is supported (else null).
  CMorlTreeCtrlNode* InsertItem(LPCWSTR text, int icon, CMorlTreeCtrlNode* parent, HTREEITEM after = TVI_LAST);
  DWORD_PTR SetItemData(CMorlTreeCtrlNode* node, DWORD_PTR flag);
  void SetItemValue(CMorlTreeCtrlNode* node, DWORD_PTR value) { node->value = value; }
  // Stores the list (borrowed), adds an empty slot at `slot` and empties every slot.
  const std::vector<CBitmap*>* SetIconMap(const std::vector<CBitmap*>* icons, int slot);
  void SetItemIcon(int slot, int n);
  CMorlTreeCtrlNode* FindItem(const std::vector<CString>& path) const;
  CMorlTreeCtrlNode* GetChildItem(CMorlTreeCtrlNode* node) const;
  void ShowItem(CMorlTreeCtrlNode* node);
  // Expands or collapses a top-level group.
  void Toggle(CMorlTreeCtrlNode* group);

  CMorlTreeCtrlNode* GetCursorNode() const { return m_pCursor; }
  CMorlTreeCtrlNode* GetChosenNode() const { return m_pChosen; }
  int GetScrollOffset() const { return m_nOffset; }
  int GetContentHeight() const { return m_nContentHeight; }
  int GetThumbHeight() const { return m_nThumbHeight; }
  int TopLevelCount() const { return static_cast<int>(m_Root.children.size()); }
  CToolTipCtrl& GetToolTip() { return m_ToolTip; }

 protected:
  virtual LRESULT OnKey(UINT message, WPARAM key, LPARAM flags);
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  int OnCreate(LPCREATESTRUCT cs) override;

 private:
  LRESULT RecomputeContent();
  LRESULT ChooseValue(LPARAM value);
  void SetOffset(int offset, bool moveThumb);
  void UpdateThumb();
  void StopTimers();
  void Choose(CMorlTreeCtrlNode* node);
  void MoveLaterTopLevel(CMorlTreeCtrlNode* after, int dy);
  void DrawNode(CDC* dc, CDC* scratch, CMorlTreeCtrlNode* node);
  void DrawScrollBar(CDC* dc, CDC* scratch);
  CMorlTreeCtrlNode* NodeAt(CPoint content) const;
  void ScrollIntoView(CMorlTreeCtrlNode* node);
  bool ScrollBarShown() const { return m_nContentHeight > m_szControl.cy; }
  SIZE ImageSize(int index) const;
  void KeyPost(WPARAM key);

  const std::vector<CBitmap*>* m_pIconList = nullptr;  // borrowed
  CMorlTreeCtrlNode m_Root;
  CMorlTreeCtrlNode* m_pCursor = nullptr;
  CMorlTreeCtrlNode* m_pChosen = nullptr;
  CToolTipCtrl m_ToolTip;  // shows the text of the node under the pointer
  CRect m_rcPageUp, m_rcPageDown;
  UINT_PTR m_nDelayTimer = 0, m_nRepeatTimer = 0;
  BOOL m_bUpperPressed = FALSE, m_bLowerPressed = FALSE;
  CPoint m_ptThumb;
  int m_nThumbWidth = 0, m_nThumbHeight = 0;
  CRect m_rcTravel, m_rcThumb, m_rcUp, m_rcDown;
  int m_nOffset = 0;
  BOOL m_bCanUp = FALSE, m_bCanDown = FALSE, m_bDragging = FALSE;
  CPoint m_ptLastDrag;
  int m_nContentHeight = 0;
  BOOL m_bThumbHot = FALSE;
  CPen m_LinePen{PS_SOLID, 5, RGB(255, 255, 255)};
  std::vector<CBitmap*> m_IconSlots;  // not owned
};
