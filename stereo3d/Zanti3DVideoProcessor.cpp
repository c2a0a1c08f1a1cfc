// Zanti3DVideoProcessor.cpp: the processor object, its properties and the exports.
#include "stereo3d/Zanti3DVideoProcessor.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "stereo3d/FrameConversions.h"

namespace {

// Holds a critical section for one scope.
class Locked {
 public:
  explicit Locked(CRITICAL_SECTION* cs) : cs_(cs) { EnterCriticalSection(cs_); }
  ~Locked() { LeaveCriticalSection(cs_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  CRITICAL_SECTION* cs_;
};

uint64_t Magnitude(LONG stride) { return static_cast<uint64_t>(std::llabs(static_cast<int64_t>(stride))); }

}  // namespace

CZanti3DVideoPrcossor::CZanti3DVideoPrcossor() : m_table(zanti::stereo3d::MakeEnhancementTable(kStrength)) {
  InitializeCriticalSection(&m_lock);
}

CZanti3DVideoPrcossor::~CZanti3DVideoPrcossor() { DeleteCriticalSection(&m_lock); }

void* CZanti3DVideoPrcossor::DeletingDestructor(UINT flags) {
  this->~CZanti3DVideoPrcossor();
  if (flags & 1) ::operator delete(this);
  return this;  // NOLINT(clang-analyzer-cplusplus.NewDelete): the address only, as the deleting destructor answers
}

HRESULT CZanti3DVideoPrcossor::SetInputFormat(DWORD format) {
  Locked l(&m_lock);
  m_inputFormat = format;
  return S_OK;
}

HRESULT CZanti3DVideoPrcossor::SetFrameSize(DWORD width, DWORD height) {
  Locked l(&m_lock);
  m_width = width;
  m_height = height;
  return S_OK;
}

HRESULT CZanti3DVideoPrcossor::GetProperty(DWORD id, DWORD* value) {
  if (!value) return E_POINTER;
  switch (id) {
    case ZANTI3D_PROPERTY_MODE:
      *value = m_mode.load(std::memory_order_relaxed);
      return S_OK;
    case ZANTI3D_PROPERTY_FORMAT:
      *value = m_flags.load(std::memory_order_relaxed);
      return S_OK;
    default:
      return S_FALSE;
  }
}

HRESULT CZanti3DVideoPrcossor::SetProperty(DWORD id, const DWORD* value) {
  if (!value) return E_POINTER;
  Locked l(&m_lock);
  switch (id) {
    case ZANTI3D_PROPERTY_MODE:
      m_mode.store(*value, std::memory_order_relaxed);
      return S_OK;
    case ZANTI3D_PROPERTY_FORMAT:
      // Accepted values answer 1, as the engine expects.
      if (!(*value & ZANTI3D_FORMAT_VALID)) return E_FAIL;
      m_flags.store(*value, std::memory_order_relaxed);
      return S_FALSE;
    default:
      return S_FALSE;
  }
}

HRESULT CZanti3DVideoPrcossor::ProcessFrame(BYTE* source, BYTE* dest, LONG sourceStride, LONG destStride) {
  if (!source || !dest) return S_FALSE;
  Locked l(&m_lock);
  const DWORD mode = m_mode.load(std::memory_order_relaxed), flags = m_flags.load(std::memory_order_relaxed);
  if (m_height > 0) {
    // Rows closer together than a row is long would run each row into the next, and the last
    // one past the buffer.
    const zanti::stereo3d::RowBytes need = zanti::stereo3d::NeededRowBytes(m_width, mode, flags);
    if (need.source > Magnitude(sourceStride) || need.dest > Magnitude(destStride)) return E_INVALIDARG;
  }
  zanti::stereo3d::Convert({source, sourceStride}, {dest, destStride}, m_width, m_height, mode, flags, kStrength, m_table);
  return S_OK;
}

CZantiBaseVideoProcessor* ZantiCreate3DVideoProcessor() { return new (std::nothrow) CZanti3DVideoPrcossor(); }

void ZantiDelete3DVideoProcessor(CZantiBaseVideoProcessor* processor) {
  if (processor) processor->DeletingDestructor(1);
}
