// DvbsSourceInput.h: the input-source states of the DVB-S input-source page, one per kind of dish
// connection: which satellite and LNB each input (single LNB, switch input, positioner position)
// has, how the page's lists show them and what a choice stores.
#pragma once

#include <memory>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/pages/satellite/DvbsAntenna.h"

class CSettingDvbsInputSourcePageEX;

namespace zanti::satellite {

struct DvbsInputEntry {
  int number = 0;     // 0 the single LNB, 1..16 a switch input, 1..59 a position
  CString satellite;  // bare satellite name; empty without one
  LnbInfo lnb;
};

// CBaseDvbsSourceInputState: made by the page for the connect type at each activation and
// deleted at its deactivation; reaches the lists only through the page's list operations.
// UI thread only.
class CBaseDvbsSourceInputState {
 public:
  CBaseDvbsSourceInputState(CSettingDvbsInputSourcePageEX& page, int connectType);
  virtual ~CBaseDvbsSourceInputState();

  // The satellite folder's satellites and this kind's entries. The base reads the folder.
  virtual void LoadInputs();
  virtual void SaveSelection() = 0;
  virtual void RememberSelection() = 0;
  // The base fills the satellite list: text 192 then "[%03.1fE] %s" per satellite (none at all
  // for an empty folder).
  virtual void FillControls();
  virtual void OnPortChanged(int row);
  virtual void OnSatelliteChanged(int row);
  // The input or position the choice stands for; 0 (none) for a positioner whose positions are
  // all taken.
  virtual int GetSelectedInput() = 0;

  // Satellite-list row r stands for satellite r - 1; null for row 0 or none.
  CSatelliteInfo* GetSelectedSatellite() const;
  const std::vector<DvbsInputEntry>& Entries() const { return entries_; }

 protected:
  DvbsInputEntry* EntryOf(int number);
  DvbsInputEntry* EntryNamed(const CString& satellite);
  void ShowLnbLine(const LnbInfo& lnb);
  CMorlConfigure* Config() const;
  zanti::config::DeviceKey OpenKey() const;
  DvbsInputEntry ReadEntry(CRegKey* key, int n, bool motor, bool* found);
  void WriteChoice(int n, bool motor, const CString& path, const LnbInfo& lnb);

  CSettingDvbsInputSourcePageEX& page_;
  int connectType_;
  CString folder_;
  std::unique_ptr<CSatelliteList> satellites_;
  std::vector<DvbsInputEntry> entries_;
};

// The state of a connect type; null for a type outside 1 to 10.
std::unique_ptr<CBaseDvbsSourceInputState> MakeDvbsSourceInputState(CSettingDvbsInputSourcePageEX& page, int connectType);

}  // namespace zanti::satellite
