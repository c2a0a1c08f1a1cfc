// Archive.h: the class library's binary archive over a file, byte for byte its format.
// Stands in for CArchive. Backed by CFile (any CFile, CMemFile included) and a buffer.
// Differs from Windows: every read is bounded by the data left in the file, so a damaged or
// cut-short archive throws CArchiveException (endOfFile, badIndex, badClass, badSchema)
// before any large allocation; an object whose reading fails is deleted, not leaked; a
// reference that names a class where an object belongs is badIndex; storing an object of a
// class without a schema, or with a name of 64 characters or more, is badClass. LONG is 32
// bits, but `long` is 64 bits here and archives as LONGLONG; wchar_t and arbitrary pointers
// do not archive (compile errors). Calls after Close throw CArchiveException genericException.
//
// Layout, all integers little-endian:
//   BYTE 1, WORD 2, short 2, char 1, bool 1 (reads any non-zero as true), int/LONG/DWORD 4,
//   float 4, double 8, LONGLONG/ULONGLONG 8.
//   CString: FF FE FF, then the length in UTF-16 units (BYTE below 255; else FF and a WORD below
//     0xFFFE; else FF FFFF and a DWORD below 0xFFFFFFFF; else FF FFFF FFFFFFFF and a QWORD), then
//     the UTF-16LE units. CStringA: the same length form without the FF FE mark, then the bytes.
//     Either kind reads into either string, converted (8-bit text is UTF-8 here).
//   count (WriteCount): WORD below 0xFFFF; else FFFF and a DWORD below 0xFFFFFFFF; else FFFF
//     FFFFFFFF and a QWORD.
//   object (WriteObject): null is WORD 0; a new class is WORD FFFF, WORD schema, WORD name
//     length, the name; a known class is WORD 0x8000|index; an object written before is WORD
//     index; an index of 0x7FFF or more is WORD 7FFF and a DWORD (0x80000000|index for a
//     class). Indexes count from 1 over classes and objects in order of first appearance.
//   time (StoreTime): DWORD 0x8000000A and the 64-bit seconds; a first DWORD other than that
//     marker reads as a 32-bit time.
#pragma once

#include <concepts>
#include <unordered_map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/Object.h"

// CArchive: stores to or loads from a CFile that the caller opened and keeps open for the
// archive's life. One thread at a time. Objects read are owned by the caller.
class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // lpBuf is accepted and unused: the archive keeps its own buffer of nBufSize bytes.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Flushes a storing archive unless bNoFlushOnDelete (errors are dropped); closes.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  // TRUE when a loading archive has no buffered bytes left (the file may still have some).
  BOOL IsBufferEmpty() const;
  CFile* GetFile() const { return m_pFile; }

  // Raw bytes. Read answers how many it got (fewer only at the end); it does not throw for
  // a short read.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: seeks the file back over unread
  // buffered bytes, so the file position is where the archive stopped.
  void Flush();
  void Close();
  // Drops the buffer without writing; never throws.
  void Abort();

  // --- objects ---
  // Null, an object written or read before, or a new object made by class name. pClassRef,
  // when given, must be the object's class or a base of it (badClass otherwise).
  CObject* ReadObject(const CRuntimeClass* pClassRef);
  void WriteObject(const CObject* pOb);
  // Reads a class tag; null when it is an object reference (its index into *pObTag; without
  // pObTag that is badIndex).
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Numbers an object as written or read without writing it.
  void MapObject(const CObject* pOb);
  // The schema of the object being read, once; later calls answer (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // --- counts ---
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  // Bytes a loading archive can still read (buffer plus the rest of the file). Ours, for
  // readers that check a count against the data before allocating.
  ULONGLONG GetRemainingBytes() const;

  // --- values ---
  CArchive& operator<<(BYTE by) { return Put(by); }
  CArchive& operator<<(WORD w) { return Put(w); }
  CArchive& operator<<(short w) { return Put(w); }
  CArchive& operator<<(char ch) { return Put(ch); }
  CArchive& operator<<(int i) { return Put(i); }
  CArchive& operator<<(DWORD dw) { return Put(dw); }
  CArchive& operator<<(float f) { return Put(f); }
  CArchive& operator<<(double d) { return Put(d); }
  CArchive& operator<<(LONGLONG dwdw) { return Put(dwdw); }
  CArchive& operator<<(ULONGLONG dwdw) { return Put(dwdw); }
  CArchive& operator<<(long long dwdw) { return Put(static_cast<LONGLONG>(dwdw)); }
  CArchive& operator<<(unsigned long long dwdw) { return Put(static_cast<ULONGLONG>(dwdw)); }
  template <typename B>
    requires std::same_as<B, bool>
  CArchive& operator<<(B b) { return Put(static_cast<BYTE>(b ? 1 : 0)); }
  CArchive& operator<<(wchar_t) = delete;

  CArchive& operator>>(BYTE& by) { return Get(by); }
  CArchive& operator>>(WORD& w) { return Get(w); }
  CArchive& operator>>(short& w) { return Get(w); }
  CArchive& operator>>(char& ch) { return Get(ch); }
  CArchive& operator>>(int& i) { return Get(i); }
  CArchive& operator>>(DWORD& dw) { return Get(dw); }
  CArchive& operator>>(float& f) { return Get(f); }
  CArchive& operator>>(double& d) { return Get(d); }
  CArchive& operator>>(LONGLONG& dwdw) { return Get(dwdw); }
  CArchive& operator>>(ULONGLONG& dwdw) { return Get(dwdw); }
  CArchive& operator>>(long long& dwdw);
  CArchive& operator>>(unsigned long long& dwdw);
  CArchive& operator>>(bool& b);
  CArchive& operator>>(wchar_t&) = delete;

  CArchive& operator<<(const CStringW& str);
  CArchive& operator<<(const CStringA& str);
  CArchive& operator<<(LPCWSTR lpsz) { return *this << CStringW(lpsz); }
  CArchive& operator<<(LPCSTR lpsz) { return *this << CStringA(lpsz); }
  CArchive& operator>>(CStringW& str);
  CArchive& operator>>(CStringA& str);

  CArchive& operator<<(const CObject* pOb) {
    WriteObject(pOb);
    return *this;
  }
  CArchive& operator>>(CObject*& pOb) {
    pOb = ReadObject(nullptr);
    return *this;
  }
  CArchive& operator>>(const CObject*& pOb) {
    pOb = ReadObject(nullptr);
    return *this;
  }

  // Public as in the class library: the document being saved, for Serialize code that needs it.
  void* m_pDocument = nullptr;
  CString m_strFileName;

 private:
  struct LoadEntry {
    const CRuntimeClass* pClass;  // set for a class entry
    CObject* pObject;             // set for an object entry (may be null after a failed read)
    UINT nSchema;
  };

  template <typename T>
  CArchive& Put(T v) {
    Write(&v, sizeof v);
    return *this;
  }
  template <typename T>
  CArchive& Get(T& v) {
    ReadExactly(&v, sizeof v);
    return *this;
  }
  // Reads nBytes or throws endOfFile.
  void ReadExactly(void* p, size_t nBytes);
  // Throws endOfFile unless nBytes remain.
  void RequireRemaining(ULONGLONG nBytes) const;
  ULONGLONG ReadStringLength(int* pnCharSize);
  // Reads a stored string's length and text: UTF-16 units into *units (returns 2) or
  // narrow bytes into *bytes (returns 1). Throws endOfFile when the text cannot be there.
  int ReadStringData(std::u16string* units, std::string* bytes);
  void WriteStringLength(ULONGLONG nLength, bool bUnicode);
  [[noreturn]] void Throw(int cause) const;
  void RequireOpen(bool bLoading) const;
  void WriteBuffer();
  void CheckMapCount() const;

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  size_t m_nBufSize;
  std::vector<BYTE> m_buf;  // storing: bytes not yet written; loading: bytes read ahead
  size_t m_nBufPos = 0;     // loading: next unread byte of m_buf
  DWORD m_nMapCount = 1;    // next class or object index; 0 is the null object
  std::unordered_map<const void*, DWORD> m_storeMap;  // storing: class or object -> index
  std::vector<LoadEntry> m_loadArray;                 // loading: index -> class or object
};

namespace zplatform::base {
// The archive's time form, for the time classes' own operators: DWORD 0x8000000A and the
// 64-bit seconds since 1970; reading also takes a bare 32-bit time.
void StoreTime(CArchive& ar, int64_t seconds);
int64_t LoadTime(CArchive& ar);
// ReadCount, refused (CArchiveException endOfFile) when that many items of at least
// nMinBytesEach bytes could not fit in the data left: a damaged count never drives an
// allocation.
DWORD_PTR ReadBoundedCount(CArchive& ar, size_t nMinBytesEach);
// The smallest archived items, for ReadBoundedCount: a one-word object tag, a one-byte string length.
constexpr size_t kMinArchivedObjectBytes = 2;
constexpr size_t kMinArchivedStringBytes = 1;
}  // namespace zplatform::base
