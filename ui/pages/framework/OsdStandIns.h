// OsdStandIns.h: the on-screen-display item kinds the page's display chain tells apart
// (channel, video information, audio mode, information text), until the TV pages bring the
// full items. Each carries only its text; drawing is the bitmap item's.
#pragma once

#include "app/shell/OsdWnd.h"
#include "platform/base/CString.h"

// COsdTextItem: a display item with one text, owned by the page that shows it. UI thread.
class COsdTextItem : public COsdInfo {
 public:
  COsdTextItem(CMainFrame* frame, LPCWSTR text) : COsdInfo(frame, nullptr), m_strText(text ? text : L"") {}
  const CString& GetText() const { return m_strText; }
  void SetText(LPCWSTR text) { m_strText = text ? text : L""; }

 private:
  CString m_strText;
};

// The channel number.
class CChOsd : public COsdTextItem {
 public:
  using COsdTextItem::COsdTextItem;
};
// The video format of the picture.
class CVideoInfoOsd : public COsdTextItem {
 public:
  using COsdTextItem::COsdTextItem;
};
// The current and next audio mode.
class CAudioModeOsd : public COsdTextItem {
 public:
  using COsdTextItem::COsdTextItem;
};
// A free information text (channel name, source name, speed).
class CTextInfoOsd : public COsdTextItem {
 public:
  using COsdTextItem::COsdTextItem;
};
