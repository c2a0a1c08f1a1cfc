// SlideCheckBox.cpp: three-part drawing and image mapping of the slide switch.
#include "ui/controls/SlideCheckBox.h"

#include <algorithm>

#include "ui/controls/SlideButton.h"
#include "ui/controls/ThreePart.h"

using zanti::controls::detail::DrawThreePart;

CSlideCheckBox::CSlideCheckBox(BOOL bRadio, BOOL bNotify) : CCheckBox(bRadio, bNotify) {
  // The resize leaves unset slots null, so the last three-part group, 33 to 35, can be indexed
  // before an image has been set.
  m_Images.resize(36, nullptr);
}

// The body runs before the base class's destructor, so the repeats are cleared while the list
// still exists. A null entry that matches an empty slot is just set to null again.
CSlideCheckBox::~CSlideCheckBox() {
  // Entries 4-11 that repeat a group's first image must be freed once only.
  for (size_t i = 4; i < 12; ++i)
    if (std::find(m_Images.begin() + 12, m_Images.end(), m_Images[i]) != m_Images.end()) {
      // Slots 0-3 may hold the same pointer, so they are compared before m_Images[i] is cleared
      // and the pointer to compare with is gone.
      for (size_t k = 0; k < 4; ++k)
        if (m_Images[k] == m_Images[i]) m_Images[k] = nullptr;
      m_Images[i] = nullptr;
    }
}

void CSlideCheckBox::UpdateLayout() {
  m_rcImage.SetRect(0, 0, m_szControl.cx, m_szControl.cy);
  m_rcText = m_rcImage;
  m_rcText.DeflateRect(10, 10);
}

void CSlideCheckBox::OnImageSet(int nIndex, CBitmap* pBitmap) {
  struct Copy {
    int from, to;
  };
  // Setting image 27, for example, also stores the bitmap in slot 7. An index outside the table
  // changes nothing here.
  static constexpr Copy kCopies[] = {{12, 4}, {15, 6}, {18, 8}, {21, 10}, {24, 5}, {27, 7}, {30, 9}, {33, 11}};
  for (const Copy& c : kCopies) {
    if (c.from != nIndex) continue;
    if (nIndex == 12 || nIndex == 18) m_bThreePart = true;
    m_Images[static_cast<size_t>(c.to)] = pBitmap;
  }
}

void CSlideCheckBox::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  using namespace zanti::controls;
  DrawOverlay(pDC, pScratchDC);
  const bool normal = ShowsState(0), pressed = ShowsState(1), focus = ShowsState(2), disabled = ShowsState(3);
  const int off = m_bChecked ? 0 : 12;  // unchecked groups lie 12 entries after the checked ones
  if (m_pCurImage) {
    // Focus outranks normal. An unchecked switch with the focus draws from 18 + 12 = 30.
    if (focus) {
      DrawThreePart(pDC, pScratchDC, m_Images, 18 + off, m_rcImage, m_crColorKey, false);
    } else if (normal) {
      DrawThreePart(pDC, pScratchDC, m_Images, 12 + off, m_rcImage, m_crColorKey, false);
    } else if (m_bThreePart) {
      // What is not pressed here takes the disabled group: 21 checked, 33 unchecked.
      DrawThreePart(pDC, pScratchDC, m_Images, (pressed ? 15 : 21) + off, m_rcImage, m_crColorKey, false);
    } else {
      DrawCurrentImage(pDC, pScratchDC);
    }
  }
  CString text;
  GetWindowText(text);
  zanti::controls::detail::DrawCaption(pDC, text, m_rcText, m_nTextFormat,
                                       disabled ? kCaptionDisabled : focus ? kCaptionFocus : kCaptionNormal, pressed);
}

void CSlideCheckBox::OnKillFocus(CWnd* newWnd) {
  // The base class goes first, so the images are chosen from the state it leaves.
  CCheckBox::OnKillFocus(newWnd);
  UpdateCheckImages();
}
