// DvbsImport.h: what an imported channel file becomes: programmes of the DVB-S lists tuned the
// way a scan would tune them on the chosen input, the four merge modes, and transponders merged
// into the satellite folder. Plain functions; the import pages read the file first and only
// then change a list or a file.
#pragma once

#include <memory>
#include <vector>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/OrbitabLibrary.h"

namespace zanti::satellite {

// 0 empty the list (or rewrite the satellite) first, 1 update existing and add new, 2 add all,
// 3 add new only.
inline constexpr int kImportReplace = 0, kImportUpdate = 1, kImportAll = 2, kImportNewOnly = 3;

struct ImportInput {
  int connectType = 0;
  int number = 0;  // the input (0 single LNB, 1.. switch input) or the position
  LnbInfo lnb;
  // The DiSEqC record of the input's switch port or stored position; null without one.
  const ZANTITV::PROGRAM::DiseqcCommandRecord* command = nullptr;
};

using ImportedProgrammes = std::vector<std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo>>;
// The DVB-S programmes of the file within the LNB's band and polarisation filter, with the input
// code, switch input and DiSEqC command a scan of the same input gives.
ImportedProgrammes ProgrammesOfFile(const std::vector<OrbitabSatellite>& satellites, const ImportInput& input);
// The programmes into list by mode; the uids and channel numbers of added ones follow the count.
void MergeProgrammes(ZANTITV::PROGRAM::ProgramInfos& list, ImportedProgrammes programmes, int mode);

// A satellite name as a file name: "/" "\" "*" "?" to blanks, ":" to "-", "|" to "_", quotes and
// angle brackets removed, trailing blanks cut.
CString SafeImportedSatelliteName(const CString& name);
// The file's satellites into folder (ending with a separator) by mode, taking the transponders
// of polarisation 1 to lastPolarisation (the library's kHz are the files' kHz). False when an
// existing file that mode 0 would rewrite does not load; *failed lists the files that were left
// alone or could not be written, *written (may be null) those written, in the file's order.
bool ImportTransponders(const CString& folder, const std::vector<OrbitabSatellite>& satellites, int mode,
                        int lastPolarisation, std::vector<CString>* failed, std::vector<CString>* written = nullptr);

// The wizard's import onto the port or position being set up: the first file goes to position
// (the positioner's "Motor\Pos%d" for connect type 2, else "Input%d"); on a switch each further
// file goes to the next input after it that has no satellite yet, as far as the switch has
// inputs. A positioner position needs its drive stored, so only the one position is assigned.
void AssignImportedSatellites(CMorlConfigure& config, CRegKey* key, int connectType, int position,
                              const std::vector<CString>& files);

}  // namespace zanti::satellite
