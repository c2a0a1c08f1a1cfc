// PageMenuItems.cpp: the input-source items and the language names of the page menus.
#include "ui/pages/framework/PageMenuItems.h"

#include <map>

#include "app/config/CommandIds.h"
#include "app/skin/ResHolder.h"
#include "engine/core/LocaleNames.h"
#include "engine/core/SourceKind.h"
#include "platform/sys/Profile.h"

namespace zanti::pages {

namespace {

// Turns a device's input sources into menu items and a display text, and language codes into
// names. For sources, the kind and the audio-only mode select a skin text id, 0 meaning no text,
// and the caller's skinText function supplies the wording. The menu is built in two passes,
// because whether an item needs a number depends on how many of its kind are listed. No state is
// kept between calls.
constexpr int kDmbth = 10;
constexpr int kAtscQam = 9;
constexpr int kComponentPage = 45;
// Limits the index in the source list, not the number of items, so skipped entries use up places
// too.
constexpr size_t kMaxSourceItems = 10;

// The skin text of a listed kind; 0 when the entry is not listed.
int SourceItemTextId(int kind, bool audioOnly, int pageId) {
  if (IsDigitalSource(kind)) return audioOnly ? 152 : 309;
  switch (kind) {
    case 1: return audioOnly ? 0 : 115;
    case 2: return audioOnly ? 0 : 116;
    case 3: return audioOnly ? 0 : 117;
    case 4: return audioOnly ? 118 : 0;
    // The condition groups as (audioOnly || page 45) ? 0 : 520, so either one hides the item.
    case 11: return audioOnly || pageId == kComponentPage ? 0 : 520;
    case 12: return audioOnly || pageId == kComponentPage ? 0 : 571;
    case 13: return audioOnly ? 0 : 740;
    default: return 0;
  }
}

// The skin text naming the current source; 0 for a kind that has no name.
int SourceOsdTextId(int kind, bool audioOnly) {
  // Unlike the menu, this names kinds 1 to 3 in audio-only mode too, and gives digital kinds
  // separate texts outside it.
  switch (kind) {
    case 1: return 115;
    case 2: return 116;
    case 3: return 117;
    case 4: return 118;
    case 5: return audioOnly ? 152 : 119;
    case 6: return audioOnly ? 152 : 120;
    case 8: return audioOnly ? 152 : 122;
    case 10: return audioOnly ? 152 : 512;
    case 11: return 520;
    case 12: return 571;
    case 13: return 740;
    default: return 0;
  }
}

bool Listed(int kind, bool hideDmbth) { return kind != kAtscQam && !(hideDmbth && kind == kDmbth); }

}  // namespace

CString SkinText(CResHolder* res, int id) {
  CString text;
  if (res != nullptr) res->LoadStrById(id, &text);
  return text;
}

CString SourceOsdText(const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources,
                      const ZANTITV::DEVICE::InSourceEntry& current, bool audioOnly,
                      const std::function<CString(int)>& skinText) {
  const int textId = SourceOsdTextId(current.m_SourceKind, audioOnly);
  if (textId == 0) return CString();
  CString text = skinText(textId);
  // Without a skin text, the source's own name stands in.
  if (text.IsEmpty()) text = current.m_Name;
  int sameKind = 0;
  // The current source is normally in the list itself, so a number is added from two upwards. It
  // is the entry's own m_Number, not a running count as in the menu.
  for (const auto& entry : sources) sameKind += entry.m_SourceKind == current.m_SourceKind ? 1 : 0;
  if (sameKind > 1) {
    CString number;
    number.Format(L" %d", current.m_Number);
    text += number;
  }
  return text;
}

std::vector<SourceMenuItem> InputSourceMenuItems(const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources,
                                                 bool audioOnly, int pageId, bool hideDmbth,
                                                 const std::function<CString(int)>& skinText) {
  std::map<int, int> perKind;
  int digital = 0;
  for (const auto& entry : sources) {
    // The same filter runs in both passes, so a hidden DMB-TH entry does not make a lone remaining
    // digital source carry a number.
    if (!Listed(entry.m_SourceKind, hideDmbth)) continue;
    if (IsDigitalSource(entry.m_SourceKind)) {
      ++digital;
    } else {
      ++perKind[entry.m_SourceKind];
    }
  }
  std::vector<SourceMenuItem> items;
  std::map<int, int> seen;
  int digitalSeen = 0;
  for (size_t i = 0; i < sources.size() && i < kMaxSourceItems; ++i) {
    const auto& entry = sources[i];
    const int kind = entry.m_SourceKind;
    if (!Listed(kind, hideDmbth)) continue;
    const int textId = SourceItemTextId(kind, audioOnly, pageId);
    // The text id is the same for a whole kind within one call, so a kind is skipped entirely and
    // leaves no gap in its numbering.
    if (textId == 0) continue;
    CString text = skinText(textId);
    if (IsDigitalSource(kind)) {
      ++digitalSeen;
      if (digital > 1) {
        CString numbered;
        numbered.Format(L"%s %d(%s)", static_cast<LPCWSTR>(text), digitalSeen, static_cast<LPCWSTR>(entry.m_Name));
        text = numbered;
      }
    } else {
      const int n = ++seen[kind];
      if (perKind[kind] > 1) {
        CString number;
        number.Format(L" %d", n);
        text += number;
      }
    }
    // The id follows the index in sources, not the position in the menu: if entry 0 is skipped,
    // entry 1 still gets 6021, so a command leads back to its entry.
    items.push_back({ids::kMenuFirstInputSource + static_cast<UINT>(i), text});
  }
  return items;
}

CString LanguageNameOfCode(const CString& code, const CString& mapFile) {
  CString upper = code;
  // Only the copy is upper-cased; the map file below is searched with the code as delivered.
  upper.MakeUpper();
  CString language;
  if (GetLanguageNameByAbbrev(upper, language)) {
    const int bracket = language.Find(L'(');
    if (bracket >= 0) language = language.Left(bracket);
    language.TrimRight();
    return language;
  }
  WCHAR name[260] = {};
  // The code is passed as the default as well, so a missing file, section or key gives back the
  // code.
  GetPrivateProfileStringW(L"ISO 639-3", code, code, name, 260, mapFile);
  return CString(name);
}

}  // namespace zanti::pages
