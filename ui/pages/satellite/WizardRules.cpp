// WizardRules.cpp: the wizard's plain rules.
#include "ui/pages/satellite/WizardRules.h"

#include "engine/core/CardInfo.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::satellite {

namespace {
// MakeSourceLine compares kinds by number just when the page is digital, so a new digital kind has
// to be added here as well as to CardHasSource.
bool IsDigitalKind(int kind) { return kind == kKindDvbt || kind == kKindDvbs || kind == kKindDvbc || kind == kKindAtsc || kind == kKindDmbth; }
}  // namespace

bool CardHasSource(const CardInfo& card, int kind) {
  switch (kind) {
    case kKindAnalog: return card.HasAnalogTV() != 0;
    case kKindFm: return card.HasFMRadio() != 0;
    case kKindDvbt: return card.HasDVBT() != 0;
    case kKindDvbs: return card.HasDVBS() != 0;
    case kKindDvbc: return card.HasDVBC() != 0;
    case kKindAtsc: return card.HasATSC() != 0;
    case kKindDmbth: return card.HasDMBTH() != 0;
    default: return false;
  }
}

// Works out both page-dependent fields, enabled and icon. listDone shows only on a row that counts
// as passed: a passed row whose steps were not all visited gets kNone, not kDone.
SourceLine MakeSourceLine(const SourceRow& row, int pageKind, bool completed, bool listDone) {
  SourceLine line{row.kind, row.textId, row.suffix, row.listId, false, SourceIcon::kNone};
  const SourceIcon done = listDone ? SourceIcon::kDone : SourceIcon::kNone;
  if (row.kind == kKindAnalog) {
    line.enabled = pageKind == kKindAnalog;
    line.icon = pageKind == kKindAnalog ? SourceIcon::kCurrent : done;
  } else if (row.kind == kKindFm) {
    line.enabled = pageKind == kKindFm;
    // Unlike the analog row, FM counts as passed on the summary page alone; on the other source
    // pages it stays without an icon even if listDone is true.
    line.icon = pageKind == kKindFm ? SourceIcon::kCurrent : pageKind == kKindSummary ? done : SourceIcon::kNone;
  } else {
    line.enabled = pageKind == row.kind && !completed;
    // Order goes by kind number, not by row order. On the DVB-S page (6) the DVB-T row (5) has
    // passed, while DVB-C (7) has not, although kSourceOrder puts it earlier.
    const bool passed = (IsDigitalKind(pageKind) && pageKind > row.kind) || pageKind == kKindSummary ||
                        pageKind == kKindFm || (pageKind == row.kind && completed);
    if (passed) line.icon = done;
    else if (pageKind == row.kind) line.icon = SourceIcon::kCurrent;
  }
  return line;
}

CString WizardDeviceName(const CardInfo& card) {
  CString name = card.GetName();
  // The two cuts add up: "Combo A#1 1" with both flags loses 4 of its 11 characters and becomes
  // "Combo A". A name no longer than the cut becomes empty.
  const int cut = (card.IsPairedDevice() ? 2 : 0) + (card.GetPairFlags() ? 2 : 0);
  if (cut != 0) name = name.Left(name.GetLength() > cut ? name.GetLength() - cut : 0);
  return name;
}

// Each result is a base plus the 1-based port. Type 8 gives 363 to 366 for ports 1 to 4 and jumps
// to 666 for port 5. Types 1 and 2 ignore the port.
int WizardLnbSubtitle(int connectType, int port) {
  auto in = [port](int lo, int hi) { return port >= lo && port <= hi; };
  switch (connectType) {
    case 1: return 362;
    case 2: return 662;
    case 3: return in(1, 2) ? 370 + port : 120;
    case 4: return in(1, 2) ? 372 + port : 120;
    case 5: return in(1, 4) ? 366 + port : 120;
    case 6: return in(1, 2) ? 362 + port : 120;
    case 7: return in(1, 4) ? 362 + port : 120;
    case 8: return in(1, 4) ? 362 + port : in(5, 8) ? 661 + port : 120;
    case 9:
    case 10: return in(1, 4) ? 362 + port : in(5, 16) ? 661 + port : 120;
    default: return 120;
  }
}

void InsertUnlessNext(CPageLinker& linker, int pageId) {
  if (linker.GetNextWizardPageId() != pageId) linker.InsertWizardPage(pageId);
}

}  // namespace zanti::satellite
