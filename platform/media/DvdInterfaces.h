// DvdInterfaces.h: the DVD navigator interfaces the shell calls (IDvdControl2, IDvdInfo2)
// and the types they carry. Stands in for the DVD part of DirectShow's interfaces; backed by
// whoever offers them (the streaming engine's DVD graph).
// Differs from Windows: only the methods this system calls are declared, in an order of our
// own, since both sides are ours; command objects are never handed out (a non-null IDvdCmd**
// receives null).
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

struct IDvdCmd;

struct DVD_HMSF_TIMECODE {
  BYTE bHours;
  BYTE bMinutes;
  BYTE bSeconds;
  BYTE bFrames;
};

struct DVD_PLAYBACK_LOCATION2 {
  ULONG TitleNum;
  ULONG ChapterNum;
  DVD_HMSF_TIMECODE TimeCode;
  ULONG TimeCodeFlags;
};

enum DVD_DOMAIN {
  DVD_DOMAIN_FirstPlay = 1,
  DVD_DOMAIN_VideoManagerMenu = 2,
  DVD_DOMAIN_VideoTitleSetMenu = 3,
  DVD_DOMAIN_Title = 4,
  DVD_DOMAIN_Stop = 5,
};

enum DVD_MENU_ID {
  DVD_MENU_Title = 2,
  DVD_MENU_Root = 3,
  DVD_MENU_Subpicture = 4,
  DVD_MENU_Audio = 5,
  DVD_MENU_Angle = 6,
  DVD_MENU_Chapter = 7,
};

enum DVD_RELATIVE_BUTTON {
  DVD_Relative_Upper = 1,
  DVD_Relative_Lower = 2,
  DVD_Relative_Left = 3,
  DVD_Relative_Right = 4,
};

inline constexpr IID IID_IDvdControl2 = zplatform::base::GuidFromText("{33BC7430-EEC0-11D2-8201-00A0C9D74842}");
inline constexpr IID IID_IDvdInfo2 = zplatform::base::GuidFromText("{34151510-EEC0-11D2-8201-00A0C9D74842}");

// Navigation. Every call answers S_OK when done, VFW_E_DVD_INVALIDDOMAIN-like failures as
// E_UNEXPECTED (no disc or not playing), E_INVALIDARG for a stream, chapter or angle the
// current title does not have.
struct IDvdControl2 : IUnknown {
  // The folder holding VIDEO_TS (or VIDEO_TS itself); E_FAIL when it holds no readable disc.
  STDMETHOD(SetDVDDirectory)(LPCWSTR path) = 0;
  STDMETHOD(PlayForwards)(double speed, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(PlayBackwards)(double speed, DWORD flags, IDvdCmd** cmd) = 0;
  // Chapters count from 1 within the current title.
  STDMETHOD(PlayChapter)(ULONG chapter, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(PlayNextChapter)(DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(PlayPrevChapter)(DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(PlayAtTime)(DVD_HMSF_TIMECODE* time, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(ShowMenu)(DVD_MENU_ID menu, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(SelectRelativeButton)(DVD_RELATIVE_BUTTON button) = 0;
  STDMETHOD(ActivateButton)() = 0;
  // Streams and angles: audio and sub-picture from 0, angles from 1.
  STDMETHOD(SelectAudioStream)(ULONG stream, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(SelectSubpictureStream)(ULONG stream, DWORD flags, IDvdCmd** cmd) = 0;
  STDMETHOD(SelectAngle)(ULONG angle, DWORD flags, IDvdCmd** cmd) = 0;
  // Menu buttons under a point of the picture, in the picture's own pixels (its size from
  // IDvdInfo2::GetCurrentPictureSize): E_UNEXPECTED outside a menu, E_INVALIDARG where no
  // button lies.
  STDMETHOD(SelectAtPosition)(POINT point) = 0;
  STDMETHOD(ActivateAtPosition)(POINT point) = 0;
};

// What is playing. Out-pointers stay untouched on failure.
struct IDvdInfo2 : IUnknown {
  STDMETHOD(GetCurrentLocation)(DVD_PLAYBACK_LOCATION2* location) = 0;
  STDMETHOD(GetTotalTitleTime)(DVD_HMSF_TIMECODE* total, ULONG* timeCodeFlags) = 0;
  STDMETHOD(GetCurrentDomain)(DVD_DOMAIN* domain) = 0;
  // Titles count from 1.
  STDMETHOD(GetNumberOfChapters)(ULONG title, ULONG* chapters) = 0;
  STDMETHOD(GetCurrentAudio)(ULONG* available, ULONG* current) = 0;
  // The stream's language as a locale id (0 when the disc names none).
  STDMETHOD(GetAudioLanguage)(ULONG stream, LCID* language) = 0;
  STDMETHOD(GetCurrentSubpicture)(ULONG* available, ULONG* current, BOOL* disabled) = 0;
  STDMETHOD(GetSubpictureLanguage)(ULONG stream, LCID* language) = 0;
  STDMETHOD(GetCurrentAngle)(ULONG* available, ULONG* current) = 0;
  // The button (from 1) under a point of the picture; failures as SelectAtPosition's.
  STDMETHOD(GetButtonAtPosition)(POINT point, ULONG* button) = 0;
  // The size of the picture the button positions refer to (the showing menu's);
  // E_UNEXPECTED outside a menu.
  STDMETHOD(GetCurrentPictureSize)(ULONG* width, ULONG* height) = 0;
};

DECLARE_INTERFACE_IID(IDvdControl2, IID_IDvdControl2);
DECLARE_INTERFACE_IID(IDvdInfo2, IID_IDvdInfo2);
