// Object.h: the class library's root object with run-time class records and dynamic creation.
// Stands in for CObject, CRuntimeClass and the DECLARE_/IMPLEMENT_ DYNAMIC, DYNCREATE and SERIAL
// macros. Backed by a process-wide table of serialisable classes, filled by static registration.
// Differs from Windows: the class name of a serialisable class is the bare token given to
// IMPLEMENT_SERIAL, so use that macro inside the class's own namespace; there is no Dump or
// AssertValid; the base is reached through m_pfnGetBaseClass (the class library's shared-library
// form), never m_pBaseClass; classes register as their library loads and stay registered.
#pragma once

#include "platform/base/WinTypes.h"

class CArchive;
class CObject;

// A schema number with this bit set lets a class read objects of other schemas: its Serialize
// asks CArchive::GetObjectSchema which one it is reading.
#define VERSIONABLE_SCHEMA (0x80000000u)

// CRuntimeClass: the class record every dynamic class carries (name, size, schema, base,
// creation). Records are static constants, so pointers to them stay valid for the process.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                         // 0xFFFF for classes that are not serialisable
  CObject* (*m_pfnCreateObject)();        // null unless the class has dynamic creation
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  // The base class's record, or null for CObject.
  const CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

  // A new object of this class, or null when the class has no dynamic creation.
  CObject* CreateObject() const;
  // True when this class is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The registered serialisable class of that name, or null.
  static const CRuntimeClass* FromName(LPCSTR lpszClassName);
  static const CRuntimeClass* FromName(LPCWSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCWSTR lpszClassName);

  // The class header of the archive format: schema word, name length word, name bytes.
  void Store(CArchive& ar) const;
  // Reads a class header; null when the name is too long, cut short, or names no registered
  // class. *pwSchemaNum receives the stored schema.
  static const CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// CObject: the base of every class-library object that has a run-time class or is serialised.
// Not copyable, as in the class library: a derived class that copies writes its own members.
class CObject {
 public:
  static const CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();

  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  // Default does nothing; a serialisable class writes or reads its members here, storing when
  // ar.IsStoring(), and calls its base class's Serialize first when that one has members.
  virtual void Serialize(CArchive& ar);

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

 protected:
  CObject() = default;
};

namespace zplatform::base {
// Enters a serialisable class in the table FromName searches; a second class of the same
// name aborts, since the archive could not tell them apart.
struct ClassRegistration {
  explicit ClassRegistration(const CRuntimeClass* pClass);
};
}  // namespace zplatform::base

// A pointer to the class's record; class_name may be qualified (ns::CFoo). Records are
// constants; the pointer is non-const only for the class library's signatures.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())
#define ZPLATFORM_THIS_CLASS_RECORD(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  static CRuntimeClass* GetThisClass();         \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// The base is reached through a function, so base_class_name may be qualified (ns::CBase);
// class_name itself must be the bare name, so implement inside the class's namespace.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                     \
  const CRuntimeClass class_name::class##class_name = {                                          \
      #class_name, sizeof(class_name), wSchema, pfnNew,                                          \
      []() -> CRuntimeClass* { return base_class_name::GetThisClass(); }};                       \
  CRuntimeClass* class_name::GetThisClass() { return ZPLATFORM_THIS_CLASS_RECORD(class_name); }  \
  CRuntimeClass* class_name::GetRuntimeClass() const { return ZPLATFORM_THIS_CLASS_RECORD(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)             \
  CObject* class_name::CreateObject() { return new class_name; }     \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The reading operator it defines fails with CArchiveException::badClass when the next object
// is not a class_name.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                   \
  CObject* class_name::CreateObject() { return new class_name; }                                 \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)         \
  static const ::zplatform::base::ClassRegistration _init_##class_name(RUNTIME_CLASS(class_name)); \
  [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                        \
    pOb = static_cast<class_name*>(                                                              \
        ::zplatform::base::ReadObjectOfClass(ar, RUNTIME_CLASS(class_name)));                    \
    return ar;                                                                                   \
  }

namespace zplatform::base {
// CArchive::ReadObject, reachable from the macro without including Archive.h everywhere.
CObject* ReadObjectOfClass(CArchive& ar, const CRuntimeClass* pClass);
}  // namespace zplatform::base
