// FormatRules.cpp: the format pages' entry, routing and related-device rules.
#include "ui/pages/record/FormatRules.h"

namespace zanti::record {

namespace {

// Decides which formats a choice list holds, which page edits them and which devices share a
// choice. kNamed is the base: a name without a row there has bit 0, is dropped from the analog
// list and gets no details page. A new format therefore needs its row here and a case in
// DetailsPageOf. Names are compared exactly, case included.
struct Named {
  const wchar_t* name;
  int bit;
};
constexpr Named kNamed[] = {{L"MPEG1", kBitMpeg1}, {L"MPEG2", kBitMpeg2}, {L"AVI", kBitAvi},      {L"VCD", kBitVcd},
                            {L"SVCD", kBitSvcd},   {L"DVD", kBitDvd},     {L"WAV", kBitWav},      {L"WMA", kBitWm},
                            {L"WMV", kBitWm},      {L"H.264_ATV", kBitH264}, {L"iPod", kBitH264}, {L"iPhone", kBitH264},
                            {L"iPad", kBitH264},   {L"AppleTV", kBitH264}};

}  // namespace

int FormatBitOf(const CString& name) {
  for (const Named& n : kNamed)
    if (name == n.name) return n.bit;
  return 0;
}

// Bits 256 and 512 end in "Unknow" as well, since several names share each of them and a code
// alone cannot pick one.
CString FormatNameOf(int code) {
  switch (code) {
    case kBitMpeg1: return L"MPEG1";
    case kBitMpeg2: return L"MPEG2";
    case kBitAvi: return L"AVI";
    case kBitVcd: return L"VCD";
    case kBitSvcd: return L"SVCD";
    case kBitDvd: return L"DVD";
    case kBitWav: return L"WAV";
    default: return L"Unknow";
  }
}

std::vector<FormatEntry> AnalogChoiceEntries(LONG mask) {
  std::vector<FormatEntry> entries;
  for (FormatItem& item : AnalogFormats(mask)) {
    // The bit is taken before the item is moved into the entry, because its name may be gone
    // afterwards.
    const int bit = FormatBitOf(item.name);
    if (bit != 0) entries.push_back({std::move(item), bit});
  }
  return entries;
}

int ChoiceIndexOf(const std::vector<FormatEntry>& entries, const CString& name) {
  if (entries.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].item.name == name) return static_cast<int>(i);
  return 0;
}

// Goes by name because the presets share bit 512 with "H.264_ATV", which does have details.
bool HasFormatDetails(const CString& name) {
  for (const wchar_t* fixed : {L"VCD", L"SVCD", L"iPhone", L"iPad", L"AppleTV", L"iPod"})
    if (name == fixed) return false;
  return !name.IsEmpty();
}

int DetailsPageOf(int bit, const CString& name) {
  switch (bit) {
    case kBitMpeg1:
    case kBitMpeg2:
    case kBitVcd:
    case kBitSvcd:
    case kBitDvd: return 43;
    case kBitAvi:
    case kBitWav: return 44;
    case kBitWm: return 107;
    // The one bit whose page also depends on the name: "iPad" gives 0, "H.264_ATV" 86.
    case kBitH264: return name == L"H.264_ATV" ? 86 : 0;
    default: return 0;
  }
}

CString SharedDevicePart(const CString& displayName) {
  const int first = displayName.Find(L'#');
  const int second = first < 0 ? -1 : displayName.Find(L'#', first + 1);
  // For "Dual #1#0" the marks are at 5 and 7, so the part is the first seven characters, "Dual
  // #1".
  return second < 0 ? CString() : displayName.Left(second);
}

bool IsRelatedDevice(const CString& current, const CString& other) {
  const CString part = SharedDevicePart(current);
  // The empty check keeps a name with fewer than two '#' from matching other devices. The relation
  // can be one-sided: "Card#1#B" finds "Card#1" related, but not the other way round.
  return !part.IsEmpty() && other != current && other.Find(part) >= 0;
}

}  // namespace zanti::record
