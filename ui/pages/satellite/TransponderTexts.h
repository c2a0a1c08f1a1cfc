// TransponderTexts.h: how the satellite pages show a transponder's FEC and polarisation codes.
#pragma once

#include "platform/base/CString.h"

class CResHolder;

namespace zanti::satellite {

inline constexpr int kFecCodes = 14;        // 0 (automatic) to 13
inline constexpr int kPolarisationCodes = 4;  // 1 to 4
// The FEC text of a code; empty for a code outside 0 to 13 (or code 0 without res).
CString FecText(int code, CResHolder* res);
// The polarisation text of a code 1 to 4; empty for any other or without res.
CString PolarisationText(int code, CResHolder* res);

}  // namespace zanti::satellite
