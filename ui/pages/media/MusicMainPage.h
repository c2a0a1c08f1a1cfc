// MusicMainPage.h: CMusicMainPage, the music player (page 25): the play list of "Playback.dat"
// played through the frame in order or shuffled, repeated on request, reordered and trimmed,
// with a position slider.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"

class CEffectSlider;
class CPlayListInfo;
class CProgList;

// The page's edits reach the frame's play list only while the frame plays this list. Owned by
// the page linker; UI thread only.
class CMusicMainPage : public CMorlPage {
 public:
  static constexpr int kPageId = kMusicPage;
  static constexpr UINT kList = 3222, kSlider = 3417, kPositionLabel = 3542;
  static constexpr UINT kInOrder = 3217, kShuffle = 3218, kLoop = 3219, kBrowse = 3220, kClear = 3221;
  static constexpr UINT kScrollDown = 3223, kScrollUp = 3224, kSeekBack = 3415, kSeekOn = 3416;
  static constexpr UINT kPositionTimer = 1, kPositionPeriod = 500;

  explicit CMusicMainPage(CPageLinker* linker);
  ~CMusicMainPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  void UpdateButtonStates() override;

  void PlayIndex(int index);
  void MoveItemDown(int index);
  void MoveItemUp(int index);
  void RemoveItem(int index);

  // --- state, for the tests ---
  CProgList* GetList() const { return m_pList.get(); }
  CEffectSlider* GetSlider() const { return m_pSlider.get(); }
  const std::vector<CString>* GetPaths() const;
  bool IsPlaying() const { return m_bPlaying; }
  CString& LastFolder() { return m_strLastFolder; }

 private:
  void ClearList();
  // Finds out whether the frame plays this list and selects its row.
  void CheckPlaying();
  // The slider and seek buttons follow the current file's length, the timer runs; or all off.
  void FollowDuration();
  void DisableSlider();
  void UpdatePositionLabel();
  void SelectPlaybackRow();
  void HandToFrame();

  CPlayListInfo* m_pPlayList = nullptr;  // owned; CPlayListInfo::Save destroys it
  std::unique_ptr<CProgList> m_pList;
  std::unique_ptr<CEffectSlider> m_pSlider;
  CFont m_ListFont;
  CWnd* m_pPositionLabel = nullptr;  // a control of the page's table while current
  bool m_bPlaying = false;
  DWORD m_nPlayMode = 0;
  DWORD m_bLoop = 1;
  CString m_strLastFolder;
  UINT_PTR m_nTimer = 0;
  CRect m_rcList{433, 300, 1095, 675};
  CRect m_rcSlider{483, 888, 1096, 921};
};
