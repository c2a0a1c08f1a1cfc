// ConnectionPoint_test.cpp: an event sink registered with a source, events delivered through
// IDispatch::Invoke with coerced arguments, and disconnection with and without a reference.
#include "platform/com/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/com/ComPtr.h"

namespace {

constexpr IID kEvents = zplatform::base::GuidFromText("{6EC509E3-78E2-4FCB-93A4-035A1DA24AC9}");
constexpr IID kOtherEvents = zplatform::base::GuidFromText("{C229AA37-5D04-446D-A560-E03292DFFBD5}");

// A sink of the shape the remote-control client uses: method 1 with three 32-bit integers.
class CKeySink : public zplatform::com::CDispatchSink {
 public:
  CKeySink() : CDispatchSink(kEvents) {
    AddMethod(1, L"OnRemoteData", {VT_I4, VT_I4, VT_I4}, [this](VARIANT* args, VARIANT*) {
      key = args[0].lVal;
      message = args[1].lVal;
      ++calls;
      return S_OK;
    });
    ++s_live;
  }
  ~CKeySink() override { --s_live; }
  LONG key = 0, message = 0;
  int calls = 0;
  static int s_live;
};
int CKeySink::s_live = 0;

// A source that fires one event interface.
class CSource : public zplatform::com::CUnknownImpl<IConnectionPointContainer> {
 public:
  CSource() { point_.Attach(new zplatform::com::CConnectionPoint(this, kEvents)); }
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** pp) override {
    if (pp) *pp = nullptr;
    return E_NOTIMPL;
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    if (!IsEqualIID(riid, kEvents)) return CONNECT_E_NOCONNECTION;
    return point_.CopyTo(reinterpret_cast<IConnectionPoint**>(ppCP));
  }
  zplatform::com::CConnectionPoint* Point() { return static_cast<zplatform::com::CConnectionPoint*>(point_.p); }

 private:
  CComPtr<IConnectionPoint> point_;
};

VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}

}  // namespace

TEST(AfxConnectionAdvise, WithoutReferenceTheOwnerKeepsTheOnlyOne) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  auto* sink = new CKeySink;  // the owner's reference
  DWORD cookie = 0;
  ASSERT_TRUE(AfxConnectionAdvise(source, kEvents, sink, FALSE, &cookie));
  EXPECT_NE(cookie, 0u);
  EXPECT_EQ(sink->AddRef(), 2u);  // the owner's and this one: the source's was given back
  sink->Release();

  auto* point = static_cast<CSource*>(static_cast<IConnectionPointContainer*>(source.p))->Point();
  EXPECT_EQ(point->FireDispatch(1, {I4(0x3C), I4(1225), I4(0)}), 1);
  EXPECT_EQ(sink->key, 0x3C);
  EXPECT_EQ(sink->message, 1225);

  EXPECT_TRUE(AfxConnectionUnadvise(source, kEvents, sink, FALSE, cookie));
  EXPECT_EQ(point->GetConnectionCount(), 0);
  EXPECT_EQ(CKeySink::s_live, 1);  // still the owner's
  EXPECT_FALSE(AfxConnectionUnadvise(source, kEvents, sink, FALSE, cookie));  // cookie spent
  EXPECT_EQ(sink->Release(), 0u);
  EXPECT_EQ(CKeySink::s_live, 0);
}

TEST(AfxConnectionAdvise, FailsForAnInterfaceTheSourceDoesNotFireOrANonSource) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  CComPtr<IUnknown> sink;
  sink.Attach(static_cast<IDispatch*>(new CKeySink));
  DWORD cookie = 0xABCD;
  EXPECT_FALSE(AfxConnectionAdvise(source, kOtherEvents, sink, TRUE, &cookie));
  EXPECT_FALSE(AfxConnectionAdvise(sink, kEvents, sink, TRUE, &cookie));  // the sink is no source
  EXPECT_FALSE(AfxConnectionAdvise(nullptr, kEvents, sink, TRUE, &cookie));
  EXPECT_EQ(cookie, 0xABCDu);
}

TEST(CConnectionPoint, RefusesASinkWithoutTheOutgoingInterface) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  auto* point = static_cast<CSource*>(static_cast<IConnectionPointContainer*>(source.p))->Point();
  CComPtr<IUnknown> point2;
  point2 = source;  // any IUnknown that answers neither kEvents nor IDispatch
  DWORD cookie = 5;
  EXPECT_EQ(point->Advise(point2, &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(point->Unadvise(42), CONNECT_E_NOCONNECTION);
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, kEvents);
}

TEST(CDispatchSink, InvokeChecksIdsCountsAndTypes) {
  CComPtr<IDispatch> sink;
  sink.Attach(new CKeySink);
  VARIANT args[3] = {I4(0), I4(1226), I4(7)};  // last argument first
  DISPPARAMS dp = {args, nullptr, 3, 0};
  EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(static_cast<CKeySink*>(sink.p)->key, 7);
  EXPECT_EQ(sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(sink->Invoke(1, kEvents, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), DISP_E_UNKNOWNINTERFACE);
  DISPPARAMS two = {args, nullptr, 2, 0};
  EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
  // A 16-bit integer converts; text that is no number does not.
  args[2].vt = VT_I2;
  args[2].iVal = 9;
  EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(static_cast<CKeySink*>(sink.p)->key, 9);
  args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(L"x");
  UINT argErr = 99;
  EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 1u);
  VariantClear(&args[1]);
  // The sink answers its event interface with its dispatch interface.
  CComPtr<IUnknown> asEvents;
  EXPECT_EQ(sink->QueryInterface(kEvents, reinterpret_cast<void**>(&asEvents)), S_OK);
  EXPECT_EQ(asEvents.p, static_cast<IUnknown*>(sink.p));
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"onremotedata"), const_cast<LPOLESTR>(L"Nope")};
  DISPID ids[2] = {};
  EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

namespace {

// A sink that counts its calls and can run a hook inside each, for the threading cases.
class CHookSink : public zplatform::com::CDispatchSink {
 public:
  CHookSink() : CDispatchSink(kEvents) {
    AddMethod(1, L"OnRemoteData", {VT_I4, VT_I4, VT_I4}, [this](VARIANT* args, VARIANT*) {
      last = args[0].lVal;  // touches the sink's memory, so a call after delete shows
      ++calls;
      if (hook) hook();
      return S_OK;
    });
  }
  ~CHookSink() override = default;
  std::atomic<int> calls{0};
  LONG last = 0;
  std::function<void()> hook;
};

CSource* SourceOf(IUnknown* source) { return static_cast<CSource*>(static_cast<IConnectionPointContainer*>(source)); }

}  // namespace

TEST(CConnectionPoint, SinkDeletedRightAfterUnadviseWhileEventsFire) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  auto* point = SourceOf(source)->Point();
  std::atomic<bool> stop{false};
  std::thread firer([&] {
    while (!stop) point->FireDispatch(1, {I4(15), I4(1225), I4(0)});
  });
  for (int round = 0; round < 200; ++round) {
    auto* sink = new CHookSink;
    DWORD cookie = 0;
    ASSERT_TRUE(AfxConnectionAdvise(source, kEvents, static_cast<IDispatch*>(sink), FALSE, &cookie));
    while (sink->calls == 0) std::this_thread::yield();
    ASSERT_TRUE(AfxConnectionUnadvise(source, kEvents, static_cast<IDispatch*>(sink), FALSE, cookie));
    const int seen = sink->calls;
    delete sink;  // as the remote-control client does; a call still running would use freed memory
    EXPECT_GT(seen, 0);
  }
  stop = true;
  firer.join();
  EXPECT_EQ(point->GetConnectionCount(), 0);
}

TEST(CConnectionPoint, UnadviseFromAnotherThreadReturnsOnlyAfterTheRunningCall) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  auto* point = SourceOf(source)->Point();
  CComPtr<IDispatch> sink;
  sink.Attach(new CHookSink);
  auto* hooked = static_cast<CHookSink*>(sink.p);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink, &cookie), S_OK);
  std::atomic<bool> unadviseStarted{false}, unadviseReturned{false}, returnedBeforeCallEnded{true};
  std::thread unadviser;
  hooked->hook = [&] {
    unadviser = std::thread([&] {
      unadviseStarted = true;
      EXPECT_EQ(point->Unadvise(cookie), S_OK);
      unadviseReturned = true;
    });
    while (!unadviseStarted) std::this_thread::yield();
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();  // give a wrong Unadvise time to return
    returnedBeforeCallEnded = unadviseReturned.load();
  };
  EXPECT_EQ(point->FireDispatch(1, {I4(1), I4(1225), I4(0)}), 1);
  unadviser.join();
  EXPECT_FALSE(returnedBeforeCallEnded);
  EXPECT_EQ(point->FireDispatch(1, {I4(1), I4(1225), I4(0)}), 0);  // no call after Unadvise
  EXPECT_EQ(hooked->calls, 1);
}

TEST(CConnectionPoint, UnadviseFromInsideTheCallOnlyStopsFurtherCalls) {
  CComPtr<IUnknown> source;
  source.Attach(static_cast<IConnectionPointContainer*>(new CSource));
  auto* point = SourceOf(source)->Point();
  auto* sink = new CHookSink;
  DWORD cookie = 0;
  ASSERT_TRUE(AfxConnectionAdvise(source, kEvents, static_cast<IDispatch*>(sink), FALSE, &cookie));
  HRESULT inside = E_FAIL;
  sink->hook = [&] { inside = point->Unadvise(cookie); };  // would wait for itself if it waited
  sink->AddRef();  // the reference AfxConnectionUnadvise would give back, for Unadvise to drop
  EXPECT_EQ(point->FireDispatch(1, {I4(2), I4(1226), I4(0)}), 1);
  EXPECT_EQ(inside, S_OK);
  EXPECT_EQ(point->FireDispatch(1, {I4(2), I4(1226), I4(0)}), 0);
  EXPECT_EQ(sink->calls, 1);
  EXPECT_EQ(sink->Release(), 0u);
}
