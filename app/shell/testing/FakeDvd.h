// FakeDvd.h: a DVD navigator for the frame's tests that notes the rates asked for, keeps a
// current audio stream among a given number, and shows a menu of button rectangles in a picture
// of its own size, noting the points selected and the activations; everything else is not
// implemented. Lives on the test's stack: reference counting does nothing.
#pragma once

#include <vector>

#include "platform/media/DvdInterfaces.h"

namespace zanti::shell::testing {

// Plays the navigator's two interfaces from one set of public fields: a test fills in the streams,
// buttons and picture size, the frame makes its calls, and the test reads back what was noted. The
// position calls build on one another: ActivateAtPosition goes through SelectAtPosition, which
// goes through GetButtonAtPosition, and then on to ActivateButton. While `buttons` is empty, these
// four and GetCurrentPictureSize answer E_UNEXPECTED, so filling or clearing that vector is how a
// test opens or closes the menu.
class FakeDvd : public IDvdControl2, public IDvdInfo2 {
 public:
  std::vector<double> forwards, backwards;
  ULONG audioStreams = 1, audio = 0;
  // The menu: empty while none shows. Button n is buttons[n - 1] (ends included).
  std::vector<RECT> buttons;
  ULONG pictureWidth = 720, pictureHeight = 576;
  std::vector<POINT> selected;
  int activations = 0;

  // Clears the out pointer before refusing, as COM asks. One interface can't be reached from the
  // other by a query, so a test has to hand over each pointer itself.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // --- IDvdControl2 ---
  HRESULT STDMETHODCALLTYPE SetDVDDirectory(LPCWSTR) override { return S_OK; }
  // The rate is noted as given, and repeated calls append in order. The command pointer is left
  // unwritten, so a caller can't rely on getting an IDvdCmd back.
  HRESULT STDMETHODCALLTYPE PlayForwards(double speed, DWORD, IDvdCmd**) override {
    return forwards.push_back(speed), S_OK;
  }
  HRESULT STDMETHODCALLTYPE PlayBackwards(double speed, DWORD, IDvdCmd**) override {
    return backwards.push_back(speed), S_OK;
  }
  HRESULT STDMETHODCALLTYPE PlayChapter(ULONG, DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PlayNextChapter(DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PlayPrevChapter(DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PlayAtTime(DVD_HMSF_TIMECODE*, DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowMenu(DVD_MENU_ID, DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectRelativeButton(DVD_RELATIVE_BUTTON) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActivateButton() override {
    if (buttons.empty()) return E_UNEXPECTED;
    return ++activations, S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectAudioStream(ULONG stream, DWORD, IDvdCmd**) override {
    // Streams count from 0: with audioStreams at 2, streams 0 and 1 are taken, while 2 is refused
    // and leaves `audio` as it was.
    if (stream >= audioStreams) return E_INVALIDARG;
    return audio = stream, S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectSubpictureStream(ULONG, DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAngle(ULONG, DWORD, IDvdCmd**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SelectAtPosition(POINT point) override {
    ULONG button = 0;
    const HRESULT hr = GetButtonAtPosition(point, &button);
    // A point that hits no button is not noted; its error goes back to the caller unchanged.
    if (SUCCEEDED(hr)) selected.push_back(point);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ActivateAtPosition(POINT point) override {
    const HRESULT hr = SelectAtPosition(point);
    // The selection is noted before the activation, so a hit adds to both `selected` and
    // `activations`, and a miss to neither.
    return FAILED(hr) ? hr : ActivateButton();
  }
  // --- IDvdInfo2 ---
  HRESULT STDMETHODCALLTYPE GetCurrentLocation(DVD_PLAYBACK_LOCATION2*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTotalTitleTime(DVD_HMSF_TIMECODE*, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentDomain(DVD_DOMAIN*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNumberOfChapters(ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentAudio(ULONG* available, ULONG* current) override {
    return *available = audioStreams, *current = audio, S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAudioLanguage(ULONG, LCID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentSubpicture(ULONG*, ULONG*, BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSubpictureLanguage(ULONG, LCID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentAngle(ULONG*, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetButtonAtPosition(POINT point, ULONG* button) override {
    if (buttons.empty()) return E_UNEXPECTED;
    // The first match wins where rectangles share an edge: with {0, 0, 100, 50} and {100, 0, 200,
    // 50}, the point (100, 10) is button 1. On a miss `*button` stays unwritten.
    for (size_t i = 0; i < buttons.size(); ++i) {
      const RECT& r = buttons[i];
      if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
        return *button = static_cast<ULONG>(i + 1), S_OK;
    }
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentPictureSize(ULONG* width, ULONG* height) override {
    if (buttons.empty()) return E_UNEXPECTED;
    return *width = pictureWidth, *height = pictureHeight, S_OK;
  }
};

}  // namespace zanti::shell::testing
