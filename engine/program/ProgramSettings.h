// ProgramSettings.h: the settings that the programme data read, behind one small seam.
// The configuration store answers them once it is wired (SetListFileKeySource); until then
// the defaults below hold. The list-file key only scrambles the files' layout against casual
// editing: it is no protection and is treated as none.
#pragma once

#include <functional>

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// The default of the machine value that names the list-file and channel-plan key.
inline constexpr const wchar_t* kDefaultListFileKey = L"RiverBlaze";

// The key of the programme-list files and the channel plans.
CString GetListFileKey();

// Installs the reader of the machine value; an empty answer falls back to the default.
// Pass an empty function to go back to the default.
void SetListFileKeySource(std::function<CString()> source);

}  // namespace ZANTITV::PROGRAM
