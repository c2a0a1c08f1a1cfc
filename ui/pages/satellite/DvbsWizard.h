// DvbsWizard.h: the records the DVB-S wizard steps hand each other through the page linker.
#pragma once

namespace zanti::satellite {

// The port or positioner position being set up and the connect type; copied by each page
// that receives it (the linker hands a pointer valid only during the call).
struct DvbsWizardPort {
  int position = 0;
  int connectType = 0;
};

}  // namespace zanti::satellite
