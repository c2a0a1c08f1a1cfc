// Archive.cpp: the archive's buffer, values, strings, counts and persistent objects.
#include "platform/base/Archive.h"

#include <bit>
#include <cstring>
#include <limits>
#include <memory>

static_assert(std::endian::native == std::endian::little, "the archive writes host order as little-endian");

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kMaxMapCount = kBigClassTag;
constexpr DWORD kTimeMarker = 0x8000000A;
constexpr WORD kMaxClassNameLength = 64;

using zplatform::base::Utf16ToWide;
using zplatform::base::WideToUtf16;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(nBufSize < 128 ? 128 : static_cast<size_t>(nBufSize)) {
  if (!pFile) AfxThrowInvalidArgException();
  m_strFileName = pFile->GetFilePath();
  m_buf.reserve(m_nBufSize);
  if (IsLoading()) m_loadArray.push_back({nullptr, nullptr, 0});
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::RequireOpen(bool bLoading) const {
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (bLoading && !IsLoading()) Throw(CArchiveException::writeOnly);
  if (!bLoading && IsLoading()) Throw(CArchiveException::readOnly);
}

BOOL CArchive::IsBufferEmpty() const { return m_nBufPos >= m_buf.size(); }

// --- raw bytes and buffer ---
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  RequireOpen(true);
  auto* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_nBufPos < m_buf.size()) {
      size_t n = std::min<size_t>(nMax - done, m_buf.size() - m_nBufPos);
      std::memcpy(out + done, m_buf.data() + m_nBufPos, n);
      m_nBufPos += n;
      done += static_cast<UINT>(n);
      continue;
    }
    if (nMax - done >= m_nBufSize) {  // large reads skip the buffer
      UINT n = m_pFile->Read(out + done, nMax - done);
      done += n;
      break;
    }
    m_buf.resize(m_nBufSize);
    UINT n = m_pFile->Read(m_buf.data(), static_cast<UINT>(m_nBufSize));
    m_buf.resize(n);
    m_nBufPos = 0;
    if (n == 0) break;
  }
  return done;
}

void CArchive::ReadExactly(void* p, size_t nBytes) {
  if (Read(p, static_cast<UINT>(nBytes)) != nBytes) Throw(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetRemainingBytes() const {
  RequireOpen(true);
  ULONGLONG length = m_pFile->GetLength(), position = m_pFile->GetPosition();
  return (m_buf.size() - m_nBufPos) + (length > position ? length - position : 0);
}

void CArchive::RequireRemaining(ULONGLONG nBytes) const {
  if (nBytes > GetRemainingBytes()) Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  RequireOpen(false);
  if (m_buf.size() + nMax > m_nBufSize) {
    WriteBuffer();
    if (nMax >= m_nBufSize) {
      m_pFile->Write(lpBuf, nMax);
      return;
    }
  }
  const auto* p = static_cast<const BYTE*>(lpBuf);
  m_buf.insert(m_buf.end(), p, p + nMax);
}

void CArchive::WriteBuffer() {
  if (m_buf.empty()) return;
  m_pFile->Write(m_buf.data(), static_cast<UINT>(m_buf.size()));
  m_buf.clear();
}

void CArchive::Flush() {
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (IsStoring()) {
    WriteBuffer();
    return;
  }
  size_t unread = m_buf.size() - m_nBufPos;
  if (unread) m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
  m_buf.clear();
  m_nBufPos = 0;
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_buf.clear();
  m_nBufPos = 0;
}

// --- values ---
CArchive& CArchive::operator>>(long long& dwdw) {
  LONGLONG v = 0;
  Get(v);
  dwdw = v;
  return *this;
}

CArchive& CArchive::operator>>(unsigned long long& dwdw) {
  ULONGLONG v = 0;
  Get(v);
  dwdw = v;
  return *this;
}

CArchive& CArchive::operator>>(bool& b) {
  BYTE v = 0;
  Get(v);
  b = v != 0;
  return *this;
}

// --- counts ---
void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (dwCount < 0xFFFFFFFF) {
    *this << static_cast<DWORD>(dwCount);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
  WORD w = 0;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw = 0;
  *this >> dw;
  if (dw != 0xFFFFFFFF) return dw;
  ULONGLONG qw = 0;
  *this >> qw;
  return static_cast<DWORD_PTR>(qw);
}

// --- strings ---
void CArchive::WriteStringLength(ULONGLONG nLength, bool bUnicode) {
  if (bUnicode) *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  if (nLength < 255) {
    *this << static_cast<BYTE>(nLength);
    return;
  }
  *this << static_cast<BYTE>(0xFF);
  if (nLength < 0xFFFE) {
    *this << static_cast<WORD>(nLength);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (nLength < 0xFFFFFFFF) {
    *this << static_cast<DWORD>(nLength);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFF) << nLength;
}

ULONGLONG CArchive::ReadStringLength(int* pnCharSize) {
  *pnCharSize = 1;
  BYTE b = 0;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w = 0;
  *this >> w;
  if (w == 0xFFFE) {
    *pnCharSize = 2;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD dw = 0;
  *this >> dw;
  if (dw < 0xFFFFFFFF) return dw;
  ULONGLONG qw = 0;
  *this >> qw;
  return qw;
}

CArchive& CArchive::operator<<(const CStringW& str) {
  std::u16string units = WideToUtf16(str.str());
  WriteStringLength(units.size(), true);
  Write(units.data(), static_cast<UINT>(units.size() * sizeof(char16_t)));
  return *this;
}

CArchive& CArchive::operator<<(const CStringA& str) {
  WriteStringLength(static_cast<ULONGLONG>(str.GetLength()), false);
  Write(str.GetString(), static_cast<UINT>(str.GetLength()));
  return *this;
}

int CArchive::ReadStringData(std::u16string* units, std::string* bytes) {
  int charSize = 1;
  ULONGLONG n = ReadStringLength(&charSize);
  if (n > static_cast<ULONGLONG>(std::numeric_limits<int>::max()) / 2) Throw(CArchiveException::endOfFile);
  RequireRemaining(n * static_cast<ULONGLONG>(charSize));
  if (charSize == 2) {
    units->assign(static_cast<size_t>(n), u'\0');
    ReadExactly(units->data(), units->size() * sizeof(char16_t));
  } else {
    bytes->assign(static_cast<size_t>(n), '\0');
    ReadExactly(bytes->data(), bytes->size());
  }
  return charSize;
}

CArchive& CArchive::operator>>(CStringW& str) {
  std::u16string units;
  std::string bytes;
  if (ReadStringData(&units, &bytes) == 2) str = CStringW(Utf16ToWide(units));
  else str = CStringW(zplatform::base::Utf8ToWide(bytes));
  return *this;
}

CArchive& CArchive::operator>>(CStringA& str) {
  std::u16string units;
  std::string bytes;
  if (ReadStringData(&units, &bytes) == 2) str = CStringA(zplatform::base::WideToUtf8(Utf16ToWide(units)));
  else str = CStringA(std::move(bytes));
  return *this;
}

// --- persistent objects ---
void CArchive::CheckMapCount() const {
  if (m_nMapCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  RequireOpen(false);
  if (!pClassRef || pClassRef->m_wSchema == 0xFFFF || std::strlen(pClassRef->m_lpszClassName) >= kMaxClassNameLength) {
    Throw(CArchiveException::badClass);
  }
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    DWORD index = it->second;
    if (index < kBigObjectTag) {
      *this << static_cast<WORD>(kClassTag | index);
    } else {
      *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
    }
    return;
  }
  CheckMapCount();
  *this << kNewClassTag;
  pClassRef->Store(*this);
  m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  RequireOpen(false);
  if (!pOb) {
    *this << kNullTag;
    return;
  }
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    DWORD index = it->second;
    if (index < kBigObjectTag) {
      *this << static_cast<WORD>(index);
    } else {
      *this << kBigObjectTag << index;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckMapCount();
  m_storeMap[pOb] = m_nMapCount++;
  // Serialize is not const in the class library either; storing does not change the object.
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  RequireOpen(true);
  WORD tag = 0;
  *this >> tag;
  DWORD obTag = 0;
  if (tag == kBigObjectTag) {
    *this >> obTag;
  } else {
    obTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
  }
  if (!(obTag & kBigClassTag)) {
    if (!pObTag) Throw(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }
  const CRuntimeClass* pClassRef = nullptr;
  UINT schema = 0;
  if (tag == kNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &schema);
    if (!pClassRef) Throw(CArchiveException::badClass);
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != schema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
      Throw(CArchiveException::badSchema);
    }
    CheckMapCount();
    m_loadArray.push_back({pClassRef, nullptr, schema});
    ++m_nMapCount;
  } else {
    DWORD index = obTag & ~kBigClassTag;
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].pClass) Throw(CArchiveException::badIndex);
    pClassRef = m_loadArray[index].pClass;
    schema = m_loadArray[index].nSchema;
  }
  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);
  if (pSchema) *pSchema = schema;
  return const_cast<CRuntimeClass*>(pClassRef);
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring()) {
    WriteClass(pClassRef);
  } else {
    ReadClass(pClassRef);
  }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRef) {
  UINT schema = 0;
  DWORD obTag = 0;
  const CRuntimeClass* pClass = ReadClass(pClassRef, &schema, &obTag);
  if (!pClass) {
    if (obTag == 0) return nullptr;
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass) Throw(CArchiveException::badIndex);
    CObject* pOb = m_loadArray[obTag].pObject;
    if (!pOb) Throw(CArchiveException::badIndex);
    if (pClassRef && !pOb->IsKindOf(pClassRef)) Throw(CArchiveException::badClass);
    return pOb;
  }
  std::unique_ptr<CObject> pOb(pClass->CreateObject());
  if (!pOb) Throw(CArchiveException::badClass);
  CheckMapCount();
  size_t slot = m_loadArray.size();
  m_loadArray.push_back({nullptr, pOb.get(), schema});
  ++m_nMapCount;
  m_nObjectSchema = schema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    m_loadArray[slot].pObject = nullptr;  // later references to it are badIndex
    throw;
  }
  return pOb.release();
}

void CArchive::MapObject(const CObject* pOb) {
  if (!m_pFile) Throw(CArchiveException::genericException);
  CheckMapCount();
  if (IsStoring()) {
    if (pOb && m_storeMap.emplace(pOb, m_nMapCount).second) ++m_nMapCount;
  } else {
    m_loadArray.push_back({nullptr, const_cast<CObject*>(pOb), 0});
    ++m_nMapCount;
  }
}

UINT CArchive::GetObjectSchema() {
  UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

namespace zplatform::base {

void StoreTime(CArchive& ar, int64_t seconds) { ar << kTimeMarker << static_cast<LONGLONG>(seconds); }

int64_t LoadTime(CArchive& ar) {
  DWORD first = 0;
  ar >> first;
  if (first != kTimeMarker) return static_cast<int32_t>(first);
  LONGLONG seconds = 0;
  ar >> seconds;
  return seconds;
}

DWORD_PTR ReadBoundedCount(CArchive& ar, size_t nMinBytesEach) {
  DWORD_PTR n = ar.ReadCount();
  ULONGLONG left = ar.GetRemainingBytes();
  if (nMinBytesEach && n > left / nMinBytesEach) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  return n;
}

}  // namespace zplatform::base
