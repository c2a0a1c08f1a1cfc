// Object.cpp: run-time class records, the table of serialisable classes and class headers.
#include "platform/base/Object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/Archive.h"
#include "platform/sys/ThreadSafety.h"

namespace {

// The longest class name a class header may carry, as in the class library.
constexpr WORD kMaxClassNameLength = 64;

struct ClassTable {
  zplatform::sys::Mutex mutex;
  std::map<std::string, const CRuntimeClass*> byName GUARDED_BY(mutex);
};

ClassTable& Classes() {
  static ClassTable* table = new ClassTable;  // never destroyed: classes register from static init
  return *table;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetThisClass() { return ZPLATFORM_THIS_CLASS_RECORD(CObject); }

CRuntimeClass* CObject::GetRuntimeClass() const { return ZPLATFORM_THIS_CLASS_RECORD(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* c = this; c; c = c->GetBaseClass()) {
    if (c == pBaseClass) return TRUE;
  }
  return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  ClassTable& t = Classes();
  zplatform::sys::MutexLock lock(t.mutex);
  auto it = t.byName.find(lpszClassName);
  return it == t.byName.end() ? nullptr : it->second;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
  return lpszClassName ? FromName(static_cast<LPCSTR>(CW2A(lpszClassName))) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
  WORD len = static_cast<WORD>(std::strlen(m_lpszClassName));
  ar << static_cast<WORD>(m_wSchema) << len;
  ar.Write(m_lpszClassName, len);
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD schema = 0, len = 0;
  ar >> schema >> len;
  *pwSchemaNum = schema;
  char name[kMaxClassNameLength + 1];
  if (len >= kMaxClassNameLength || ar.Read(name, len) != len) return nullptr;
  name[len] = 0;
  return FromName(name);
}

namespace zplatform::base {

ClassRegistration::ClassRegistration(const CRuntimeClass* pClass) {
  ClassTable& t = Classes();
  zplatform::sys::MutexLock lock(t.mutex);
  auto [it, added] = t.byName.emplace(pClass->m_lpszClassName, pClass);
  if (!added && it->second != pClass) {
    std::fprintf(stderr, "zplatform: two serialisable classes named %s\n", pClass->m_lpszClassName);
    std::abort();
  }
}

CObject* ReadObjectOfClass(CArchive& ar, const CRuntimeClass* pClass) { return ar.ReadObject(pClass); }

}  // namespace zplatform::base
