// TvTeletextPage.h: CTvTeletextPage, the full-video teletext page (page 12): the engine's
// decoder draws the pages; this page turns it on and off and chooses pages by typed numbers,
// colour keys, jumps and clicks.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "ui/pages/framework/BlankPage.h"
#include "ui/pages/tv/TeletextEntry.h"

// CTvTeletextPage: made by the page factory and kept; UI thread only. The decoder's page-event
// callback runs on the engine's thread and only posts kTeletextPageEvent to the frame; the page
// handles it when it is still current. The callback is unregistered on deactivation, which the
// engine returns from only when no call of it is running.
class CTvTeletextPage : public CBlankPage {
 public:
  static constexpr int kPageId = 12;
  static constexpr UINT_PTR kShowTimerId = 1;
  static constexpr UINT kShowDelayMs = 2000;  // the decoder collects pages meanwhile

  explicit CTvTeletextPage(CPageLinker* linker);
  ~CTvTeletextPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // Teletext on or off for the current view; FALSE when the decoder refuses. The last page of
  // the view is shown kShowDelayMs later, by timer (the interface keeps running).
  BOOL StartTeletext(BOOL on);
  // The decoder's notice (a, b, c); (1, 100) jumps to the index once and stops listening.
  void HandlePageEvent(LONG a, LONG b, LONG c);

  // --- state, for the tests ---
  int GetPage() const { return m_nPage; }
  int GetSubPage() const { return m_nSubPage; }
  BOOL GetBackground() const { return m_bBackground; }
  const CString& GetCountry() const { return m_strCountry; }
  bool IsListening() const { return m_bListening; }

 private:
  struct EventTarget;
  static void OnPageEvent(LONG a, LONG b, LONG c, void* context);
  void Listen(bool on);
  void OnDigit(int digit);
  void ShowPage(int page, int subPage);
  void SetBackgroundMode(BOOL on);
  void Jump(LONG mode);
  void ShowSubtitlePage();
  void LoadCountry();

  int m_nDeviceId = 0;
  int m_nPage = 100;
  int m_nSubPage = 0;
  int m_nSubtitlePage = 100;
  int m_nSubtitleSubPage = 0;
  zanti::tv::TeletextEntry m_Entry;
  BOOL m_bBackground = 1;
  CString m_strCountry;
  UINT_PTR m_nShowTimer = 0;
  bool m_bListening = false;
  std::unique_ptr<EventTarget> m_pEventTarget;  // the callback's context; lives while registered
};
