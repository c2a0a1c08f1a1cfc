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

CZanti3DVideoPrcossor::CZanti3DVideoPrcossor() : table_(tridelta::MakeEnhancementTable(kStrength)) {
  InitializeCriticalSection(&lock_);
}

CZanti3DVideoPrcossor::~CZanti3DVideoPrcossor() { DeleteCriticalSection(&lock_); }

HRESULT CZanti3DVideoPrcossor::SetInputFormat(DWORD format) {
  Locked l(&lock_);
  inputFormat_ = format;
  return S_OK;
}

HRESULT CZanti3DVideoPrcossor::SetFrameSize(DWORD width, DWORD height) {
  Locked l(&lock_);
  width_ = width;
  height_ = height;
  return S_OK;
}

HRESULT CZanti3DVideoPrcossor::GetProperty(DWORD id, DWORD* value) {
  if (!value) return E_POINTER;
  switch (id) {
    case ZANTI3D_PROPERTY_MODE:
      *value = mode_.load(std::memory_order_relaxed);
      return S_OK;
    case ZANTI3D_PROPERTY_FORMAT:
      *value = flags_.load(std::memory_order_relaxed);
      return S_OK;
    default:
      return S_FALSE;
  }
}

HRESULT CZanti3DVideoPrcossor::SetProperty(DWORD id, const DWORD* value) {
  if (!value) return E_POINTER;
  Locked l(&lock_);
  switch (id) {
    case ZANTI3D_PROPERTY_MODE:
      mode_.store(*value, std::memory_order_relaxed);
      return S_OK;
    case ZANTI3D_PROPERTY_FORMAT:
      // Accepted values answer 1, as the engine expects.
      if (!(*value & ZANTI3D_FORMAT_VALID)) return E_FAIL;
      flags_.store(*value, std::memory_order_relaxed);
      return S_FALSE;
    default:
      return S_FALSE;
  }
}

HRESULT CZanti3DVideoPrcossor::ProcessFrame(BYTE* source, BYTE* dest, LONG sourceStride, LONG destStride) {
  if (!source || !dest) return S_FALSE;
  Locked l(&lock_);
  const DWORD mode = mode_.load(std::memory_order_relaxed), flags = flags_.load(std::memory_order_relaxed);
  if (height_ > 0) {
    // Rows closer together than a row is long would run each row into the next, and the last
    // one past the buffer.
    const tridelta::RowBytes need = tridelta::NeededRowBytes(width_, mode, flags);
    if (need.source > Magnitude(sourceStride) || need.dest > Magnitude(destStride)) return E_INVALIDARG;
  }
  tridelta::Convert({source, sourceStride}, {dest, destStride}, width_, height_, mode, flags, kStrength, table_);
  return S_OK;
}

CZantiBaseVideoProcessor* ZantiCreate3DVideoProcessor() { return new (std::nothrow) CZanti3DVideoPrcossor(); }

void ZantiDelete3DVideoProcessor(CZantiBaseVideoProcessor* processor) { delete processor; }
