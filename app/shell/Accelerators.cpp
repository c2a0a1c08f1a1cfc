// Accelerators.cpp: the rows of the frame's accelerator table.
#include "app/shell/Accelerators.h"

#include "app/config/CommandIds.h"

namespace zanti::shell {

namespace ids = zanti::ids;

namespace {

constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
constexpr BYTE kCtrl = kKey | FCONTROL, kCtrlShift = kCtrl | FSHIFT, kAlt = kKey | FALT, kAltShift = kAlt | FSHIFT;
constexpr BYTE kChar = FNOINVERT;  // matched on the typed character

std::vector<ACCEL> Rows() {
  std::vector<ACCEL> rows = {
      {kAlt, VK_HOME, ids::kCmdHome},
      {kCtrl, 'D', ids::kCmdChannelInfo},
      {kCtrl, 'G', ids::kCmdGuide},
      {kCtrlShift, 'T', ids::kCmdTv},
      {kCtrl, 'T', ids::kCmdTvMenu},
      {kCtrl, 'M', ids::kCmdMusic},
      {kCtrl, 'O', ids::kCmdRecordings},
      {kCtrl, 'I', ids::kCmdPictures},
      {kCtrl, 'E', ids::kCmdVideos},
      {kCtrlShift, 'P', ids::kCmdPlay},
      {kCtrl, 'P', ids::kCmdPause},
      {kCtrl, 'S', ids::kCmdStop},
      {kCtrl, 'R', ids::kCmdRecord},
      {kCtrlShift, 'F', ids::kCmdForward},
      {kCtrlShift, 'D', ids::kCmdRewind},
      {kCtrl, 'F', ids::kCmdRadio},
      {kCtrlShift, 'R', ids::kCmdPrevTitle},
      {kCtrlShift, 'N', ids::kCmdNextTitle},
      {kCtrl, 'N', ids::kCmdSnapshot},
      {kCtrlShift, 'S', ids::kCmdTimeShift},
      {kCtrl, 'L', ids::kCmdRecallProgram},
      {kCtrlShift, 'A', ids::kCmdAspect},
      {kCtrl, 'A', ids::kCmdAudioTrack},
      {kAlt, 'P', ids::kCmdMoveView},
      {kAlt, 'S', ids::kCmdSizeView},
      {kAlt, 'M', ids::kCmdMultiDevice},
      {kAlt, 'T', ids::kCmdSubtitle},
      {kAltShift, 'S', ids::kCmdSleep},
      {kKey, VK_BACK, ids::kCmdBack},
      {kKey, VK_PRIOR, ids::kCmdPageUp},
      {kKey, VK_NEXT, ids::kCmdPageDown},
      {kKey, VK_F10, ids::kCmdVolumeUp},
      {kKey, VK_F9, ids::kCmdVolumeDown},
      {kCtrlShift, 'C', ids::kCmdNextSource},
      {kAlt, 'R', ids::kCmdRed},
      {kAlt, 'G', ids::kCmdGreen},
      {kAlt, 'Y', ids::kCmdYellow},
      {kAlt, 'B', ids::kCmdBlue},
      {kKey, VK_F8, ids::kCmdMute},
      {kChar, '+', ids::kCmdPlusChar},
      {kChar, '-', ids::kCmdMinusChar},
      {kChar, '*', ids::kCmdStarChar},
      {kChar, '/', ids::kCmdSlashChar},
      {kCtrlShift, 'M', ids::kCmdCtrlShiftM},
      {kChar, '.', ids::kCmdDotChar},
      {kKey, VK_OEM_PLUS, ids::kCmdPlusKey},
      {kKey, VK_OEM_MINUS, ids::kCmdMinusKey},
      {kKey, VK_ESCAPE, ids::kCmdEscape},
      {kCtrl, 'C', 57634},
      {kCtrl, 'X', 57635},
      {kCtrl, 'V', 57637},
      {kCtrl, 'Z', 57643},
      {kAlt, VK_BACK, 57643},
      {kKey, VK_F6, 57680},
      {kKey | FSHIFT, VK_F6, 57681},
  };
  for (WORD digit = 0; digit < 10; ++digit)
    rows.push_back({kChar, static_cast<WORD>('0' + digit), static_cast<WORD>(ids::kCmdDigit0 + digit)});
  return rows;
}

}  // namespace

const std::vector<ACCEL>& FrameAcceleratorRows() {
  static const std::vector<ACCEL> rows = Rows();
  return rows;
}

void RegisterFrameAccelerators() {
  const std::vector<ACCEL>& rows = FrameAcceleratorRows();
  zplatform::win::RegisterAcceleratorResource(kFrameAccelerators, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace zanti::shell
