// StyleInfo.h: the style description of a skinned bar (CStyleInfo and its element classes), read
// from the skin's style XML files, and ReadXmlAttribute, the value reader shared with the iEPG
// request reader.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/Object.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/xml/MsXml.h"

class CButtonEx;

// Corner codes of positioned elements; in the file the words "upper-left" ... "down-right".
enum StyleCorner : int { kCornerNone = 0, kCornerUpperLeft = 1, kCornerUpperRight = 2, kCornerDownLeft = 3,
                         kCornerDownRight = 4 };

// Value kinds of ReadXmlAttribute.
#define XML_VALUE_SHORT 0   // out: short*
#define XML_VALUE_BYTE 1    // out: BYTE*
#define XML_VALUE_STRING 2  // out: WCHAR** receiving a new[] copy the caller delete[]s
#define XML_VALUE_LONG 3    // out: LONG*

// The text of the first node `selection` selects under `node` (a child element or a deeper
// path, never an attribute), converted by `type`. S_OK; S_FALSE when nothing is selected or the
// type is unknown (out untouched); E_FAIL when the text is not a number of the type (out set
// to 0); the DOM's error when the node's text cannot be read.
HRESULT ReadXmlAttribute(IXMLDOMNode* node, LPCWSTR selection, void* out, int type);

// CPositionInfo: one named element placed relative to a corner of its window; the base of the
// element kinds. m_nCtrlId is the owner's child-window id (-1: no window, skipped).
class CPositionInfo : public CObject {
 public:
  ~CPositionInfo() override = default;
  CRect m_rcLayout;  // where a style window paints an image; not read from the file
  CString m_strName;
  int m_nCtrlId = -1;
  short m_nXPos = 0;
  short m_nYPos = 0;
  short m_nWidth = 0;
  short m_nHeight = 0;
  int m_nRelateCorner = kCornerUpperLeft;
  int m_nSizeCorner = kCornerNone;  // not 0: Width and Height are relative to that corner
};

// CButtonInfo: a styled button; owns the button object made for it (its window is destroyed
// with the info).
class CButtonInfo : public CPositionInfo {
 public:
  CButtonInfo();
  ~CButtonInfo() override;
  CString m_strTooltip;  // filled by the owner
  CString m_strUpBmp;
  CString m_strDownBmp;
  CString m_strFocusBmp;
  CString m_strDisableBmp;
  COLORREF m_crUpText = 0;
  COLORREF m_crDownText = 0;
  COLORREF m_crFocusText = 0;
  COLORREF m_crDisableText = 0x848284;
  std::unique_ptr<CButtonEx> m_pButton;
};

class CLabelInfo : public CPositionInfo {
 public:
  COLORREF m_crText = 0;
  COLORREF m_crBackground = 0xFFFFFFFF;  // none
  CBrush m_brBackground;                 // empty unless an owner makes it
};

class CComboBoxInfo : public CPositionInfo {
 public:
  COLORREF m_crText = 0;
  COLORREF m_crBackground = 0xFFFFFF;
};

// Colours kept for the owner of a list control; the style window does not use them.
class CListCtrlInfo : public CPositionInfo {
 public:
  COLORREF m_crText = 0;
  COLORREF m_crTextBackground = 0xFFFFFF;
  COLORREF m_crSelectedText = 0xFFFFFF;
  COLORREF m_crSelectedBackground = 0xFFFFFF;
  COLORREF m_crHeaderText = 0xFFFFFF;
  COLORREF m_crHeaderBackground = 0xFFFFFF;
  COLORREF m_crProgramText = 0xFFFFFF;
  COLORREF m_crProgramBackground = 0xFFFFFF;
  COLORREF m_crBackground = 0xFFFFFF;
};

// An image; its name is the file name or the owner's key.
class CImageInfo : public CPositionInfo {
 public:
  CBitmap m_bitmap;
};

// One corner of the window region.
class CPointInfo : public CObject {
 public:
  short m_nXPos = 0;
  short m_nYPos = 0;
  BYTE m_nRelateCorner = kCornerUpperLeft;
};

// CStyleInfo: the whole description; owns every element (and through the buttons their
// windows). Read once by the bar code and handed to a style window. User-interface thread.
class CStyleInfo : public CObject {
 public:
  ~CStyleInfo() override;
  // A new style from the file, or null when the file is missing or not well-formed.
  static std::unique_ptr<CStyleInfo> Load(LPCWSTR path);

  short m_nMinHeight = -1;  // -1: not given
  short m_nMinWidth = -1;
  std::vector<std::unique_ptr<CButtonInfo>> m_Buttons;
  std::vector<std::unique_ptr<CLabelInfo>> m_Labels;
  std::vector<std::unique_ptr<CComboBoxInfo>> m_ComboBoxes;
  std::vector<std::unique_ptr<CListCtrlInfo>> m_ListCtrls;
  std::vector<std::unique_ptr<CImageInfo>> m_Images;
  std::vector<std::unique_ptr<CPointInfo>> m_Points;

 protected:
  // Reads one Button element and appends it (dropped when its position does not read).
  virtual void AddButton(IXMLDOMNode* node);

 private:
  void ReadStyle(IXMLDOMNode* style);
  void AddLabel(IXMLDOMNode* node);
  void AddComboBox(IXMLDOMNode* node);
  void AddListCtrl(IXMLDOMNode* node);
  void AddImage(IXMLDOMNode* node);
};
