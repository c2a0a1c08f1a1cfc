// DvdNavigator.cpp: DVD navigation over a disc folder's structure.
#include "outside/engine/media/DvdNavigator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/sys/Locale.h"

namespace zoutside::engine {

namespace {

// ISO 639-1 codes to primary language ids (default sublanguage), for the languages a disc
// most often names; another code gives 0, as a disc that names none.
LCID LcidOf(const std::string& code) {
  // The sublanguage is 1 in each case and goes above the ten bits of the primary id: "en" gives
  // 0x09 + (1 << 10) = 0x409, "de" gives 0x407. The comparison is exact, so a code in capitals
  // finds no row.
  static const struct {
    const char* code;
    WORD primary;
  } kTable[] = {{"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A},
                {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
                {"nl", 0x13}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"sv", 0x1D}, {"tr", 0x1F}};
  for (const auto& row : kTable)
    if (code == row.code) return static_cast<LCID>(MAKELANGID(row.primary, 1));
  return 0;
}

// Splits seconds into a time code of 25 frames a second. For 3725.5 the whole part 3725 gives 1
// hour, 2 minutes and 5 seconds, and the half second is 12.5 frames, which lround takes away from
// zero to 13. Callers pass values that are not negative.
DVD_HMSF_TIMECODE TimeCodeOf(double seconds) {
  const auto whole = static_cast<long>(std::floor(seconds));
  DVD_HMSF_TIMECODE t{};
  t.bHours = static_cast<BYTE>(whole / 3600);
  t.bMinutes = static_cast<BYTE>(whole / 60 % 60);
  t.bSeconds = static_cast<BYTE>(whole % 60);
  t.bFrames = static_cast<BYTE>(std::lround((seconds - static_cast<double>(whole)) * 25) % 25);
  return t;
}

constexpr ULONG kPalTimeCode = 0x40;  // DVD_TC_FLAG_25fps

// The shared successful ending of the commands: a caller that passed a place for a command object
// finds null there, and one that passed null is served as well.
HRESULT NoCommand(IDvdCmd** cmd) {
  if (cmd) *cmd = nullptr;
  return S_OK;
}

}  // namespace

// The pointer leads into disc_, which SetDVDDirectory replaces, so it must not be used after
// mutex_ is released. Before a disc is set title_ is 0, and the range check turns that into null,
// which the callers report as E_UNEXPECTED.
const DvdTitle* DvdNavigator::Title() const {
  if (title_ < 1 || title_ > disc_.titles.size()) return nullptr;
  return &disc_.titles[title_ - 1];
}

std::string DvdNavigator::Folder() const {
  zplatform::sys::MutexLock lock(mutex_);
  return folder_;
}

void DvdNavigator::SetJumpHandler(std::function<void(ULONG, ULONG)> handler) {
  // TellJump holds this same mutex for the whole length of the call, which is what makes the
  // replacement wait for a handler still running.
  zplatform::sys::MutexLock hold(handlerMutex_);
  jump_ = std::move(handler);
}

void DvdNavigator::SetCommandHandler(std::function<void(DvdCommand)> handler) {
  zplatform::sys::MutexLock hold(handlerMutex_);
  command_ = std::move(handler);
}

void DvdNavigator::SetTitleTimeSource(std::function<bool(double*)> source) {
  zplatform::sys::MutexLock hold(handlerMutex_);
  titleTime_ = std::move(source);
}

void DvdNavigator::TellCommand(DvdCommand command) {
  zplatform::sys::MutexLock hold(handlerMutex_);
  if (command_) command_(command);
}

// Copies the position under mutex_ and lets go of it before taking handlerMutex_. The two are not
// held together here, so a slow handler does not block the state queries that need mutex_ alone.
void DvdNavigator::TellJump() {
  ULONG title, chapter;
  {
    zplatform::sys::MutexLock lock(mutex_);
    title = title_;
    chapter = chapter_;
  }
  zplatform::sys::MutexLock hold(handlerMutex_);
  if (jump_) jump_(title, chapter);
}

HRESULT DvdNavigator::SetDVDDirectory(LPCWSTR path) {
  if (!path) return E_POINTER;
  const std::string folder = zplatform::base::WideToUtf8(path);
  // The disc is read into a local before the lock is taken: reading files does not hold up other
  // threads, and a failed read leaves the previous disc and position as they were.
  DvdDisc disc;
  std::string reason;
  // A folder that reads well but has no titles is refused too, because title 1 is made current
  // below and has to exist.
  if (!ReadDvdFolder(folder, &disc, &reason) || disc.titles.empty()) return E_FAIL;
  zplatform::sys::MutexLock lock(mutex_);
  folder_ = folder;
  disc_ = std::move(disc);
  // Everything that refers to the old disc is reset under the same lock as the disc itself, so no
  // thread sees an old title, stream or button number against the new lists.
  title_ = chapter_ = 1;
  audio_ = subpicture_ = 0;
  angle_ = 1;
  rate_ = 1.0;
  forward_ = true;
  inMenu_ = false;
  button_ = 0;
  return S_OK;
}

HRESULT DvdNavigator::Play(double speed, bool forward, IDvdCmd** cmd) {
  // Written as a negation so that NaN is refused along with zero and negative speeds; direction is
  // carried by the flag and not by the sign.
  if (!(speed > 0)) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  if (!Title()) return E_UNEXPECTED;
  rate_ = speed;
  forward_ = forward;
  return NoCommand(cmd);
}

HRESULT DvdNavigator::PlayForwards(double speed, DWORD, IDvdCmd** cmd) { return Play(speed, true, cmd); }

HRESULT DvdNavigator::PlayBackwards(double speed, DWORD, IDvdCmd** cmd) { return Play(speed, false, cmd); }

// Chapters count from 1 within the current title. A valid jump also leaves the menu. The state
// changes inside the inner block, and the handler is told after it, once mutex_ is free; a refused
// chapter changes nothing and tells nobody.
HRESULT DvdNavigator::PlayChapter(ULONG chapter, DWORD, IDvdCmd** cmd) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    const DvdTitle* t = Title();
    if (!t) return E_UNEXPECTED;
    if (chapter < 1 || chapter > static_cast<ULONG>(t->chapters)) return E_INVALIDARG;
    chapter_ = chapter;
    inMenu_ = false;
  }
  TellJump();
  return NoCommand(cmd);
}

HRESULT DvdNavigator::PlayNextChapter(DWORD flags, IDvdCmd** cmd) {
  ULONG next;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!Title()) return E_UNEXPECTED;
    // No upper check is needed here: after the last chapter the number is one too high and
    // PlayChapter answers E_INVALIDARG. The block ends first because PlayChapter takes mutex_
    // itself.
    next = chapter_ + 1;
  }
  return PlayChapter(next, flags, cmd);
}

HRESULT DvdNavigator::PlayPrevChapter(DWORD flags, IDvdCmd** cmd) {
  ULONG previous;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!Title()) return E_UNEXPECTED;
    // From chapter 1 this gives 0, which PlayChapter refuses, so stepping back does not cross into
    // an earlier title.
    previous = chapter_ - 1;
  }
  return PlayChapter(previous, flags, cmd);
}

HRESULT DvdNavigator::PlayAtTime(DVD_HMSF_TIMECODE* time, DWORD, IDvdCmd** cmd) {
  if (!time) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  const double at = time->bHours * 3600.0 + time->bMinutes * 60.0 + time->bSeconds;
  if (at > t->seconds) return E_INVALIDARG;
  return NoCommand(cmd);
}

// The title menu, with its first button selected; E_UNEXPECTED for a menu the disc lacks.
HRESULT DvdNavigator::ShowMenu(DVD_MENU_ID menu, DWORD, IDvdCmd** cmd) {
  // Cleared before the checks, so the caller finds null even when the menu is refused.
  if (cmd) *cmd = nullptr;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!Title() || menu != DVD_MENU_Title || !disc_.titleMenu) return E_UNEXPECTED;
    inMenu_ = true;
    // Button numbers start at 1, and 0 stands for no selection; a menu without buttons therefore
    // shows, but moves and activation in it are refused.
    button_ = disc_.menuButtons.empty() ? 0 : 1;
  }
  TellCommand(DvdCommand::kTitleMenu);
  return S_OK;
}

// The four directions share this code, with a pointer to member choosing the neighbour field of
// the selected button.
HRESULT DvdNavigator::Move(int DvdButton::*to, DvdCommand command) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!inMenu_ || button_ < 1 || button_ > disc_.menuButtons.size()) return E_UNEXPECTED;
    const int next = disc_.menuButtons[button_ - 1].*to;
    // A neighbour below 1 means there is nothing that way: the selection stays, yet the command is
    // still sent and the result is S_OK. Pressing right at the right edge therefore reaches the
    // player like any other key.
    if (next >= 1) button_ = static_cast<ULONG>(next);
  }
  TellCommand(command);
  return S_OK;
}

HRESULT DvdNavigator::SelectRelativeButton(DVD_RELATIVE_BUTTON button) {
  switch (button) {
    case DVD_Relative_Upper: return Move(&DvdButton::up, DvdCommand::kUp);
    case DVD_Relative_Lower: return Move(&DvdButton::down, DvdCommand::kDown);
    case DVD_Relative_Left: return Move(&DvdButton::left, DvdCommand::kLeft);
    case DVD_Relative_Right: return Move(&DvdButton::right, DvdCommand::kRight);
  }
  // Reached by a value outside the four directions, which is refused before the menu state is
  // looked at.
  return E_INVALIDARG;
}

// The selected button's title plays from its start; a button of another command leaves the
// menu showing, as only the player can carry such commands out.
HRESULT DvdNavigator::ActivateButton() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!inMenu_ || button_ < 1 || button_ > disc_.menuButtons.size()) return E_UNEXPECTED;
    const int title = disc_.menuButtons[button_ - 1].title;
    // Stream and angle numbers belong to one title, so they go back to their first values along
    // with the chapter when the title changes.
    if (title >= 1) {
      inMenu_ = false;
      title_ = static_cast<ULONG>(title);
      chapter_ = 1;
      audio_ = subpicture_ = 0;
      angle_ = 1;
    }
  }
  // The player receives the activation and carries out the button itself. TellJump is not called,
  // since the player would then be sent to the title a second time.
  TellCommand(DvdCommand::kActivate);
  return S_OK;
}

// --- buttons under a point ---

ULONG DvdNavigator::ButtonAt(POINT point) const {
  for (size_t i = 0; i < disc_.menuButtons.size(); ++i) {
    const DvdButton& b = disc_.menuButtons[i];
    if (point.x >= b.x0 && point.x <= b.x1 && point.y >= b.y0 && point.y <= b.y1) return static_cast<ULONG>(i + 1);
  }
  return 0;
}

std::vector<DvdCommand> DvdNavigator::PathBetween(ULONG from, ULONG to) const {
  const size_t n = disc_.menuButtons.size();
  // A selection of 0, numbers past the last button and a button already selected all need no
  // moves, and the indexing below relies on both numbers being in range.
  if (from < 1 || from > n || to < 1 || to > n || from == to) return {};
  struct Step {
    int DvdButton::*field;
    DvdCommand command;
  };
  // The order settles ties: where two paths are equally short, the one found through the earlier
  // direction is kept.
  static constexpr Step kSteps[] = {{&DvdButton::up, DvdCommand::kUp},
                                    {&DvdButton::down, DvdCommand::kDown},
                                    {&DvdButton::left, DvdCommand::kLeft},
                                    {&DvdButton::right, DvdCommand::kRight}};
  // Breadth first over at most 36 buttons: how each was reached, from the button before it.
  std::vector<ULONG> before(n + 1, 0);
  // Both lists have n + 1 places so that button numbers index them directly. The initial kUp
  // carries no meaning, as by[] is read just for buttons that before[] marks as reached.
  std::vector<DvdCommand> by(n + 1, DvdCommand::kUp);
  std::deque<ULONG> open{from};
  // The start is its own predecessor, which marks it as visited and keeps the search from
  // returning to it; 0 means not reached yet.
  before[from] = from;
  while (!open.empty() && before[to] == 0) {
    const ULONG at = open.front();
    open.pop_front();
    for (const Step& step : kSteps) {
      const int next = disc_.menuButtons[at - 1].*step.field;
      // Skips a missing neighbour, a number beyond the last button and a button already reached.
      // The first arrival is the shortest one, so it must not be overwritten.
      if (next < 1 || static_cast<size_t>(next) > n || before[static_cast<size_t>(next)] != 0) continue;
      before[static_cast<size_t>(next)] = at;
      by[static_cast<size_t>(next)] = step.command;
      open.push_back(static_cast<ULONG>(next));
    }
  }
  std::vector<DvdCommand> path;
  if (before[to] == 0) return path;
  // Follows the predecessors from the target back to the start and so collects the moves in
  // reverse. With 1 leading right to 2 and 2 right to 3, going from 1 to 3 finds before[3] = 2 and
  // before[2] = 1.
  for (ULONG at = to; at != from; at = before[at]) path.push_back(by[at]);
  std::reverse(path.begin(), path.end());
  return path;
}

// The player follows the selection by the moves that lead to the button, as it would by keys.
HRESULT DvdNavigator::SelectAtPosition(POINT point) {
  std::vector<DvdCommand> moves;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!inMenu_) return E_UNEXPECTED;
    const ULONG button = ButtonAt(point);
    if (button == 0) return E_INVALIDARG;
    // The path has to be worked out before button_ is overwritten, since it starts at the old
    // selection. For the button already selected it is empty and the player hears nothing.
    moves = PathBetween(button_, button);
    button_ = button;
  }
  // The moves are sent from the local copy after mutex_ is released, in the order the player needs
  // to arrive at the same button.
  for (DvdCommand move : moves) TellCommand(move);
  return S_OK;
}

// A point outside the buttons returns the selection's error and activates nothing; otherwise the
// player gets the moves first and the activation last.
HRESULT DvdNavigator::ActivateAtPosition(POINT point) {
  const HRESULT selected = SelectAtPosition(point);
  return FAILED(selected) ? selected : ActivateButton();
}

HRESULT DvdNavigator::GetButtonAtPosition(POINT point, ULONG* button) {
  if (!button) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!inMenu_) return E_UNEXPECTED;
  // The output is written after a hit has been found, so on a refusal the caller's value stays as
  // it was.
  const ULONG at = ButtonAt(point);
  if (at == 0) return E_INVALIDARG;
  *button = at;
  return S_OK;
}

// Gives the space in which ButtonAt compares points, so a caller can scale a pointer position to
// it. It answers while the menu shows and not during a title.
HRESULT DvdNavigator::GetCurrentPictureSize(ULONG* width, ULONG* height) {
  if (!width || !height) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!inMenu_) return E_UNEXPECTED;
  *width = static_cast<ULONG>(disc_.menuWidth);
  *height = static_cast<ULONG>(disc_.menuHeight);
  return S_OK;
}

// Picks number n of the current title's count (first .. first + count - 1) into *field.
HRESULT DvdNavigator::Select(ULONG DvdNavigator::*field, size_t (*count)(const DvdTitle&), ULONG first, ULONG n,
                             IDvdCmd** cmd) {
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  // The first test protects the subtraction, which is unsigned and would wrap for n below first.
  // With one angle, first is 1: angle 1 gives 0 >= 1 and passes, angle 2 gives 1 >= 1 and is
  // refused. A count of 0 refuses every number.
  if (n < first || n - first >= count(*t)) return E_INVALIDARG;
  this->*field = n;
  return NoCommand(cmd);
}

HRESULT DvdNavigator::SelectAudioStream(ULONG stream, DWORD, IDvdCmd** cmd) {
  return Select(&DvdNavigator::audio_, [](const DvdTitle& t) { return t.audio.size(); }, 0, stream, cmd);
}

HRESULT DvdNavigator::SelectSubpictureStream(ULONG stream, DWORD, IDvdCmd** cmd) {
  return Select(&DvdNavigator::subpicture_, [](const DvdTitle& t) { return t.subpictures.size(); }, 0, stream, cmd);
}

HRESULT DvdNavigator::SelectAngle(ULONG angle, DWORD, IDvdCmd** cmd) {
  return Select(&DvdNavigator::angle_, [](const DvdTitle& t) { return static_cast<size_t>(t.angles); }, 1, angle, cmd);
}

// The time code is the playing title's time as its player tells it (0 without a player).
HRESULT DvdNavigator::GetCurrentLocation(DVD_PLAYBACK_LOCATION2* location) {
  if (!location) return E_POINTER;
  double seconds = 0;
  {
    zplatform::sys::MutexLock hold(handlerMutex_);
    // An answer of false discards whatever the source may have written. The source runs under
    // handlerMutex_ alone, before mutex_ is taken.
    if (!titleTime_ || !titleTime_(&seconds)) seconds = 0;
  }
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  seconds = std::max(seconds, 0.0);
  // During a title the time is held within its length, so 99 seconds in a 4 second title reports
  // 4. In the menu this upper limit is not applied.
  if (!inMenu_) seconds = std::min(seconds, t->seconds);
  *location = DVD_PLAYBACK_LOCATION2{title_, chapter_, TimeCodeOf(seconds), kPalTimeCode};
  return S_OK;
}

HRESULT DvdNavigator::GetTotalTitleTime(DVD_HMSF_TIMECODE* total, ULONG* timeCodeFlags) {
  if (!total) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  *total = TimeCodeOf(t->seconds);
  if (timeCodeFlags) *timeCodeFlags = kPalTimeCode;
  return S_OK;
}

// Without a disc this succeeds and reports the stop domain, unlike the queries that answer
// E_UNEXPECTED.
HRESULT DvdNavigator::GetCurrentDomain(DVD_DOMAIN* domain) {
  if (!domain) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *domain = !Title() ? DVD_DOMAIN_Stop : inMenu_ ? DVD_DOMAIN_VideoManagerMenu : DVD_DOMAIN_Title;
  return S_OK;
}

HRESULT DvdNavigator::GetNumberOfChapters(ULONG title, ULONG* chapters) {
  if (!chapters) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  // An empty disc is told apart from a wrong number: E_UNEXPECTED before a disc is set,
  // E_INVALIDARG for a title it lacks. The title asked about need not be the current one.
  if (disc_.titles.empty()) return E_UNEXPECTED;
  if (title < 1 || title > disc_.titles.size()) return E_INVALIDARG;
  *chapters = static_cast<ULONG>(disc_.titles[title - 1].chapters);
  return S_OK;
}

// The first output is a count and the second an index from 0, so a title with one stream reports 1
// and 0.
HRESULT DvdNavigator::GetCurrentAudio(ULONG* available, ULONG* current) {
  if (!available || !current) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  *available = static_cast<ULONG>(t->audio.size());
  *current = audio_;
  return S_OK;
}

// Audio and sub-picture lookups differ just in the list, which the pointer to member selects. A
// stream whose code is unset or not in the table still succeeds, with language 0; E_INVALIDARG is
// for a stream number past the list.
HRESULT DvdNavigator::LanguageOf(std::vector<std::string> DvdTitle::*streams, ULONG stream, LCID* language) const {
  if (!language) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  if (stream >= (t->*streams).size()) return E_INVALIDARG;
  *language = LcidOf((t->*streams)[stream]);
  return S_OK;
}

HRESULT DvdNavigator::GetAudioLanguage(ULONG stream, LCID* language) {
  return LanguageOf(&DvdTitle::audio, stream, language);
}

// Disabled follows from the title having no sub-picture streams; it is not a setting kept by the
// navigator.
HRESULT DvdNavigator::GetCurrentSubpicture(ULONG* available, ULONG* current, BOOL* disabled) {
  if (!available || !current || !disabled) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  *available = static_cast<ULONG>(t->subpictures.size());
  *current = subpicture_;
  *disabled = t->subpictures.empty() ? TRUE : FALSE;
  return S_OK;
}

HRESULT DvdNavigator::GetSubpictureLanguage(ULONG stream, LCID* language) {
  return LanguageOf(&DvdTitle::subpictures, stream, language);
}

// Angles count from 1, unlike streams, so with a single angle both outputs are 1.
HRESULT DvdNavigator::GetCurrentAngle(ULONG* available, ULONG* current) {
  if (!available || !current) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const DvdTitle* t = Title();
  if (!t) return E_UNEXPECTED;
  *available = static_cast<ULONG>(t->angles);
  *current = angle_;
  return S_OK;
}

}  // namespace zoutside::engine
