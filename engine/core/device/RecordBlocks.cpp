// RecordBlocks.cpp: the default record block and its narrow form.
#include "engine/core/device/RecordBlocks.h"

#include <cstring>

namespace ZANTITV::DEVICE {

namespace le = zoutside::engine::le;
namespace text = zplatform::base;

namespace {

// Fills a default record block and repacks the wide block into its narrow ANSI form. Both begin
// with a 4-byte format number and a 260-character file name, so the parameters start at 4 + 2 *
// 260 = 524 in the wide form and at 4 + 260 = 264 in the narrow one. Numbers are copied byte for
// byte, while names go through ToAnsi, which limits their length.
constexpr size_t kNarrowName = 260;
constexpr size_t kCompressorName = 128;

std::string AnsiCut(const std::u16string& units, size_t limit) { return ToAnsi(text::Utf16ToWide(units), limit); }

// A wide compressor name of 128 units at wide offset `from` as 128 ANSI bytes at narrow `to`.
void CopyName(const BYTE* wide, size_t from, BYTE* narrow, size_t to) {
  // The text is cut to 127 bytes, which leaves the last byte of the field for the terminating
  // zero.
  le::PutText8(narrow + to, kCompressorName, AnsiCut(le::GetText16(wide + from, kCompressorName), kCompressorName - 1));
}

}  // namespace

RecordParamsBytes DefaultRecordParams(const wchar_t* fileName) {
  zoutside::engine::RecordParams p;
  p.formatId = 1;
  p.fileName = text::WideToUtf16(fileName);
  // Pairs of wide byte offset and value, so the first entry puts 720 at offset 524.
  const int32_t mpeg[][2] = {{524, 720}, {528, 480}, {532, 3}, {540, 5000}, {552, 1},
                             {556, 15},  {560, 3},   {564, 48000}, {568, 224}};
  for (const auto& v : mpeg) p.SetParamAt(static_cast<size_t>(v[0]), v[1]);
  return p.Serialize();
}

NarrowRecordParamsBytes ToNarrowRecordParams(const RecordParamsBytes& wideBytes) {
  const BYTE* wide = wideBytes.bytes;
  NarrowRecordParamsBytes out;
  BYTE* narrow = out.bytes;
  const int32_t format = le::GetI32(wide);
  le::PutI32(narrow, format);
  le::PutText8(narrow + 4, kNarrowName, RecordParamsFileNameAnsi(wideBytes));
  // The target is fixed at 264, the start of the narrow parameters; `from` moves only the source.
  auto copy = [&](size_t from, size_t length) { std::memcpy(narrow + 264, wide + from, length); };
  switch (format) {
    case 0: case 1: case 2: case 3: case 4: copy(524, 52); break;
    case 5:
      copy(524, 44);
      // Each wide name takes 256 bytes and each narrow one 128: the 44 bytes of numbers end at 264
      // + 44 = 308, and the second name follows at 308 + 128 = 436.
      CopyName(wide, 568, narrow, 308);
      CopyName(wide, 824, narrow, 436);
      break;
    case 6: copy(524, 12); break;
    case 7:
      copy(524, 28);
      CopyName(wide, 552, narrow, 292);
      break;
    case 8: copy(524, 16); break;
    case 9: copy(524, 84); break;
    // An unknown format still yields a block with its format number and file name, but no
    // parameters.
    default: break;
  }
  return out;
}

std::u16string RecordParamsFileName16(const RecordParamsBytes& wide) { return le::GetText16(wide.bytes + 4, 260); }

std::string RecordParamsFileNameAnsi(const RecordParamsBytes& wide) {
  return AnsiCut(RecordParamsFileName16(wide), kNarrowName - 1);
}

CString RecordParamsFileName(const RecordParamsBytes& wide) {
  return CString(text::Utf16ToWide(RecordParamsFileName16(wide)).c_str());
}

// The bytes produced are UTF-8, so one character may need several of them and maxBytes counts
// bytes, not characters.
std::string ToAnsi(std::wstring_view wide, size_t maxBytes) {
  std::string utf8 = text::WideToUtf8(wide);
  if (utf8.size() <= maxBytes) return utf8;
  // utf8[cut] is the first byte to be dropped. If it continues a character, the cut moves back to
  // where that character starts: "abcé" is 5 bytes, and with a limit of 4 the cut goes from 4 to 3
  // and gives "abc".
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return utf8.substr(0, cut);
}

int WavSplitSize(int splitMb) {
  // As unsigned, a negative size becomes huge (-1 is 4294967295) and so ends at the limit, just as
  // 0 does.
  const unsigned size = static_cast<unsigned>(splitMb);
  return size == 0 || size >= kWavSplitLimitMb ? static_cast<int>(kWavSplitLimitMb) : splitMb;
}

}  // namespace ZANTITV::DEVICE
