// DeviceChoice.cpp: the device choice's listing, naming and pairing rules.
#include "ui/pages/settings/DeviceChoice.h"

#include <algorithm>

namespace zanti::settings {

namespace {

// Works out which cards the device choice lists, how they are named and which device names a
// selection occupies. Halves of one card are recognised by their display names: DeviceBaseName
// reduces each name to a common base, and equal bases mean the same card. ListedDevices works with
// indexes into the merged list, UsedDeviceNames with indexes into the unmerged one, so the two
// must not be mixed.
CString DropTail(const CString& text, int count) {
  const int keep = std::max(0, text.GetLength() - count);
  return text.Left(keep);
}

bool Contains(const std::vector<CString>& names, const CString& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void AddOtherHalves(int device, const std::vector<CardInfo>& unmerged, std::vector<CString>* used) {
  const CString base = DeviceBaseName(unmerged[static_cast<size_t>(device)].GetDisplayName());
  for (size_t other = 0; other < unmerged.size(); ++other) {
    if (static_cast<int>(other) == device) continue;
    const CString name = unmerged[other].GetDisplayName();
    if (DeviceBaseName(name) == base && !Contains(*used, name)) used->push_back(name);
  }
}

}  // namespace

// A name ending in '#' is its own base; any other loses its last two characters, and a name
// shorter than that becomes empty.
CString DeviceBaseName(const CString& displayName) {
  if (displayName.GetLength() > 0 && displayName[displayName.GetLength() - 1] == L'#') return displayName;
  return DropTail(displayName, 2);
}

CString DeviceShownText(const CardInfo& card) {
  CString text = card.GetDeviceName();
  // The two conditions are independent, so a card that meets both loses four characters.
  if (card.IsPairedDevice()) text = DropTail(text, 2);
  if (card.GetPairFlags()) text = DropTail(text, 2);
  return text;
}

bool IsPairedCard(const CardInfo& card) { return card.IsPairedDevice() || card.GetPairFlags(); }

bool IsMergedAway(const CardInfo& card) { return card.IsMergedCard() && card.GetMergeFlag() != 1; }

std::vector<int> ListedDevices(const std::vector<CardInfo>& merged) {
  std::vector<int> listed;
  for (size_t d = 0; d < merged.size(); ++d) {
    const CardInfo& card = merged[d];
    if (IsMergedAway(card)) continue;
    const CString base = DeviceBaseName(card.GetDisplayName());
    auto first = std::find_if(listed.begin(), listed.end(), [&](int shown) {
      return DeviceBaseName(merged[static_cast<size_t>(shown)].GetDisplayName()) == base;
    });
    // A base seen before is listed again only if the first card listed with it is a multi-entry
    // card and not a paired device.
    bool list = first == listed.end();
    if (!list) {
      const CardInfo& same = merged[static_cast<size_t>(*first)];
      list = same.IsMultiEntryCard() && !same.IsPairedDevice();
    }
    if (list) listed.push_back(static_cast<int>(d));
    // Steps over the entry after a card with pair flags, in addition to the loop's own increment,
    // whether or not the card was listed. Cards merged away have already left through continue and
    // skip nothing.
    if (card.GetPairFlags()) ++d;
  }
  return listed;
}

std::vector<CString> UsedDeviceNames(int main, const std::vector<int>& ticked, const std::vector<CardInfo>& unmerged) {
  std::vector<CString> used;
  const auto valid = [&](int d) { return d >= 0 && static_cast<size_t>(d) < unmerged.size(); };
  // Only the names of the main device's other halves are added, not its own; ticked devices below
  // add their own name as well.
  if (valid(main) && IsPairedCard(unmerged[static_cast<size_t>(main)])) AddOtherHalves(main, unmerged, &used);
  for (int d : ticked) {
    // Indexes out of range, such as -1 for no device, are ignored.
    if (!valid(d)) continue;
    const CString name = unmerged[static_cast<size_t>(d)].GetDisplayName();
    if (!Contains(used, name)) used.push_back(name);
    if (IsPairedCard(unmerged[static_cast<size_t>(d)])) AddOtherHalves(d, unmerged, &used);
  }
  return used;
}

CString CapabilityText(const CardInfo& card, const CapabilityTexts& texts) {
  // The order must match texts.names, since both are read with the same index.
  const BOOL has[kCapabilityCount] = {card.HasAnalogTV(),   card.HasDVBT(),      card.HasDVBS(),  card.HasDVBC(),
                                      card.HasATSC(),       card.HasDMBTH(),     card.HasComposite(),
                                      card.HasSVideo(),     card.HasComponent(), card.HasHDMI(),
                                      card.HasFMRadio(),    card.HasATSCQAM(),   card.HasDSub()};
  CString text = texts.header + L"\n";
  for (int i = 0; i < kCapabilityCount; ++i) {
    if (has[i]) text += texts.names[i] + L"\n";
  }
  return text;
}

}  // namespace zanti::settings
