// TimerRules.h: the rules of the timer editor that need no window: which formats a source
// offers, format names of list items, recordable time, set-top-box channel syntax, the combo
// item codes, field bounds and the service's result texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/config/RecordFormatProfile.h"
#include "platform/base/CString.h"

namespace zanti::record {

// Which format list a source kind shows.
enum FormatClass : int {
  kFormatsAnalog = 0,   // kinds 1 to 3
  kFormatsFm = 1,       // kind 4
  kFormatsDigital = 2,  // kinds 5 to 8 and 10
  kFormatsHdInput = 3,  // kinds 11 to 13
  kFormatsNone = 255,   // ATSC QAM and anything else: no list
};
FormatClass FormatClassOf(int sourceKind);

// One item of the format list: a skin text or a literal item text, and the format name it stands
// for (an empty name leaves the editor's format as it was).
struct FormatItem {
  int textId = 0;
  const wchar_t* literal = nullptr;
  CString name;
};

// The analog capture list from the card's format bit mask.
std::vector<FormatItem> AnalogFormats(LONG mask);
// The FM radio list.
std::vector<FormatItem> FmFormats();
// Which optional profiles the device can record (answered by the engine for each name).
struct ProfileSupport {
  bool h264 = false, ipod = false, iphone = false, ipad = false, appletv = false;
  bool mpeg2Hd = false, aviHd = false;  // the HD-input list only
};
// The digital list: the TV editor's MPEG-2 item is text 576 on an ATSC device, else 569.
std::vector<FormatItem> DigitalFormats(bool radio, bool atscDevice, const ProfileSupport& support);
std::vector<FormatItem> HdInputFormats(const ProfileSupport& support);
// The list of a source kind (analog needs the mask; the others ignore it).
std::vector<FormatItem> FormatsOf(int sourceKind, bool radio, LONG mask, bool atscDevice, const ProfileSupport& support);
// The item the device's configured format selects; 0 when none is named so.
int DefaultFormatIndex(const std::vector<FormatItem>& items, const CString& configured);
// The "H.264" item's format name for a source kind.
CString H264NameOf(int sourceKind);

// Bytes per second a recording of the named format writes with this profile; 0 when the profile
// gives no rate (the time left is then unknown).
uint32_t FormatBytesPerSecond(const CString& format, const zanti::config::RecordFormatProfile& profile);
// Whole minutes of recording in freeBytes; nullopt when the rate is 0.
std::optional<uint64_t> RemainMinutes(uint64_t freeBytes, uint32_t bytesPerSecond);
// Free bytes for this user on the file system holding folder (statvfs); nullopt when the folder
// cannot be queried.
std::optional<uint64_t> FreeBytesOf(const CString& folder);

// A set-top-box channel: digits, one "." between two numbers only when the box shows points.
struct StbChannel {
  CString major, minor;
};
inline constexpr int kMaxStbChannelLength = 15;
std::optional<StbChannel> ParseStbChannel(const CString& text, bool pointAllowed);

// The after-recording combo: item to action code and back (standby and hibernate are listed only
// with sleep support). An action the list cannot show is shown and kept as 0 (none).
int AfterActionOfItem(int item, bool sleepSupported);
int ItemOfAfterAction(int action, bool sleepSupported);
std::vector<int> AfterActionTextIds(bool sleepSupported);

// The kind combo lists watch (kind 2), recording (1), record (0).
inline int KindOfItem(int item) { return item >= 0 && item <= 2 ? 2 - item : 0; }
inline int ItemOfKind(int kind) { return kind >= 0 && kind <= 2 ? 2 - kind : 2; }

// The page's repetition choice (0 once, 1 weekly, 2 daily) and the entry's repeat mode.
int RepeatModeOfChoice(int choice);
int RepeatChoiceOfMode(int mode);

// Field bounds; the value when accepted.
std::optional<int> AcceptHour(const CString& text);
std::optional<int> AcceptMinute(const CString& text);
inline constexpr int64_t kMaxDurationMinutes = 525600;  // a 365-day year, excluded
std::optional<int64_t> AcceptDuration(const CString& hours, const CString& minutes);
// The storage page's time limit of a recording: 1 to 525600 minutes, both included.
std::optional<int> AcceptRecordTime(const CString& text);
inline constexpr int kMinSplitMb = 2;  // the timer page's; the storage page asks at least 10
std::optional<int> AcceptSplitSize(const CString& text, DWORD maxMb, int minMb = kMinSplitMb);

// The text id shown for a service result; 0 for success, -1 for "Unknown error!".
int ResultTextId(int result);

// Week days: the page keeps Monday first, the week calendar Sunday first.
inline int SundayFirstIndex(int mondayFirst) { return (mondayFirst + 1) % 7; }
// "Mon, Wed" for the flagged days, Monday to Sunday; empty with none.
CString DaysText(const int mondayFirstFlags[7]);

// pattern with each "%d" replaced by the next number (missing ones as 0) and "%%" as "%"; any
// other conversion stays as text, so a skin text cannot make the format read what it lacks.
CString FormatSkinInts(const CString& pattern, std::initializer_list<long long> numbers);

// pattern with its first "%s" replaced by text, checked as FormatSkinInts is.
CString FormatSkinString(const CString& pattern, const CString& text);

// The source list's item text ids for a kind: {text} or {digital text, system text}; empty when
// the variant does not list the kind.
std::vector<int> SourceTextIds(int sourceKind, bool radio);

// Audio-mode items (text id, data) after "Auto" (306, 0), by country audio standard and the
// device's mode mask.
struct AudioItem {
  int textId;
  int data;
};
std::vector<AudioItem> AnalogAudioItems(int standard, LONG mask);

}  // namespace zanti::record
