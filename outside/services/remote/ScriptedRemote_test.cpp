// ScriptedRemote_test.cpp: the stand-in behaves as the calling code's tests need: each scripted
// failure shows at its step, and keys reach an advised sink from another thread.
#include "outside/services/remote/testing/ScriptedRemote.h"

#include <gtest/gtest.h>

#include "outside/services/remote/testing/KeySink.h"
#include "platform/com/CoInit.h"

using namespace zoutside::remote;
using zoutside::remote::testing::CKeySink;
using zoutside::remote::testing::CScriptedRemote;
using zoutside::remote::testing::RemoteEvent;
using zoutside::remote::testing::RemoteScript;
using zoutside::remote::testing::ScopedScriptedRemote;

namespace {

HRESULT Create(IZantiRemote** out) {
  return CoCreateInstance(CLSID_ZantiRemote, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiRemote,
                          reinterpret_cast<void**>(out));
}

struct ComThread {
  ComThread() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~ComThread() { CoUninitialize(); }
};

}  // namespace

TEST(ScriptedRemote, EachScriptedFailureShowsAtItsStep) {
  ComThread com;
  struct Row {
    RemoteScript script;
    HRESULT create, initialize;
    bool advise;
  } rows[] = {
      {{S_OK, S_OK, S_OK}, S_OK, S_OK, true},
      {{REGDB_E_CLASSNOTREG, S_OK, S_OK}, REGDB_E_CLASSNOTREG, S_OK, false},
      {{S_OK, E_FAIL, S_OK}, S_OK, S_OK, false},
      {{S_OK, S_OK, E_UNEXPECTED}, S_OK, E_UNEXPECTED, true},
  };
  for (const Row& r : rows) {
    ScopedScriptedRemote scope(r.script);
    ASSERT_EQ(scope.registered(), S_OK);
    CComPtr<IZantiRemote> remote;
    ASSERT_EQ(Create(&remote), r.create);
    if (FAILED(r.create)) {
      EXPECT_EQ(scope.Last(), nullptr);
      continue;
    }
    auto* sink = new CKeySink;
    DWORD cookie = 0;
    EXPECT_EQ(AfxConnectionAdvise(remote, DIID_IZantiRemoteEvents, sink, FALSE, &cookie), r.advise ? TRUE : FALSE);
    EXPECT_EQ(remote->Initialize(), r.initialize);
    if (cookie) AfxConnectionUnadvise(remote, DIID_IZantiRemoteEvents, sink, FALSE, cookie);
    delete sink;
  }
}

TEST(ScriptedRemote, KeysFromItsOwnThreadReachTheSink) {
  ComThread com;
  ScopedScriptedRemote scope;
  CComPtr<IZantiRemote> remote;
  ASSERT_EQ(Create(&remote), S_OK);
  auto* sink = new CKeySink;
  DWORD cookie = 0;
  ASSERT_TRUE(AfxConnectionAdvise(remote, DIID_IZantiRemoteEvents, sink, FALSE, &cookie));
  BSTR path = SysAllocString(L"/somewhere/remote.keymap");
  remote->SetKeyMapPath(path);
  SysFreeString(path);
  CScriptedRemote* fake = scope.Last();
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->keyMapPaths, (std::vector<std::wstring>{L"/somewhere/remote.keymap"}));
  EXPECT_EQ(fake->PressOnOwnThread(31), 1);
  EXPECT_EQ(fake->Raise(5, 0x0010), 1);  // any number, as a misbehaving service might
  EXPECT_EQ(sink->Events(), (std::vector<RemoteEvent>{{31, 1225}, {31, 1226}, {5, 0x0010}}));
  EXPECT_TRUE(AfxConnectionUnadvise(remote, DIID_IZantiRemoteEvents, sink, FALSE, cookie));
  EXPECT_EQ(fake->Connections(), 0);
  delete sink;
}

// Last() never hands out an object that is gone: once the client lets go of the stand-in it
// answers null.
TEST(ScriptedRemote, LastIsNullOnceTheObjectIsGone) {
  ComThread com;
  ScopedScriptedRemote scope;
  CComPtr<IZantiRemote> remote;
  ASSERT_EQ(Create(&remote), S_OK);
  EXPECT_NE(scope.Last(), nullptr);
  remote.Release();
  EXPECT_EQ(scope.Last(), nullptr);
  // A newer object is not cleared by an older one going.
  CComPtr<IZantiRemote> first, second;
  ASSERT_EQ(Create(&first), S_OK);
  ASSERT_EQ(Create(&second), S_OK);
  CScriptedRemote* newest = scope.Last();
  first.Release();
  EXPECT_EQ(scope.Last(), newest);
}
