// Dispatch.h: late-bound calls by dispatch id, and a base for event sinks that answer them.
// Stands in for IDispatch, DISPPARAMS and EXCEPINFO of oaidl.h, and for the dispatch map of the
// class library's command target (CCmdTarget with EnableAutomation and DISP_FUNCTION), which
// CDispatchSink replaces. Backed by a table of methods per object.
// Differs from Windows: there is no type information (GetTypeInfoCount answers 0); sinks offer
// methods only (no properties) and no named arguments; arguments are coerced to the declared
// types with VariantChangeType.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/com/UnknownImpl.h"
#include "platform/com/Variant.h"

typedef LONG DISPID;
typedef DISPID MEMBERID;
#define DISPID_UNKNOWN (-1)
#define DISPID_VALUE 0
#define DISPID_PROPERTYPUT (-3)

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct ITypeInfo;  // never offered here

// The arguments of a call: rgvarg holds them last first, as on Windows.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  PVOID pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) = 0;
  virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                         VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) = 0;
};
typedef IDispatch* LPDISPATCH;
DECLARE_INTERFACE_IID(IDispatch, IID_IDispatch);

namespace zplatform::com {

// CDispatchSink: an automation object whose methods are entries of a table, for event sinks
// that a connection point calls. It answers IUnknown, IDispatch and the event interface it was
// made for (with its IDispatch). Methods are added by the derived class's constructor; Invoke
// may then run on any thread (the caller's), so handlers lock what they share.
class CDispatchSink : public CUnknownImpl<IDispatch> {
 public:
  // Arguments in declaration order, coerced to the declared types; pResult is null when the
  // caller wants no result. The handler's HRESULT is Invoke's answer.
  using Handler = std::function<HRESULT(VARIANT* args, VARIANT* pResult)>;

  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  // DISP_E_BADINDEX: there is no type information.
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  // Names compare without case; DISP_E_UNKNOWNNAME (with DISPID_UNKNOWN) for a name not in
  // the table.
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  // DISP_E_MEMBERNOTFOUND for an id not in the table or a property call; DISP_E_NONAMEDARGS;
  // DISP_E_BADPARAMCOUNT; DISP_E_TYPEMISMATCH with *puArgErr the rgvarg index of the argument
  // that does not convert.
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                 EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 protected:
  explicit CDispatchSink(REFIID eventIid) : eventIid_(eventIid) {}
  // A parameter declared VT_VARIANT is passed as the caller gave it.
  void AddMethod(DISPID id, LPCWSTR name, std::initializer_list<VARTYPE> params, Handler handler);
  void* QueryExtraInterface(REFIID riid) override;

 private:
  struct Method {
    DISPID id;
    std::wstring name;
    std::vector<VARTYPE> params;
    Handler handler;
  };
  IID eventIid_;
  std::vector<Method> methods_;  // filled before the sink is handed out, then read-only
};

}  // namespace zplatform::com
