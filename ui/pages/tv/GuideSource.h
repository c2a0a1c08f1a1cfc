// GuideSource.h: the programme list the guide pages show the guide for.
#pragma once

class CMorlPage;
class CMorlControl;
namespace ZANTITV::CONTROL {
class GuideLists;
}
namespace ZANTITV::PROGRAM {
class ProgramInfos;
}

namespace zanti::tv {

// The list of the current device's current source; null when the device key or the list is
// missing (the guide then has no channels).
ZANTITV::PROGRAM::ProgramInfos* CurrentGuideProgramList(const CMorlPage& page);
// The control layer's guide lists; null without the control object or its layer.
ZANTITV::CONTROL::GuideLists* PageGuideLists(const CMorlPage& page);

}  // namespace zanti::tv
