// Accelerators.cpp: the rows of the frame's accelerator table.
#include "app/shell/Accelerators.h"

namespace zanti::shell {

namespace {

constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
constexpr BYTE kCtrl = kKey | FCONTROL, kCtrlShift = kCtrl | FSHIFT, kAlt = kKey | FALT, kAltShift = kAlt | FSHIFT;
constexpr BYTE kChar = FNOINVERT;  // matched on the typed character

std::vector<ACCEL> Rows() {
  std::vector<ACCEL> rows = {
      {kAlt, VK_HOME, 32771},       {kCtrl, 'D', 32772},          {kCtrl, 'G', 32773},
      {kCtrlShift, 'T', 32774},     {kCtrl, 'T', 32775},          {kCtrl, 'M', 32776},
      {kCtrl, 'O', 32777},          {kCtrl, 'I', 32778},          {kCtrl, 'E', 32779},
      {kCtrlShift, 'P', 32780},     {kCtrl, 'P', 32781},          {kCtrl, 'S', 32782},
      {kCtrl, 'R', 32783},          {kCtrlShift, 'F', 32784},     {kCtrlShift, 'D', 32785},
      {kCtrl, 'F', 32786},          {kCtrlShift, 'R', 32787},     {kCtrlShift, 'N', 32788},
      {kCtrl, 'N', 32789},          {kCtrlShift, 'S', 32790},     {kCtrl, 'L', 32791},
      {kCtrlShift, 'A', 32792},     {kCtrl, 'A', 32793},          {kAlt, 'P', 32795},
      {kAlt, 'S', 32796},           {kAlt, 'M', 32797},           {kAlt, 'T', 32798},
      {kAltShift, 'S', 32799},      {kKey, VK_BACK, 32800},       {kKey, VK_PRIOR, 32811},
      {kKey, VK_NEXT, 32812},       {kKey, VK_F10, 32813},        {kKey, VK_F9, 32814},
      {kCtrlShift, 'C', 32815},     {kAlt, 'R', 32816},           {kAlt, 'G', 32817},
      {kAlt, 'Y', 32818},           {kAlt, 'B', 32819},           {kKey, VK_F8, 32820},
      {kChar, '+', 32821},          {kChar, '-', 32822},          {kChar, '*', 32823},
      {kChar, '/', 32824},          {kCtrlShift, 'M', 32826},     {kChar, '.', 32827},
      {kKey, VK_OEM_PLUS, 32833},   {kKey, VK_OEM_MINUS, 32834},  {kKey, VK_ESCAPE, 32835},
      {kCtrl, 'C', 57634},          {kCtrl, 'X', 57635},          {kCtrl, 'V', 57637},
      {kCtrl, 'Z', 57643},          {kAlt, VK_BACK, 57643},       {kKey, VK_F6, 57680},
      {kKey | FSHIFT, VK_F6, 57681},
  };
  for (WORD digit = 0; digit < 10; ++digit) rows.push_back({kChar, static_cast<WORD>('0' + digit), static_cast<WORD>(32801 + digit)});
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
