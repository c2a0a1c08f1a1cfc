// TimerRules.cpp: the timer editor's rules.
#include "ui/pages/record/TimerRules.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <cwchar>
#include <string>

#include "engine/core/SourceKind.h"

namespace zanti::record {

namespace {

// Turns source kinds, card masks, profile rates and typed text into the lists, numbers and text
// ids the timer editor shows. FormatsOf gets the class of a kind from FormatClassOf and hands over
// to the matching list builder. The names in those items are also the keys that DefaultFormatIndex
// and FormatBytesPerSecond compare, so a name changed in one place must change in the others. The
// Accept functions share WholeNumber and answer nullopt for refused text. Nothing is kept between
// calls.
FormatItem Text(int id, const wchar_t* name) { return FormatItem{id, nullptr, name}; }
FormatItem Literal(const wchar_t* text) { return FormatItem{0, text, text}; }

// Offsets of the profile's rate fields.
constexpr size_t kWavBytesPerSecond = 548, kMpegVideoRate = 540, kMpegAudioRate = 568, kH264VideoRate = 548;

// kbit/s times 1000, then divided by 8 through the shift: 384 gives 384000 bits and 48000 bytes. A
// rate of 0 or less gives 0, which RemainMinutes takes as unknown.
uint32_t KbitToBytes(int64_t kbit) {
  // Computed in 32 bits, as the stored profiles' rates were sized for.
  return kbit <= 0 ? 0u : static_cast<uint32_t>(static_cast<uint32_t>(kbit) * 1000u) >> 3;
}

// Accepts digits only, after dropping blanks at both ends, so a sign is refused and the result is
// never negative; callers need no test for that. Leading zeros count towards the length.
std::optional<long> WholeNumber(const CString& text) {
  std::wstring s(text.GetString());
  while (!s.empty() && s.front() == L' ') s.erase(s.begin());
  while (!s.empty() && s.back() == L' ') s.pop_back();
  // Nine digits reach at most 999999999, which fits even a 32-bit long, so wcstol cannot overflow.
  if (s.empty() || s.size() > 9) return std::nullopt;
  for (wchar_t c : s)
    if (c < L'0' || c > L'9') return std::nullopt;
  return std::wcstol(s.c_str(), nullptr, 10);
}

}  // namespace

// The range tests rely on the order of the source constants. SOURCE_DMBTH lies outside the run
// from DVBT to ATSC and is tested by itself; a kind that no test takes has no format list.
FormatClass FormatClassOf(int kind) {
  if (kind >= SOURCE_ANALOG_TV && kind <= SOURCE_SVIDEO) return kFormatsAnalog;
  if (kind == SOURCE_FM_RADIO) return kFormatsFm;
  if ((kind >= SOURCE_DVBT && kind <= SOURCE_ATSC) || kind == SOURCE_DMBTH) return kFormatsDigital;
  if (kind >= SOURCE_COMPONENT && kind <= SOURCE_DSUB) return kFormatsHdInput;
  return kFormatsNone;
}

// Uses the same ranges as FormatClassOf, so the name agrees with the one the list builders give.
// Any kind outside the digital and HD ranges gets the analog name.
CString H264NameOf(int kind) {
  if ((kind >= SOURCE_DVBT && kind <= SOURCE_ATSC) || kind == SOURCE_DMBTH) return L"H.264_DTV";
  if (kind >= SOURCE_COMPONENT && kind <= SOURCE_DSUB) return L"H.264_HD";
  return L"H.264_ATV";
}

std::vector<FormatItem> AnalogFormats(LONG mask) {
  std::vector<FormatItem> items;
  // The shift binds tighter than the &, so this reads bit n: mask 0x42 has bits 1 and 6 and lists
  // MPEG2 and DVD.
  const auto bit = [mask](int n) { return (mask >> n & 1) != 0; };
  if (bit(0)) items.push_back(Text(234, L"MPEG1"));
  if (bit(1)) items.push_back(Text(184, L"MPEG2"));
  if (bit(2)) items.push_back(Text(250, L""));  // listed, but names no profile of its own
  if (bit(3)) items.push_back(Text(251, L"AVI"));
  if (bit(4)) items.push_back(Text(236, L"VCD"));
  if (bit(5)) items.push_back(Text(235, L"SVCD"));
  if (bit(6)) items.push_back(Text(233, L"DVD"));
  if (bit(7)) items.push_back(Text(232, L"WAV"));
  if (bit(8)) {
    items.push_back(Text(498, L"WMA"));
    items.push_back(Text(497, L"WMV"));
  }
  if (bit(9)) {
    items.push_back(Text(446, L"H.264_ATV"));
    items.push_back(Text(447, L"iPod"));
    for (const wchar_t* device : {L"iPhone", L"iPad", L"AppleTV"}) items.push_back(Literal(device));
  }
  return items;
}

std::vector<FormatItem> FmFormats() { return {Text(232, L"WAV"), Text(498, L"WMA")}; }

std::vector<FormatItem> DigitalFormats(bool radio, bool atscDevice, const ProfileSupport& s) {
  // Radio returns before support is looked at, so no video format is offered even when the device
  // could record it.
  if (radio) return {Text(570, L"AUDIOONLY"), Text(498, L"WMA")};
  // These four are listed whatever the support, so item 0, the fallback of DefaultFormatIndex,
  // exists and is MPEG2.
  std::vector<FormatItem> items{Text(atscDevice ? 576 : 569, L"MPEG2"), Text(570, L"AUDIOONLY"), Text(497, L"WMV"),
                                Text(498, L"WMA")};
  if (s.h264) items.push_back(Text(446, L"H.264_DTV"));
  if (s.ipod) items.push_back(Text(447, L"iPod"));
  if (s.iphone) items.push_back(Literal(L"iPhone"));
  if (s.ipad) items.push_back(Literal(L"iPad"));
  if (s.appletv) items.push_back(Literal(L"AppleTV"));
  return items;
}

std::vector<FormatItem> HdInputFormats(const ProfileSupport& s) {
  std::vector<FormatItem> items;
  // The HD items reuse text ids 184 and 251 of the analog list but carry names of their own; the
  // name, not the text id, tells the formats apart.
  if (s.mpeg2Hd) items.push_back(Text(184, L"MPEG2_HD"));
  if (s.aviHd) items.push_back(Text(251, L"AVI_HD"));
  items.push_back(Text(498, L"WMA"));
  items.push_back(Text(497, L"WMV"));
  if (s.h264) items.push_back(Text(446, L"H.264_HD"));
  if (s.ipod) items.push_back(Text(447, L"iPod"));
  if (s.iphone) items.push_back(Literal(L"iPhone"));
  if (s.ipad) items.push_back(Literal(L"iPad"));
  if (s.appletv) items.push_back(Literal(L"AppleTV"));
  return items;
}

std::vector<FormatItem> FormatsOf(int kind, bool radio, LONG mask, bool atscDevice, const ProfileSupport& support) {
  switch (FormatClassOf(kind)) {
    case kFormatsAnalog: return AnalogFormats(mask);
    case kFormatsFm: return FmFormats();
    case kFormatsDigital: return DigitalFormats(radio, atscDevice, support);
    case kFormatsHdInput: return HdInputFormats(support);
    default: return {};
  }
}

// Skips nameless items, so an empty configured format cannot select one. The 0 returned without a
// match also comes back for an empty list, so it is no proof that an item exists.
int DefaultFormatIndex(const std::vector<FormatItem>& items, const CString& configured) {
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].name.IsEmpty() && items[i].name == configured) return static_cast<int>(i);
  return 0;
}

uint32_t FormatBytesPerSecond(const CString& f, const zanti::config::RecordFormatProfile& p) {
  // WAV and H.264 read the same offset, 548, in different units: here the number is already bytes
  // per second, below it is kbit/s. The format name alone decides which holds.
  if (f == L"WAV") return static_cast<uint32_t>(std::max(0, p.Int(kWavBytesPerSecond)));
  if (f == L"AUDIOONLY") return KbitToBytes(p.Int(kMpegAudioRate));
  if (f == L"H.264_ATV" || f == L"H.264_DTV" || f == L"H.264_HD" || f == L"iPod" || f == L"iPhone" || f == L"iPad" ||
      f == L"AppleTV")
    return KbitToBytes(p.Int(kH264VideoRate));
  if (f == L"WMV") return 125000;
  if (f == L"WMA") return 12500;
  if (f == L"TS") return 1000000;
  // Every other name, MPEG1 and DVD among them, is taken as MPEG video plus audio: 6000 + 384
  // kbit/s gives 798000 bytes. The sum is made in 64 bits so that two large ints cannot overflow.
  return KbitToBytes(static_cast<int64_t>(p.Int(kMpegVideoRate)) + p.Int(kMpegAudioRate));
}

std::optional<uint64_t> RemainMinutes(uint64_t freeBytes, uint32_t bytesPerSecond) {
  if (bytesPerSecond == 0) return std::nullopt;  // a profile without a rate: the time is unknown
  // Both divisions round down, so a started minute is not promised.
  return freeBytes / bytesPerSecond / 60;
}

std::optional<uint64_t> FreeBytesOf(const CString& folder) {
  if (folder.IsEmpty()) return std::nullopt;
  struct statvfs fs {};
  if (::statvfs(CStringA(folder).GetString(), &fs) != 0) return std::nullopt;
  // f_bavail leaves out blocks reserved for privileged users and counts in units of f_frsize. The
  // cast comes first so that the product is made in 64 bits.
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

std::optional<StbChannel> ParseStbChannel(const CString& text, bool pointAllowed) {
  const int length = text.GetLength();
  if (length == 0 || length > kMaxStbChannelLength) return std::nullopt;
  int point = -1;
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') continue;
    // A point needs a digit on both sides and may come once, so "12.", ".3" and "1.2.3" are
    // refused. An empty minor therefore means that no point was typed.
    if (c != L'.' || !pointAllowed || point >= 0 || i == 0 || i == length - 1) return std::nullopt;
    point = i;
  }
  if (point < 0) return StbChannel{text, CString()};
  // For "12.3" point is 2: Left(2) gives "12" and Mid(3) gives "3".
  return StbChannel{text.Left(point), text.Mid(point + 1)};
}

int AfterActionOfItem(int item, bool sleep) {
  switch (item) {
    case 1: return 1;
    case 2: return 3;
    // Without sleep support the list lacks the two sleep items, so its last item moves from 5 up
    // to 3 and must still give action 5.
    case 3: return sleep ? 2 : 5;
    case 4: return sleep ? 4 : 0;
    case 5: return sleep ? 5 : 0;
    default: return 0;
  }
}

int ItemOfAfterAction(int action, bool sleep) {
  switch (action) {
    case 1: return 1;
    case 3: return 2;
    // Actions 2 and 4 have no item without sleep support and fall back to item 0; storing that
    // item again turns the action into 0.
    case 2: return sleep ? 3 : 0;
    case 4: return sleep ? 4 : 0;
    case 5: return sleep ? 5 : 3;
    default: return 0;
  }
}

std::vector<int> AfterActionTextIds(bool sleep) {
  // The position in this list is the item number AfterActionOfItem expects, so the order here and
  // the cases there must change together.
  if (sleep) return {231, 201, 414, 199, 200, 202};
  return {231, 201, 414, 202};
}

// Swaps 1 and 2 and turns anything else but 0 into 0, so RepeatChoiceOfMode undoes it with the
// same mapping.
int RepeatModeOfChoice(int choice) { return choice == 1 ? 2 : choice == 2 ? 1 : 0; }
int RepeatChoiceOfMode(int mode) { return mode == 1 ? 2 : mode == 2 ? 1 : 0; }

std::optional<int> AcceptHour(const CString& text) {
  const std::optional<long> v = WholeNumber(text);
  if (!v || *v > 23) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int> AcceptMinute(const CString& text) {
  const std::optional<long> v = WholeNumber(text);
  if (!v || *v > 59) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int64_t> AcceptDuration(const CString& hours, const CString& minutes) {
  const std::optional<long> h = WholeNumber(hours), m = WholeNumber(minutes);
  if (!h || !m) return std::nullopt;
  // Minutes above 59 are allowed and carried over: 1 hour and 90 minutes make 150. Nine-digit
  // hours times 60 would not fit 32 bits, hence the wider type.
  const int64_t total = static_cast<int64_t>(*h) * 60 + *m;
  // The upper bound is excluded here, so 8759 h 59 min (525599) passes and 8760 h does not, while
  // AcceptRecordTime accepts 525600 itself.
  if (total < 1 || total >= kMaxDurationMinutes) return std::nullopt;
  return total;
}

std::optional<int> AcceptRecordTime(const CString& text) {
  const std::optional<long> v = WholeNumber(text);
  if (!v || *v < 1 || *v > kMaxDurationMinutes) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int> AcceptSplitSize(const CString& text, DWORD maxMb, int minMb) {
  const std::optional<long> v = WholeNumber(text);
  // WholeNumber gives no negative value, so the cast to unsigned keeps the number. When maxMb is
  // below minMb, nothing is accepted.
  if (!v || *v < minMb || static_cast<unsigned long>(*v) > maxMb) return std::nullopt;
  return static_cast<int>(*v);
}

int ResultTextId(int result) {
  if (result == 0) return 0;
  // Results 3 to 9 map to the consecutive texts 1015 to 1021; 1 and 2 have no text and end in -1
  // like any other code.
  if (result >= 3 && result <= 9) return 1015 + (result - 3);
  return -1;
}

CString DaysText(const int flags[7]) {
  CString text;
  for (int k = 0; k < 7; ++k) {
    if (!flags[k]) continue;
    // 5 January 1970 was a Monday.
    std::tm day{};
    day.tm_year = 70;
    day.tm_mon = 0;
    day.tm_mday = 5 + k;
    // wcsftime takes the name for %a from tm_wday and does not work it out from the date. tm
    // counts from Sunday as 0, so Monday (k = 0) is 1 and Sunday (k = 6) wraps to 0.
    day.tm_wday = (k + 1) % 7;
    wchar_t name[32] = {};
    std::wcsftime(name, 32, L"%a", &day);
    if (!text.IsEmpty()) text += L", ";
    text += name;
  }
  return text;
}

namespace {

// pattern with each "%<conversion>" handed to fill (which appends and answers whether it took
// it) and "%%" as "%"; a conversion fill does not take stays as text.
template <class Fill>
CString ScanSkinFormat(const CString& pattern, Fill fill) {
  CString out;
  const int n = pattern.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t c = pattern[i];
    // The condition itself appends to out: "%%" adds one "%", and fill adds its text when it takes
    // the letter. Either way the letter is skipped below. A declined conversion or a "%" at the
    // very end falls to the else branch, which copies just the "%"; a declined letter follows on
    // the next turn.
    if (c == L'%' && i + 1 < n && (pattern[i + 1] == L'%' ? (out += L'%', true) : fill(pattern[i + 1], out))) {
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CString FormatSkinInts(const CString& pattern, std::initializer_list<long long> numbers) {
  auto next = numbers.begin();
  return ScanSkinFormat(pattern, [&](wchar_t conversion, CString& out) {
    if (conversion != L'd') return false;
    CString number;
    // next is captured by reference and moves on with each "%d"; once the numbers run out, 0 is
    // written and the iterator stays at the end.
    number.Format(L"%lld", next != numbers.end() ? *next++ : 0LL);
    out += number;
    return true;
  });
}

CString FormatSkinString(const CString& pattern, const CString& text) {
  bool used = false;
  return ScanSkinFormat(pattern, [&](wchar_t conversion, CString& out) {
    // A second "%s" is declined and stays as text. The inserted text is not scanned again, so a
    // "%" inside it arrives unchanged.
    if (conversion != L's' || used) return false;
    out += text;
    used = true;
    return true;
  });
}

std::vector<int> SourceTextIds(int kind, bool radio) {
  // Digital kinds are listed in both variants and differ only in this first id; the analog and HD
  // inputs appear only without radio, FM only with it.
  const int digital = radio ? 152 : 309;
  switch (kind) {
    case SOURCE_ANALOG_TV: return radio ? std::vector<int>{} : std::vector<int>{115};
    case SOURCE_COMPOSITE: return radio ? std::vector<int>{} : std::vector<int>{116};
    case SOURCE_SVIDEO: return radio ? std::vector<int>{} : std::vector<int>{117};
    case SOURCE_FM_RADIO: return radio ? std::vector<int>{118} : std::vector<int>{};
    case SOURCE_DVBT: return {digital, 119};
    case SOURCE_DVBS: return {digital, 120};
    case SOURCE_DVBC: return {digital, 121};
    case SOURCE_ATSC: return {digital, 122};
    case SOURCE_DMBTH: return {digital, 512};
    case SOURCE_COMPONENT: return radio ? std::vector<int>{} : std::vector<int>{520};
    case SOURCE_HDMI: return radio ? std::vector<int>{} : std::vector<int>{571};
    case SOURCE_DSUB: return radio ? std::vector<int>{} : std::vector<int>{740};
    default: return {};
  }
}

std::vector<AudioItem> AnalogAudioItems(int standard, LONG mask) {
  struct Bit {
    LONG bit;
    int text, data;
  };
  // Indexed by standard. The same bit can carry another text under another standard: 0x20 is text
  // 297, 301, 299 and 299 in turn. The data of each item equals its bit.
  static const std::vector<Bit> kByStandard[4] = {
      {{0x01, 238, 1}, {0x02, 239, 2}, {0x20, 297, 32}},
      {{0x01, 238, 1}, {0x10, 300, 16}, {0x20, 301, 32}},
      {{0x01, 238, 1}, {0x02, 239, 2}, {0x10, 298, 16}, {0x20, 299, 32}},
      {{0x01, 238, 1}, {0x02, 239, 2}, {0x10, 298, 16}, {0x20, 299, 32}, {0x40, 303, 64}},
  };
  std::vector<AudioItem> items;
  // Must come before the table is indexed; an unknown standard gives an empty list.
  if (standard < 0 || standard > 3) return items;
  for (const Bit& b : kByStandard[standard])
    if (mask & b.bit) items.push_back({b.text, b.data});
  return items;
}

}  // namespace zanti::record
