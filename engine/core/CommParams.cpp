// CommParams.cpp: the source-kind mapping of the capture parameters.
#include "engine/core/CommParams.h"

BOOL CommParams::SetSourceKind(int kind) {
  static const int kEngineCode[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 5, 9, 11, 12};
  if (kind < 0 || kind >= static_cast<int>(_countof(kEngineCode))) return FALSE;
  m_EngineSourceCode = kEngineCode[kind];
  return TRUE;
}

int CommParams::GetSourceKind() const {
  if (m_EngineSourceCode == 9) return 11;
  if (m_EngineSourceCode == 11) return 12;
  if (m_EngineSourceCode == 12) return 13;  // D-Sub, which would otherwise read back as HDMI
  return m_EngineSourceCode;
}
