// SettingAboutPage.h: the about page (58): product name, version and build, the versions of the
// maker's installed drivers over a picture revealed from its centre, the lines that do not fit
// scrolling upwards, and two buttons opening the product and support web pages.
#pragma once

#include <memory>
#include <vector>

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/settings/AboutText.h"

// CSettingAboutPage: texts are gathered at each activation; the first paint loads the picture,
// the next ones reveal it (timer 1), then the texts appear and scroll (timer 2) unless the mouse
// rests over them. The links open only http(s) addresses, through the desktop's URL opener.
// Owned by the page linker; UI thread only.
class CSettingAboutPage : public CMorlPage {
 public:
  static constexpr int kPageId = 58;
  static constexpr UINT kProductLink = 3874, kSupportLink = 3875;
  static constexpr UINT_PTR kRevealTimer = 1, kScrollTimer = 2;

  CSettingAboutPage(int pageId, CPageLinker* linker);

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnTimer(UINT_PTR id) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnBtnClicked(UINT id) override;

  // Version line and the maker's drivers, from the configuration and the platform's list.
  void AppendDriverVersions();
  // One scroll step unless the mouse rests over the text window.
  void OnScrollTick();
  // Opens link through the desktop's URL opener; false (nothing started) for anything but a
  // plain http(s) address.
  static bool OpenLink(const CString& link);

  const CString& VersionLine() const { return m_strVersion; }
  const std::vector<zanti::settings::AboutDriver>& Drivers() const { return m_Drivers; }
  const std::vector<zanti::settings::AboutLine>& Lines() const { return m_Lines.lines; }
  bool Scrolling() const { return m_Lines.scrolling; }
  bool RevealComplete() const { return m_bRevealDone; }

 private:
  void DrawPicture(CDC* dc);
  void DrawTexts(CDC* dc);
  void BuildTextLines(CDC* dc);
  void MakeFont(CFont& font, int weight);
  void Invalidate();
  void OpenMachineLink(LONG (CMorlConfigure::*get)(CString&));

  std::unique_ptr<CBitmap> m_pPicture;
  SIZE m_Picture{0, 0};
  int m_nShownW = 0, m_nShownH = 0;
  bool m_bRevealDone = false;
  bool m_bRtl = false;
  CString m_strName = L"ZantiQuorvane 3D";
  CString m_strVersion;
  CString m_strLink1, m_strLink2;
  std::vector<zanti::settings::AboutDriver> m_Drivers;
  zanti::settings::AboutLines m_Lines;
  CFont m_TextFont, m_MeasureFont;
  int m_nPictureX = 336, m_nPictureY = 384, m_nPictureLeft = 336, m_nTextX = 551, m_nReentryBase = 384,
      m_nNameY = 414, m_nWindowTop = 496, m_nWindowBottom = 801, m_nShift = 0;
  UINT_PTR m_nRevealTimer = 0, m_nScrollTimer = 0;
};
