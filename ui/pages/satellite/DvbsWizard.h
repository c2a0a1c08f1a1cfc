// DvbsWizard.h: the records the DVB-S wizard steps hand each other through the page linker
// (each tagged with its type, so a step reads only the records it knows).
#pragma once

namespace zanti::satellite {

// The port or positioner position being set up and the connect type. Each record goes through
// the linker in a CPageRecord, valid only during the call: a page copies what it receives.
struct DvbsWizardPort {
  int position = 0;
  int connectType = 0;
};

// What the import option page hands the import file page: the port record and how imported
// transponders meet an existing satellite file (0 replace, 1 imported win, 3 existing kept).
struct DvbsWizardImport {
  int position = 0;
  int value = 0;
  int merge = 3;
};

// What the satellite information and transponder pages receive: mode 1 a new satellite, 2 the
// satellite at index (its place in the select list, counted from 2) of the folder listing.
struct DvbsWizardSatellite {
  int position = 0;
  int mode = 0;
  int connectType = 0;
  int index = 0;
};
inline constexpr int kNewSatelliteMode = 1, kEditSatelliteMode = 2;
// The select list's first satellite item: 0 is "none", 1 "a new satellite".
inline constexpr int kFirstSatelliteItem = 2;

}  // namespace zanti::satellite
