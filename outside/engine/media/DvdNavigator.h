// DvdNavigator: the DVD graph's navigator, offering IDvdControl2 and IDvdInfo2 over a disc
// folder's structure (DvdDisc): the current title, chapter, streams, angle, rate and domain.
// Created and held by the DVD graph, handed out by its lookup; any thread calls in, guarded.
// The title menu moves between its buttons and plays the title of the activated one; a disc
// without that menu answers ShowMenu with E_UNEXPECTED; a command object is never made.
#pragma once

#include <functional>
#include <mutex>

#include "outside/engine/media/DvdDisc.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/com/UnknownImpl.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class ZOUTSIDE_API DvdNavigator final : public zplatform::com::CUnknownImpl<IDvdControl2, IDvdInfo2> {
 public:
  DvdNavigator() = default;

  // --- IDvdControl2 ---
  HRESULT SetDVDDirectory(LPCWSTR path) override;
  HRESULT PlayForwards(double speed, DWORD flags, IDvdCmd** cmd) override;
  HRESULT PlayBackwards(double speed, DWORD flags, IDvdCmd** cmd) override;
  HRESULT PlayChapter(ULONG chapter, DWORD flags, IDvdCmd** cmd) override;
  HRESULT PlayNextChapter(DWORD flags, IDvdCmd** cmd) override;
  HRESULT PlayPrevChapter(DWORD flags, IDvdCmd** cmd) override;
  HRESULT PlayAtTime(DVD_HMSF_TIMECODE* time, DWORD flags, IDvdCmd** cmd) override;
  HRESULT ShowMenu(DVD_MENU_ID menu, DWORD flags, IDvdCmd** cmd) override;
  HRESULT SelectRelativeButton(DVD_RELATIVE_BUTTON button) override;
  HRESULT ActivateButton() override;
  HRESULT SelectAudioStream(ULONG stream, DWORD flags, IDvdCmd** cmd) override;
  HRESULT SelectSubpictureStream(ULONG stream, DWORD flags, IDvdCmd** cmd) override;
  HRESULT SelectAngle(ULONG angle, DWORD flags, IDvdCmd** cmd) override;
  HRESULT SelectAtPosition(POINT point) override;
  HRESULT ActivateAtPosition(POINT point) override;

  // --- IDvdInfo2 ---
  HRESULT GetCurrentLocation(DVD_PLAYBACK_LOCATION2* location) override;
  HRESULT GetTotalTitleTime(DVD_HMSF_TIMECODE* total, ULONG* timeCodeFlags) override;
  HRESULT GetCurrentDomain(DVD_DOMAIN* domain) override;
  HRESULT GetNumberOfChapters(ULONG title, ULONG* chapters) override;
  HRESULT GetCurrentAudio(ULONG* available, ULONG* current) override;
  HRESULT GetAudioLanguage(ULONG stream, LCID* language) override;
  HRESULT GetCurrentSubpicture(ULONG* available, ULONG* current, BOOL* disabled) override;
  HRESULT GetSubpictureLanguage(ULONG stream, LCID* language) override;
  HRESULT GetCurrentAngle(ULONG* available, ULONG* current) override;
  HRESULT GetButtonAtPosition(POINT point, ULONG* button) override;
  HRESULT GetCurrentPictureSize(ULONG* width, ULONG* height) override;

  // The folder the disc came from (UTF-8), empty before SetDVDDirectory succeeded.
  std::string Folder() const;
  // Called (outside the navigator's lock) with the title and chapter after each chapter jump;
  // null removes it, waiting for a call in flight, so its owner may go afterwards.
  void SetJumpHandler(std::function<void(ULONG, ULONG)> handler);
  // The same for menu commands, and for the playing title's time in seconds (false: none).
  void SetCommandHandler(std::function<void(DvdCommand)> handler);
  void SetTitleTimeSource(std::function<bool(double*)> source);

 private:
  ~DvdNavigator() override = default;
  // The current title, or null without a disc; caller holds mutex_.
  const DvdTitle* Title() const REQUIRES(mutex_);
  HRESULT Play(double speed, bool forward, IDvdCmd** cmd);
  HRESULT Select(ULONG DvdNavigator::*field, size_t (*count)(const DvdTitle&), ULONG first, ULONG n, IDvdCmd** cmd);
  // The language of one of the current title's audio or sub-picture streams.
  HRESULT LanguageOf(std::vector<std::string> DvdTitle::*streams, ULONG stream, LCID* language) const;

  // Tells the handler of a jump to title_/chapter_ as they are now.
  void TellJump();
  void TellCommand(DvdCommand command);
  // Moves the selected menu button along one of its neighbour fields.
  HRESULT Move(int DvdButton::*to, DvdCommand command);
  // The menu button (from 1) under the point, 0 for none; caller holds mutex_.
  ULONG ButtonAt(POINT point) const REQUIRES(mutex_);
  // The moves that take the selection from button `from` to button `to` along the buttons'
  // neighbours, shortest first; empty when the neighbours do not lead there.
  std::vector<DvdCommand> PathBetween(ULONG from, ULONG to) const REQUIRES(mutex_);

  zplatform::sys::Mutex handlerMutex_;  // held while the handler runs
  std::function<void(ULONG, ULONG)> jump_ GUARDED_BY(handlerMutex_);
  std::function<void(DvdCommand)> command_ GUARDED_BY(handlerMutex_);
  std::function<bool(double*)> titleTime_ GUARDED_BY(handlerMutex_);
  mutable zplatform::sys::Mutex mutex_;
  std::string folder_ GUARDED_BY(mutex_);
  DvdDisc disc_ GUARDED_BY(mutex_);
  ULONG title_ GUARDED_BY(mutex_) = 0;  // from 1; 0 without a disc
  ULONG chapter_ GUARDED_BY(mutex_) = 0;
  ULONG audio_ GUARDED_BY(mutex_) = 0;
  ULONG subpicture_ GUARDED_BY(mutex_) = 0;
  ULONG angle_ GUARDED_BY(mutex_) = 1;
  double rate_ GUARDED_BY(mutex_) = 1.0;
  bool forward_ GUARDED_BY(mutex_) = true;
  bool inMenu_ GUARDED_BY(mutex_) = false;  // the title menu shows
  ULONG button_ GUARDED_BY(mutex_) = 0;     // the selected menu button, from 1
};

}  // namespace zoutside::engine
