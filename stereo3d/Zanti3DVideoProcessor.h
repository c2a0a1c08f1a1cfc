// Zanti3DVideoProcessor.h: CZanti3DVideoPrcossor, the only processor tridelta makes.
// Made and freed by the library's exports; any engine thread may call it. The setters and
// ProcessFrame hold the object's critical section for their whole run, so a frame is never
// converted with half-changed settings; GetProperty reads one 32-bit value without it.
// A frame whose strides are shorter than its rows is refused rather than read or written
// across rows.
#pragma once

#include <array>
#include <atomic>

#include "platform/sys/CriticalSection.h"
#include "stereo3d/VideoProcessor.h"

class CZanti3DVideoPrcossor final : public CZantiBaseVideoProcessor {
 public:
  CZanti3DVideoPrcossor();
  CZanti3DVideoPrcossor(const CZanti3DVideoPrcossor&) = delete;
  CZanti3DVideoPrcossor& operator=(const CZanti3DVideoPrcossor&) = delete;

  void* DeletingDestructor(UINT flags) override;

  HRESULT SetInputFormat(DWORD format) override;
  HRESULT SetFrameSize(DWORD width, DWORD height) override;
  HRESULT Reserved3(DWORD) override { return S_OK; }
  HRESULT Reserved4(DWORD) override { return S_OK; }
  HRESULT Reserved5(DWORD, DWORD, DWORD) override { return S_OK; }
  HRESULT GetProperty(DWORD id, DWORD* value) override;
  HRESULT SetProperty(DWORD id, const DWORD* value) override;
  HRESULT Reserved8(DWORD, DWORD) override { return S_OK; }
  HRESULT ProcessFrame(BYTE* source, BYTE* dest, LONG sourceStride, LONG destStride) override;

 private:
  ~CZanti3DVideoPrcossor();  // only through DeletingDestructor

  CRITICAL_SECTION m_lock;
  DWORD m_inputFormat = 0x20000000u;             // guarded by m_lock
  DWORD m_width = 0;                             // guarded by m_lock
  DWORD m_height = 0;                            // guarded by m_lock
  std::atomic<DWORD> m_mode{ZANTI3D_MODE_COPY};  // written under m_lock, read by GetProperty without it
  std::atomic<DWORD> m_flags{0x142};             // as m_mode
  static constexpr int kStrength = 300;
  std::array<BYTE, 256> m_table;
};
