// FakeEffect.cpp: incomplete effect plug-ins for the effect-list tests. Built twice: without
// DrawEffect (must not be listed) and without DrawEffectEx (listed, but gives no item).
#include "platform/gdi/Gdi.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_live = 0;  // effects made and not yet destroyed
}

FAKE_EXPORT int GetEffectNum() { return 1; }
FAKE_EXPORT int GetEffectName(int index, char* buffer, int size) {
  if (index != 0 || size < 5) return 0;
  const char name[] = "Fake";
  for (int i = 0; i < 5; ++i) buffer[i] = name[i];
  return 1;
}
FAKE_EXPORT int GetTransitionTime(UINT) { return 7; }
FAKE_EXPORT void* CreateEffect(int) {
  ++g_live;
  return &g_live;
}
FAKE_EXPORT void DestroyEffect(void*) { --g_live; }
FAKE_EXPORT int FakeLiveEffects() { return g_live; }
#ifndef FAKE_WITHOUT_DRAW_EFFECT
FAKE_EXPORT int DrawEffect(void*, HDC, const RECT*, HDC, HBITMAP, HBITMAP) { return 0; }
#endif
#ifndef FAKE_WITHOUT_DRAW_EFFECT_EX
FAKE_EXPORT int DrawEffectEx(void*, HDC, const RECT*, HDC, HBITMAP, const RECT*, const RECT*, HBITMAP, const RECT*,
                             const RECT*) {
  return 0;
}
#endif
