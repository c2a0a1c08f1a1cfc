// RecordBlocks.h: the record parameter block the record and time-shift states hand the engine:
// their default block, the 564-byte narrow form for engines without the wide capture
// interfaces, and the output file name in the block.
#pragma once

#include <string>
#include <string_view>

#include "outside/engine/boundary/Records.h"
#include "platform/base/CString.h"

namespace ZANTITV::DEVICE {

using zoutside::engine::NarrowRecordParamsBytes;
using zoutside::engine::RecordParamsBytes;
using zoutside::engine::TimeShiftBlockBytes;

constexpr int kWavFormatId = 7;
constexpr unsigned kWavSplitLimitMb = 1900;

// MPEG-2, 720x480 at 5000 kbit/s video and 48 kHz 224 kbit/s audio, to fileName.
RecordParamsBytes DefaultRecordParams(const wchar_t* fileName);
// The narrow form: the name in the ANSI page (UTF-8 here, cut whole characters to 259 bytes),
// the format's parameters moved as its layout says, every other byte 0.
NarrowRecordParamsBytes ToNarrowRecordParams(const RecordParamsBytes& wide);
// The output file name of the block, as UTF-16 units and as the ANSI page.
std::u16string RecordParamsFileName16(const RecordParamsBytes& wide);
std::string RecordParamsFileNameAnsi(const RecordParamsBytes& wide);
CString RecordParamsFileName(const RecordParamsBytes& wide);
// Text in the ANSI page (UTF-8 here) of at most maxBytes bytes, never ending inside a character.
std::string ToAnsi(std::wstring_view text, size_t maxBytes);
// The split size a WAV recording may use: 0 and anything from 1900 on (unsigned) give 1900.
int WavSplitSize(int splitMb);

}  // namespace ZANTITV::DEVICE
