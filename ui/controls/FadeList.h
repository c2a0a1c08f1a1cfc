// FadeList.h: CFadeList, the effect list whose content slides and cross-fades after each sort.
#pragma once

#include <memory>

#include "ui/controls/EffectList.h"

// CFadeList: after SortItems (with the window present) the old picture moves out and the new one
// moves in on window timer 1 (30 ms) until the offset passes a ninth of the design height; a
// direction below 1 slides up, else down. Paints its whole area (no background cache).
// User-interface thread only.
class CFadeList : public CEffectList {
 public:
  CFadeList();
  ~CFadeList() override;
  bool IsFading() const { return m_nFadeTimer != 0; }
  int GetFadeOffset() const { return m_nFadeOffset; }

 protected:
  void OnAfterSort(int param) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  int m_nFadeStep = 0;
  int m_nFadeOffset = 0;
  std::unique_ptr<CBitmap> m_pOldPicture;
  std::unique_ptr<CBitmap> m_pNewPicture;
  UINT_PTR m_nFadeTimer = 0;

 private:
  void StopFade();
};
