// DvbsSourceInput.cpp: the single-LNB, switch and positioner input-source states.
#include "ui/pages/satellite/DvbsSourceInput.h"

#include "app/skin/ResHolder.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/satellite/DvbsInputSourcePage.h"

namespace zanti::satellite {

namespace {
using Page = CSettingDvbsInputSourcePageEX;
// Maps the rows of the page's port and satellite lists to stored inputs, with one state class for
// each way of connecting the dish. LoadInputs reads the satellite folder and the device's stored
// entries, FillControls turns them into rows, the change handlers refresh the LNB line, and
// SaveSelection writes the choice back. LoadInputs has to run before FillControls, since the lists
// are built from entries_ and satellites_. Satellite row 0 stands for no satellite throughout, so
// list rows run one ahead of the satellites_ index.
constexpr int kNoSatelliteText = 192;
}  // namespace

// Keeps a reference, so the page must outlive the state; nothing is read until LoadInputs.
CBaseDvbsSourceInputState::CBaseDvbsSourceInputState(CSettingDvbsInputSourcePageEX& page, int connectType)
    : page_(page), connectType_(connectType) {}

CBaseDvbsSourceInputState::~CBaseDvbsSourceInputState() = default;

CMorlConfigure* CBaseDvbsSourceInputState::Config() const { return page_.GetConfigure(); }

// Opens the key anew at each call for the device that is current then. The result is empty without
// a configuration or host, so callers test it or pass its null pointer to ReadEntry.
zanti::config::DeviceKey CBaseDvbsSourceInputState::OpenKey() const {
  CMorlConfigure* config = Config();
  const PageHost* host = page_.Host();
  if (config == nullptr || host == nullptr) return {};
  return config->OpenDeviceKey(host->views.GetCurrentDeviceName());
}

void CBaseDvbsSourceInputState::LoadInputs() {
  if (CMorlConfigure* config = Config()) config->GetSatelliteNativePath(folder_);
  // Without a folder path the list is empty rather than null.
  satellites_ = folder_.IsEmpty() ? std::make_unique<CSatelliteList>() : LoadSatelliteFolder(folder_);
}

// Config() is used unchecked because a key from OpenKey implies a configuration. A null key gives
// an entry with just its number and default LNB values. The flag tells only whether a satellite
// name was read; LNB values are read either way.
DvbsInputEntry CBaseDvbsSourceInputState::ReadEntry(CRegKey* key, int n, bool motor, bool* found) {
  DvbsInputEntry entry;
  entry.number = n;
  CString name;
  *found = key != nullptr && Config()->GetSatName(key, n, name, motor ? 1 : 0) == ERROR_SUCCESS;
  // WriteChoice stores a file path, while lookups compare bare names, so the path is reduced here.
  if (*found) entry.satellite = SatelliteNameOfPath(name);
  if (key != nullptr) entry.lnb = ReadLnbInfo(*Config(), key, n, motor);
  return entry;
}

// Name and LNB values go under the same number and motor flag, which ReadEntry must be given to
// find them again. Nothing is written if the key does not open.
void CBaseDvbsSourceInputState::WriteChoice(int n, bool motor, const CString& path, const LnbInfo& lnb) {
  auto key = OpenKey();
  if (!key) return;
  Config()->SetSatName(key, n, path, motor ? 1 : 0);
  WriteLnbInfo(*Config(), key, n, motor, lnb);
}

void CBaseDvbsSourceInputState::FillControls() {
  if (!satellites_ || satellites_->empty()) return;
  CString none;
  if (CResHolder* res = page_.GetResHolder()) res->LoadStrById(kNoSatelliteText, &none);
  // Inserted even when the text could not be loaded, because the row offset depends on it: three
  // satellites take rows 1 to 3.
  page_.InsertItem(Page::kSatellites, 0, none);
  int row = 1;
  for (const auto& sat : *satellites_) page_.InsertItem(Page::kSatellites, row++, SatelliteLine(sat->m_nPosition, sat->m_strName));
}

// Empty defaults: the single LNB reacts to neither change, the switch only to the port and the
// positioner only to the satellite.
void CBaseDvbsSourceInputState::OnPortChanged(int) {}
void CBaseDvbsSourceInputState::OnSatelliteChanged(int) {}

CSatelliteInfo* CBaseDvbsSourceInputState::GetSelectedSatellite() const {
  const int row = page_.GetSelectedRow(Page::kSatellites);
  // With three satellites, rows 1 to 3 are valid and row 3 gives index 2. The pointer belongs to
  // satellites_ and must not outlive that list.
  if (!satellites_ || row < 1 || row > static_cast<int>(satellites_->size())) return nullptr;
  return (*satellites_)[static_cast<size_t>(row - 1)].get();
}

// The pointer goes into the entries_ vector, so adding an entry can invalidate it.
DvbsInputEntry* CBaseDvbsSourceInputState::EntryOf(int number) {
  for (DvbsInputEntry& e : entries_)
    if (e.number == number) return &e;
  return nullptr;
}

// Entries without a satellite are skipped so that an empty name never matches. If two entries
// carry the same name, the one with the lower number wins, as entries are loaded in rising order.
DvbsInputEntry* CBaseDvbsSourceInputState::EntryNamed(const CString& satellite) {
  for (DvbsInputEntry& e : entries_)
    if (!e.satellite.IsEmpty() && e.satellite == satellite) return &e;
  return nullptr;
}

void CBaseDvbsSourceInputState::ShowLnbLine(const LnbInfo& lnb) {
  CString ku, c;
  if (CResHolder* res = page_.GetResHolder()) {
    res->LoadStrById(393, &ku);
    res->LoadStrById(392, &c);
  }
  page_.SetLnbLine(LnbLine(lnb, ku, c));
}

namespace {

// Selects the first satellite row of that name; false when none has it.
bool SelectSatelliteNamed(Page& page, const CSatelliteList& satellites, const CString& name) {
  // Starts at 1 to match the rows FillControls inserted after the "none" row.
  int row = 1;
  for (const auto& sat : satellites) {
    if (sat->m_strName == name) {
      page.SelectRow(Page::kSatellites, row);
      return true;
    }
    ++row;
  }
  return false;
}

// --- CDvbsSourceInputDirect ---
class CDvbsSourceInputDirect : public CBaseDvbsSourceInputState {
 public:
  using CBaseDvbsSourceInputState::CBaseDvbsSourceInputState;
  void LoadInputs() override {
    CBaseDvbsSourceInputState::LoadInputs();
    auto key = OpenKey();
    bool found = false;
    // Added even when nothing is stored, because FillControls and SaveSelection use entries_[0]
    // without a check.
    entries_.push_back(ReadEntry(key.get(), 0, false, &found));
  }
  void FillControls() override {
    for (UINT id : {Page::kPortCaption, Page::kPorts, Page::kPositionerPage}) page_.ShowCtrl(id, false);
    CBaseDvbsSourceInputState::FillControls();
    // Row 0 first, so that a stored name missing from the folder leaves "none" selected.
    page_.SelectRow(Page::kSatellites, 0);
    if (satellites_) SelectSatelliteNamed(page_, *satellites_, entries_[0].satellite);
    ShowLnbLine(entries_[0].lnb);
    // A remembered row overrides the stored satellite; a negative one means nothing was
    // remembered.
    if (page_.GetRememberedRow(Page::kSatellites) >= 0)
      page_.SelectRow(Page::kSatellites, page_.GetRememberedRow(Page::kSatellites));
  }
  void SaveSelection() override {
    if (CSatelliteInfo* sat = GetSelectedSatellite()) WriteChoice(0, false, sat->m_strFilePath, entries_[0].lnb);
  }
  void RememberSelection() override { page_.SetRememberedRows(-1, page_.GetSelectedRow(Page::kSatellites)); }
  int GetSelectedInput() override { return 0; }
};

// --- CDvbsSourceInputSwitch ---
class CDvbsSourceInputSwitch : public CBaseDvbsSourceInputState {
 public:
  using CBaseDvbsSourceInputState::CBaseDvbsSourceInputState;
  void LoadInputs() override {
    CBaseDvbsSourceInputState::LoadInputs();
    auto key = OpenKey();
    // Every input gets an entry, even an empty one, so that EntryOf finds one for each port row.
    for (int input = 1; input <= SwitchInputCount(connectType_); ++input) {
      bool found = false;
      entries_.push_back(ReadEntry(key.get(), input, false, &found));
    }
  }
  void FillControls() override {
    page_.ShowCtrl(Page::kPortCaption, true);
    page_.ShowCtrl(Page::kPorts, true);
    page_.ShowCtrl(Page::kPositionerPage, false);
    page_.LayoutForPortList();
    for (int input = 1; input <= SwitchInputCount(connectType_); ++input) {
      CString text;
      text.Format(L"%d", input);
      page_.InsertItem(Page::kPorts, input - 1, text);
    }
    CBaseDvbsSourceInputState::FillControls();
    for (const DvbsInputEntry& e : entries_) {
      if (e.satellite.IsEmpty()) continue;
      // The port keeps its bare number when the satellite's file cannot be loaded.
      if (auto sat = LoadSatelliteFile(SatelliteFilePath(folder_, e.satellite))) {
        CString text;
        // Positions are in tenths of a degree: input 2 with position 192 reads "2 - [19.2E]" and
        // the name.
        text.Format(L"%d - [%03.1fE] %s", e.number, sat->m_nPosition / 10.0, static_cast<LPCWSTR>(sat->m_strName));
        page_.ReplaceComboItem(Page::kPorts, e.number - 1, text);
      }
    }
    page_.SelectRow(Page::kPorts, 0);
    page_.SelectRow(Page::kSatellites, 0);
    // The port comes before the satellite because OnPortChanged selects that input's own
    // satellite; set last, the remembered satellite row prevails.
    if (page_.GetRememberedRow(Page::kPorts) >= 0) page_.SelectRow(Page::kPorts, page_.GetRememberedRow(Page::kPorts));
    if (page_.GetRememberedRow(Page::kSatellites) >= 0)
      page_.SelectRow(Page::kSatellites, page_.GetRememberedRow(Page::kSatellites));
  }
  void OnPortChanged(int row) override {
    DvbsInputEntry* e = EntryOf(row + 1);
    if (e == nullptr) return;
    ShowLnbLine(e->lnb);
    if (satellites_) SelectSatelliteNamed(page_, *satellites_, e->satellite);
  }
  void SaveSelection() override {
    const int input = page_.GetSelectedRow(Page::kPorts) + 1;
    DvbsInputEntry* e = EntryOf(input);
    // With no port selected the row is -1 and the input 0, which has no entry, so nothing is
    // stored.
    if (e == nullptr) return;
    const int row = page_.GetSelectedRow(Page::kSatellites);
    CString path;
    // Choosing "none" stores an empty path for the input. The entry in memory changes too, so
    // returning to this port shows the new choice without a reload.
    if (row < 1) {
      e->satellite.Empty();
    } else if (CSatelliteInfo* sat = GetSelectedSatellite()) {
      e->satellite = sat->m_strName;
      path = sat->m_strFilePath;
    }
    WriteChoice(input, false, path, e->lnb);
  }
  void RememberSelection() override {
    page_.SetRememberedRows(page_.GetSelectedRow(Page::kPorts), page_.GetSelectedRow(Page::kSatellites));
  }
  int GetSelectedInput() override { return page_.GetSelectedRow(Page::kPorts) + 1; }
};

// --- CDvbsSourceInputMotor ---
class CDvbsSourceInputMotor : public CBaseDvbsSourceInputState {
 public:
  using CBaseDvbsSourceInputState::CBaseDvbsSourceInputState;
  void LoadInputs() override {
    CBaseDvbsSourceInputState::LoadInputs();
    auto key = OpenKey();
    for (int position = kFirstPosition; position <= kLastPosition; ++position) {
      bool found = false;
      DvbsInputEntry e = ReadEntry(key.get(), position, true, &found);
      // Only positions with a stored satellite get an entry, so the numbers may have gaps: look
      // entries up by number or name, not by index.
      if (found) entries_.push_back(std::move(e));
    }
  }
  void FillControls() override {
    page_.ShowCtrl(Page::kPortCaption, false);
    page_.ShowCtrl(Page::kPorts, false);
    page_.ShowCtrl(Page::kPositionerPage, true);
    CBaseDvbsSourceInputState::FillControls();
    for (const DvbsInputEntry& e : entries_) {
      if (!satellites_) break;
      int row = 1;
      for (const auto& sat : *satellites_) {
        if (sat->m_strName == e.satellite) {
          CString text;
          // Position 3 holding a satellite at 130 reads "[13.0E]", the name, then "- Pos 3".
          text.Format(L"[%03.1fE] %s - Pos %d", sat->m_nPosition / 10.0, static_cast<LPCWSTR>(sat->m_strName), e.number);
          page_.ReplaceComboItem(Page::kSatellites, row, text);
        }
        ++row;
      }
    }
    page_.SelectRow(Page::kSatellites, 0);
    if (page_.GetRememberedRow(Page::kSatellites) >= 0)
      page_.SelectRow(Page::kSatellites, page_.GetRememberedRow(Page::kSatellites));
  }
  void OnSatelliteChanged(int) override {
    CSatelliteInfo* sat = GetSelectedSatellite();
    DvbsInputEntry* e = sat != nullptr ? EntryNamed(sat->m_strName) : nullptr;
    // A satellite without a position gets default LNB values; otherwise SaveSelection would store
    // those of the satellite shown before.
    lnb_ = e != nullptr ? e->lnb : LnbInfo();
    ShowLnbLine(lnb_);
  }
  // Position 60 is never offered: the positioner cannot drive to it.
  int GetSelectedInput() override {
    if (CSatelliteInfo* sat = GetSelectedSatellite())
      if (DvbsInputEntry* e = EntryNamed(sat->m_strName)) return e->number;
    // The satellite has no position yet, so the first free one is taken: with 1 and 2 in use, 3.
    // The stored names are asked rather than entries_, which dates from LoadInputs.
    auto key = OpenKey();
    for (int position = kFirstPosition; position <= kLastPosition; ++position) {
      CString name;
      if (!key || Config()->GetSatName(key, position, name, 1) != ERROR_SUCCESS) return position;
    }
    return 0;
  }
  void SaveSelection() override {
    const int position = GetSelectedInput();
    CSatelliteInfo* sat = GetSelectedSatellite();
    // Ends here for "none" and for a position that cannot be stored.
    if (sat == nullptr || !IsStorablePosition(position)) return;
    WriteChoice(position, true, sat->m_strFilePath, lnb_);
  }
  void RememberSelection() override { page_.SetRememberedRows(-1, page_.GetSelectedRow(Page::kSatellites)); }

 private:
  // Set by OnSatelliteChanged and written by SaveSelection; default values until the first change.
  LnbInfo lnb_;
};

}  // namespace

// The caller owns the state, must check for null, and has to call LoadInputs itself.
std::unique_ptr<CBaseDvbsSourceInputState> MakeDvbsSourceInputState(CSettingDvbsInputSourcePageEX& page, int connectType) {
  if (connectType == kConnectDirect) return std::make_unique<CDvbsSourceInputDirect>(page, connectType);
  if (connectType == kConnectMotor) return std::make_unique<CDvbsSourceInputMotor>(page, connectType);
  if (IsSwitchConnectType(connectType)) return std::make_unique<CDvbsSourceInputSwitch>(page, connectType);
  return nullptr;
}

}  // namespace zanti::satellite
