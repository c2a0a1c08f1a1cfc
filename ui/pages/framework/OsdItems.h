// OsdItems.h: the text and status kinds of on-screen-display item: channel number, plain text,
// scrolling information text, number entry, volume, audio mode, video format, signal quality
// and snapshot counter.
#pragma once

#include "ui/pages/framework/OsdWnd.h"

// COsdLine: what the channel number and the plain text share: one centred line in every path.
class COsdLine : public COsdInfo {
 public:
  COsdLine(const PageHost* host, LPCWSTR text) : COsdInfo(false, false, 0, host), m_strText(text) {}
  CString GetText() override { return m_strText; }
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strText;

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
};

// CChOsd: the channel number shown after a channel change.
class CChOsd : public COsdLine {
  DECLARE_DYNAMIC(CChOsd)

 public:
  using COsdLine::COsdLine;
};

// CTextOsd: a plain line drawn like the channel number; a kind of its own, not a CChOsd, so that
// pages chain further displays after channel items only (teletext page entry, picture zoom).
class CTextOsd : public COsdLine {
  DECLARE_DYNAMIC(CTextOsd)

 public:
  using COsdLine::COsdLine;
};

// CTextInfoOsd: one line that scrolls sideways 5 units per step while the page animates it and
// it is wider than the item; a line that fits is centred and clears the stepping flag.
class CTextInfoOsd : public COsdInfo {
  DECLARE_DYNAMIC(CTextInfoOsd)

 public:
  static constexpr int kStepPeriod = 90;
  CTextInfoOsd(const PageHost* host, LPCWSTR text) : COsdInfo(false, true, kStepPeriod, host), m_strText(text) {}
  void Step() override { m_nScrollOffset += 5; }
  CString GetText() override { return m_strText; }
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strText;
  int m_nScrollOffset = 0;  // design units the text has moved left

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
};

// CTextNumOsd: a label over a number (the sleep minutes), "--" while the number is 0.
class CTextNumOsd : public COsdInfo {
  DECLARE_DYNAMIC(CTextNumOsd)

 public:
  explicit CTextNumOsd(const PageHost* host) : COsdInfo(false, false, 0, host) {}
  CString GetText() override;
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strLabel;
  int m_nNumber = 0;

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
};

// CVolumeOsd: the volume as a number over a bar, or a crossed loudspeaker over it while muted.
class CVolumeOsd : public COsdInfo {
  DECLARE_DYNAMIC(CVolumeOsd)

 public:
  CVolumeOsd(const PageHost* host, int volume, BOOL muted)
      : COsdInfo(false, false, 0, host), m_bMuted(muted != FALSE), m_nVolume(volume) {}
  CString GetText() override;
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  bool m_bMuted;
  int m_nVolume;  // 0 to 100

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
};

// CAudioModeOsd: the current audio mode large, and below it the current and the next mode small.
// The base font is the large one.
class CAudioModeOsd : public COsdInfo {
  DECLARE_DYNAMIC(CAudioModeOsd)

 public:
  explicit CAudioModeOsd(const PageHost* host) : COsdInfo(false, false, 0, host) {}
  CString GetText() override { return m_strCurrent; }
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strCurrent;
  CString m_strNext;
  CFont m_SmallFont;                                   // owned; the lower line
  std::unique_ptr<Gdiplus::Font> m_pSmallGdiplusFont;  // the lower line in the layered path

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
  Gdiplus::Font* GdiplusFontFor(CFont* font) override {
    return font == &m_SmallFont ? m_pSmallGdiplusFont.get() : COsdInfo::GdiplusFontFor(font);
  }
};

// CVideoInfoOsd: the format class ("HDTV", or an input's name) over the scan format ("1080i").
class CVideoInfoOsd : public COsdInfo {
  DECLARE_DYNAMIC(CVideoInfoOsd)

 public:
  explicit CVideoInfoOsd(const PageHost* host) : COsdInfo(false, false, 0, host) {}
  CString GetText() override;
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strFormat;
  CString m_strScan;
  CFont m_SmallFont;  // owned; the scan format

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
  // The layered path draws both lines in the one GDI+ font.
  Gdiplus::Font* GdiplusFontFor(CFont* font) override {
    return font == &m_SmallFont ? m_pGdiplusFont.get() : COsdInfo::GdiplusFontFor(font);
  }
};

// CSignalQualityOsd: a label, the quality in per cent and a staircase of ten bars, one filled
// per ten per cent. The base font is the label's.
class CSignalQualityOsd : public COsdInfo {
  DECLARE_DYNAMIC(CSignalQualityOsd)

 public:
  explicit CSignalQualityOsd(const PageHost* host) : COsdInfo(false, false, 0, host) {}
  CString GetText() override;
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strLabel;
  CFont m_PercentFont;                                   // owned
  int m_nQuality = 0;                                    // 0 to 100
  std::unique_ptr<Gdiplus::Font> m_pPercentGdiplusFont;  // the percentage in the layered path

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
  Gdiplus::Font* GdiplusFontFor(CFont* font) override {
    return font == &m_PercentFont ? m_pPercentGdiplusFont.get() : COsdInfo::GdiplusFontFor(font);
  }
};

// CSnapshotNumOsd: a camera with the number of snapshots below it, "--" while the count is 0.
class CSnapshotNumOsd : public COsdInfo {
  DECLARE_DYNAMIC(CSnapshotNumOsd)

 public:
  explicit CSnapshotNumOsd(const PageHost* host) : COsdInfo(false, false, 0, host) {}
  CString GetText() override;
  void AppendToRenderer(int show) override;
  void UpdateInRenderer() override;

  CString m_strLabel;
  int m_nCount = 0;

 protected:
  void DrawContent(CDC* dc, const CRect& rect) override;
};
