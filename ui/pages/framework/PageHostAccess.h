// PageHostAccess.h: IPageAccess, the parental lock and conditional access as pages see them.
#pragma once

#include <utility>
#include <vector>

#include "engine/program/RatingRegionTable.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// IPageAccess: the frame's parental lock over the views and the state of its CA module and CI
// slots. Implemented by the frame; UI thread only.
class IPageAccess {
 public:
  virtual ~IPageAccess() = default;

  // --- parental control ---
  // The user typed the parental password: blocked views show their video.
  virtual BOOL IsParentalUnlocked() const = 0;
  // Asks for the password in the frame's box until it is right or the box is cancelled; TRUE
  // when the lock was opened.
  virtual BOOL AskParentalPassword() = 0;
  // Checks the rating of view index now, blocking or releasing it.
  virtual void CheckParentalControl(int index) = 0;
  // The text of a content advisory's (dimension, value) pairs by the frame's table of region
  // (2 Canadian, 5 downloaded, else US): known values joined by "-", "MPAA-" before a US film
  // rating; empty when no pair is in the table.
  virtual CString GetRatingText(int region, const std::vector<std::pair<int, int>>& pairs) const = 0;
  // The typed password against the stored hash: TRUE opens the lock for the rest of the session
  // (IsParentalUnlocked); an empty or wrong one changes nothing.
  virtual BOOL UnlockParental(LPCWSTR password) = 0;
  // The number of dimensions of the downloaded rating-region table (region 5); 0 without one.
  virtual int GetDownloadedDimensionCount() const = 0;
  // A copy of the frame's table of region (2 Canada, 5 downloaded, else US).
  virtual RatingRegionTable GetRatingRegionTable(int region) const = 0;
  // Checks the rating of every view now (after the parental settings changed).
  virtual void CheckParentalControlAll() = 0;

  // --- conditional access ---
  // The CA module reported itself initialised.
  virtual BOOL IsCaReady() const = 0;
  // The combo card's model slots; without the model 0 (ready) and -1 (device).
  virtual int IsCiSlot1Ready() const = 0;
  virtual int IsCiSlot2Ready() const = 0;
  virtual int GetCiSlot1Id() const = 0;
  virtual int GetCiSlot2Id() const = 0;
  // The two-slot card serves two CAMs at once (its first module then decodes DVB-T or DVB-C).
  virtual void SetDualCamMode(BOOL on) = 0;
  // Ends the CI/CA handling (after its modules' standards changed); nothing when none runs.
  virtual void StopCica() = 0;
  // The two-slot CAM card runs its slots as one dual-CAM device.
  virtual BOOL IsDualCamMode() const = 0;
};
