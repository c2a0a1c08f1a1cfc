// WizardRules.h: the set-up wizard's rules that need no window: the source lines of the source
// pages and their icons, device names as the wizard shows them, the LNB step's subtitle and
// route, and the branch a page inserts ahead of itself.
#pragma once

#include <vector>

#include "platform/base/CString.h"

class CardInfo;
class CPageLinker;

namespace zanti::satellite {

// --- source pages ---
inline constexpr int kKindSummary = 0, kKindAnalog = 1, kKindFm = 4, kKindDvbt = 5, kKindDvbs = 6, kKindDvbc = 7,
                     kKindAtsc = 8, kKindDmbth = 10;

enum class SourceIcon { kNone, kDone, kCurrent };

struct SourceLine {
  int kind;        // the source kind of the line
  int textId;      // 130, 131 or 137
  const wchar_t* suffix;  // "(DVBT)" ... after text 131; null for none
  int listId;      // the first step of the source's step list
  bool enabled;
  SourceIcon icon;
};

// The lines a source page of pageKind (completed flag) shows for a device, in the fixed order
// analog, DVB-T, DVB-C, DMB-TH, DVB-S, ATSC, FM; listDone answers whether the nearest earlier
// step list that starts with an id had every step visited.
template <class ListDone>
std::vector<SourceLine> WizardSourceLines(const CardInfo& card, int pageKind, bool completed, ListDone listDone);
// The same for a plain capability list (true per kind of kSourceOrder).
struct SourceRow {
  int kind, textId;
  const wchar_t* suffix;
  int listId;
};
inline constexpr SourceRow kSourceOrder[] = {
    {kKindAnalog, 130, nullptr, 90},  {kKindDvbt, 131, L"(DVBT)", 92}, {kKindDvbc, 131, L"(DVBC)", 160},
    {kKindDmbth, 131, L"(DMBTH)", 117}, {kKindDvbs, 131, L"(DVBS)", 93}, {kKindAtsc, 131, L"(ATSC)", 94},
    {kKindFm, 137, nullptr, 91},
};
bool CardHasSource(const CardInfo& card, int kind);
// The line of one source row on a page of pageKind.
SourceLine MakeSourceLine(const SourceRow& row, int pageKind, bool completed, bool listDone);

template <class ListDone>
std::vector<SourceLine> WizardSourceLines(const CardInfo& card, int pageKind, bool completed, ListDone listDone) {
  std::vector<SourceLine> lines;
  for (const SourceRow& row : kSourceOrder)
    if (CardHasSource(card, row.kind)) lines.push_back(MakeSourceLine(row, pageKind, completed, listDone(row.listId)));
  return lines;
}

// The device's name as the wizard shows it: its card name without the two-character tail of
// one half of a paired card, and two more with the pair flag of capability word B.
CString WizardDeviceName(const CardInfo& card);

// --- DVB-S steps ---
// The LNB step's subtitle for a connect type and port; 120 for combinations without one.
int WizardLnbSubtitle(int connectType, int port);

// Inserts pageId right after the current step unless it is the next step already.
void InsertUnlessNext(CPageLinker& linker, int pageId);

}  // namespace zanti::satellite
