// ChannelRecord.h: how the channel property pages find what they edit: the current source's
// programme list of the current device, and a record in it by uid.
#pragma once

struct PageHost;
class CMorlConfigure;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::channels {

// The current device's list of its current source (sub-list 0); null when none is stored.
ZANTITV::PROGRAM::ProgramInfos* CurrentSourceList(const PageHost* host, CMorlConfigure* config);
// The list's record of uid; null when the list has none (or it is off).
ZANTITV::PROGRAM::BaseProgramInfo* RecordOf(ZANTITV::PROGRAM::ProgramInfos* list, int uid, int lookupMode);

}  // namespace zanti::channels
