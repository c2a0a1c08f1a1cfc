// VideoProcessor.h: the interface between the streaming engine and the tridelta 3D processor.
// Shared by both sides: the engine loads tridelta, makes one processor with
// ZantiCreate3DVideoProcessor, sets its frame size and properties, hands it one frame at a
// time from any of its threads, and frees it with ZantiDelete3DVideoProcessor.
// Frames are packed YUV 4:2:2 (Y0 U Y1 V), rows a stride apart (negative for bottom-up). The
// buffers' sizes are not passed: the caller keeps each frame at least H rows of |stride| bytes
// for the frame size it set, and the processor refuses strides shorter than a row.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define ZANTI3D_PROPERTY_MODE 0x20000001u
#define ZANTI3D_PROPERTY_FORMAT 0x20000002u

// Modes (any other value copies).
#define ZANTI3D_MODE_COPY 1
#define ZANTI3D_MODE_SIDE_BY_SIDE_FULL 2
#define ZANTI3D_MODE_TOP_BOTTOM 3
#define ZANTI3D_MODE_SIDE_BY_SIDE_HALF 4

// Format flags.
// A format value is accepted when it has one of these bits: 0x2, or 0x4 (the engine's 0x144 is
// taken as well as the default 0x142).
#define ZANTI3D_FORMAT_VALID 0x6u
#define ZANTI3D_FORMAT_SECOND_VIEW 0x10u
#define ZANTI3D_FORMAT_FIRST_VIEW 0x20u
#define ZANTI3D_FORMAT_SWAP 0x80u
#define ZANTI3D_FORMAT_SET2 0x200u
#define ZANTI3D_FORMAT_SET3 0x400u
#define ZANTI3D_FORMAT_YUV_RED_GREEN 0x800u
#define ZANTI3D_FORMAT_YUV_RED_BLUE 0x1000u
#define ZANTI3D_FORMAT_YUV_GREEN_BLUE 0x2000u

// The processor, in the engine's slot order: position 0 is the one deleting operation, 1 to 9
// the operations. Results are COM codes.
class CZantiBaseVideoProcessor {
 public:
  // Position 0, the deleting destructor: destroys the object (its lock goes with it) and, when
  // bit 0 of flags is set, frees its memory; otherwise the caller frees it with operator delete.
  // Answers the object's address.
  virtual void* DeletingDestructor(UINT flags) = 0;
  virtual HRESULT SetInputFormat(DWORD format) = 0;  // stored; no conversion reads it
  virtual HRESULT SetFrameSize(DWORD width, DWORD height) = 0;
  virtual HRESULT Reserved3(DWORD value) = 0;
  virtual HRESULT Reserved4(DWORD value) = 0;
  virtual HRESULT Reserved5(DWORD a, DWORD b, DWORD c) = 0;
  // 0 and the value; 1 for another id (nothing written); E_POINTER for a null pointer.
  virtual HRESULT GetProperty(DWORD id, DWORD* value) = 0;
  // Mode: any value, 0. Format: 1 when the value has a ZANTI3D_FORMAT_VALID bit, else E_FAIL
  // and the flags stay. Another id: 1. E_POINTER for a null pointer.
  virtual HRESULT SetProperty(DWORD id, const DWORD* value) = 0;
  virtual HRESULT Reserved8(DWORD a, DWORD b) = 0;
  // Converts one frame by the mode. The anaglyphs enhance the source in place first, and it
  // stays changed. 0; 1 when either frame pointer is null; E_INVALIDARG when a stride the
  // conversion uses is shorter than its row (2·W source bytes; destination 2·W in modes 1 and 4
  // and for the packed-YUV anaglyph, else 4·W). Nothing is done on failure.
  virtual HRESULT ProcessFrame(BYTE* source, BYTE* dest, LONG sourceStride, LONG destStride) = 0;

 protected:
  // Not virtual: this ABI gives a virtual destructor two slots, which would move every
  // operation one position on. Objects go through DeletingDestructor.
  ~CZantiBaseVideoProcessor() = default;
};

#define ZANTI3D_EXPORT extern "C" __attribute__((visibility("default")))

// Null when memory runs out.
ZANTI3D_EXPORT CZantiBaseVideoProcessor* ZantiCreate3DVideoProcessor();
// Null is ignored.
ZANTI3D_EXPORT void ZantiDelete3DVideoProcessor(CZantiBaseVideoProcessor* processor);

// The engine's side: LoadLibraryW(ZANTI3D_LIBRARY_NAME) finds the library beside the program,
// GetProcAddress the two exports by these names.
#define ZANTI3D_LIBRARY_NAME L"tridelta.dll"
#define ZANTI3D_CREATE_EXPORT "ZantiCreate3DVideoProcessor"
#define ZANTI3D_DELETE_EXPORT "ZantiDelete3DVideoProcessor"
typedef CZantiBaseVideoProcessor* (*ZantiCreate3DVideoProcessorFn)();
typedef void (*ZantiDelete3DVideoProcessorFn)(CZantiBaseVideoProcessor*);
