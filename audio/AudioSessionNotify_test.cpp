// AudioSessionNotify_test.cpp: the session sink's COM identity and its hold on the session.
#include "audio/AudioSessionNotify.h"

#include <gtest/gtest.h>

#include "platform/com/UnknownImpl.h"

namespace {

// A session control that only keeps its registered client, as a real session does.
class FakeSession final : public zplatform::com::CUnknownImpl<IAudioSessionControl> {
 public:
  HRESULT GetState(AudioSessionState*) override { return E_NOTIMPL; }
  HRESULT GetDisplayName(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT SetDisplayName(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
  HRESULT GetIconPath(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT SetIconPath(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
  HRESULT GetGroupingParam(GUID*) override { return E_NOTIMPL; }
  HRESULT SetGroupingParam(LPCGUID, LPCGUID) override { return E_NOTIMPL; }
  HRESULT RegisterAudioSessionNotification(IAudioSessionEvents* events) override {
    client = events;
    return S_OK;
  }
  HRESULT UnregisterAudioSessionNotification(IAudioSessionEvents* events) override {
    if (client.p != events) return E_NOTFOUND;
    client.Release();
    return S_OK;
  }
  CComPtr<IAudioSessionEvents> client;
};

TEST(CAudioSessionNotify, AnswersItsInterfacesAndHoldsTheSessionUntilShutdown) {
  auto* session = new FakeSession();
  auto* sink = new CAudioSessionNotify(session);
  ASSERT_EQ(session->client.p, sink);
  EXPECT_EQ(session->AddRef(), 3u);  // the test's, the sink's and this one
  session->Release();

  struct Case {
    IID iid;
    HRESULT hr;
  } cases[] = {{IID_IUnknown, S_OK}, {IID_IAudioSessionEvents, S_OK}, {IID_IAudioSessionControl, E_NOINTERFACE}};
  for (const auto& c : cases) {
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(c.iid, &p), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(p, static_cast<void*>(static_cast<IAudioSessionEvents*>(sink)));
      EXPECT_EQ(sink->Release(), 2u);  // the device's and the session's
    } else {
      EXPECT_EQ(p, nullptr);
    }
  }
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

  sink->Shutdown();
  EXPECT_EQ(session->client.p, nullptr);
  EXPECT_EQ(session->AddRef(), 2u);  // the sink let the session go
  session->Release();
  EXPECT_EQ(sink->Release(), 0u);
  EXPECT_EQ(session->Release(), 0u);
}

}  // namespace
