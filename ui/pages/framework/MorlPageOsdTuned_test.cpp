// MorlPageOsdTuned_test.cpp: the displays that ask the device, over a device tuned on the
// simulated engine: the air's video format, its audio tracks and its signal quality, each on
// its own and as the chain that follows a channel change on the test clock.
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/boundary/Guids.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/ScreenCapture.h"
#include "ui/pages/framework/OsdFormats.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// Opens the item and window lists and the two timer ids that the chain is followed by. The items
// remain the page's own, so pointers from Item last only until the page replaces or clears them.
class TunedPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  using CMorlPage::m_nOsdFadeTimer;
  using CMorlPage::m_nOsdHideTimer;
  using CMorlPage::m_OsdInfos;
  using CMorlPage::m_OsdWnds;
  COsdInfo* Item(size_t n) const { return n < m_OsdInfos.size() ? m_OsdInfos[n].get() : nullptr; }
};

// One card with a DVB-T tuner (device 0) and an HDMI input (device 1). The multiplex carries "One" with three audio
// tracks, the last without a language; the HDMI input receives 1280 x 720 progressive.
constexpr const char* kAir =
    R"({"cards": [{"id": "d", "reception": "home", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
    R"({"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["dvbt"], "signal": {"quality": 72}},)"
    R"( {"names": ["Capture A", "Capture One #1", "Capture TV"], "caps": ["analog", "hdmi"], "inputs": {"11": 1},)"
    R"( "hd_input": {"scan_type": 1, "rate": 60, "width": 1280, "height": 720}}]}],)"
    R"( "receptions": {"home": {"dvbt": [{"freq": 474000, "services": [{"sid": 101, "name": "One", "vpid": 101,)"
    R"( "audio": [{"pid": 102, "lang": "deu"}, {"pid": 103, "lang": "fra"}, {"pid": 104}]}]}]}}})";

constexpr int kDvbt = 5;
constexpr int kHdmi = 12;
// The device of each kind.
int DeviceOf(int kind) { return kind == kHdmi ? 1 : 0; }

// The page over the card's device previewing "One" (channel 12) on DVB-T.
class TunedOsdTest : public zanti::pages::testing::PageEngineTest {
 protected:
  TunedOsdTest() : PageEngineTest(kAir) {}

  // Order matters: the view gets its list before the page is built, and the device is given its
  // input, then its preview, then the programme. Each step has to succeed before the next.
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be asked for
    // here before the engine is used.
    if (HasFatalFailure()) return;
    view = harness.AddView(2);
    list = std::make_unique<ProgramInfos>(folder.Wide("list.xml"));
    program = new BaseProgramInfo;
    program->SetUid(1);
    program->SetChNo(12);
    program->SetEnable(1);
    program->SetProgramName(L"One");
    program->SetServiceType(1);
    // Frequency and service id match the service "One" in kAir; other values would name nothing
    // that the simulated air carries.
    program->frequency.frequency = 474000;
    program->serviceid = 101;
    list->AddProgram(program);
    list->ClearModified();
    view->m_pProgramList = list.get();
    view->m_nProgramUid = 1;
    page = std::make_unique<TunedPage>(1, &harness.Linker());
    page->InitLayout();
    page->UpdateScale(1280, 720);
    // An ASSERT inside Tune leaves Tune alone, so the macro is needed to stop SetUp as well.
    ASSERT_NO_FATAL_FAILURE(Tune(kDvbt));
    ASSERT_EQ(Control()->StartPreview(0, nullptr, TRUE), 1);
    ASSERT_EQ(Control()->SetProgram(0, *program, FALSE, 2), 1);
  }
  // This also runs after a SetUp that stopped halfway, hence the null checks. The page goes before
  // the base tears its harness down, and the view lets go of the list before the list is freed
  // with the fixture.
  void TearDown() override {
    if (page != nullptr) page->ClearOsd();
    page.reset();
    if (view != nullptr) view->m_pProgramList = nullptr;
    PageEngineTest::TearDown();
  }

  CMorlControl* Control() { return harness.Frame().GetMorlControl(); }
  // Switches the device and then brings the view's source kind and device id in line with it. The
  // page reads the view to know its source, so changing one side alone would make it ask about the
  // wrong input.
  void Tune(int kind) {
    InSourceBlock block;
    block.params.m_DeviceAudio = 1;
    ASSERT_EQ(Control()->SetInSource(DeviceOf(kind), kind, &block, 1), 1) << kind;
    view->m_nSourceKind = kind;
    view->m_nDeviceId = DeviceOf(kind);
  }
  std::vector<UINT_PTR> RunTimers(DWORD ms) { return harness.RunTimers(*page, ms); }
  // Expected texts are read from the same skin as the page's, so the tests do not depend on its
  // wording.
  CString Skin(int id) {
    CString text;
    harness.Res().LoadStrById(id, &text);
    return text;
  }
  // The kind of every item shown, in order.
  std::vector<const std::type_info*> Kinds() const {
    std::vector<const std::type_info*> kinds;
    for (const auto& item : page->m_OsdInfos) {
      // Through a reference to a polymorphic class typeid gives the item's real type, not
      // COsdInfo.
      const COsdInfo& osd = *item;
      kinds.push_back(&typeid(osd));
    }
    return kinds;
  }

  CVideoWnd* view = nullptr;
  std::unique_ptr<ProgramInfos> list;
  BaseProgramInfo* program = nullptr;  // owned by list
  std::unique_ptr<TunedPage> page;
};

TEST_F(TunedOsdTest, TheFormatDisplayShowsTheClassAndSizeOfThePictureReceived) {
  const struct {
    const char* name;
    int kind;
    CString format;  // the upper line; empty: the skin's name of the input
    // Zero selects the literal in format; another value is the skin text expected in its place.
    // The HDMI row uses 571 and leaves format empty.
    int inputText;
    CString scan;
    CString size;
  } cases[] = {
      // The simulated renderer reports 720 x 576 interlaced at 25 for every service.
      {"tuner", kDvbt, L"SDTV", 0, L"576i", L"720 x 576"},
      {"HDMI: its name, whatever the size", kHdmi, L"", 571, L"1280 x 720", L"1280 x 720"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Switching the input again would lose the tuned multiplex.
    if (view->m_nSourceKind != c.kind) {
      ASSERT_NO_FATAL_FAILURE(Tune(c.kind));
    }
    ASSERT_TRUE(page->ShowVideoInfoOsd());
    ASSERT_EQ(Kinds(), (std::vector<const std::type_info*>{&typeid(CVideoInfoOsd), &typeid(CTextInfoOsd)}));
    auto* format = static_cast<CVideoInfoOsd*>(page->Item(0));
    const CString expectedFormat = c.inputText != 0 ? Skin(c.inputText) : c.format;
    // If the skin lacked the text, both sides of the next comparison would be empty and it would
    // pass without proving anything.
    ASSERT_FALSE(expectedFormat.IsEmpty());
    EXPECT_EQ(format->m_strFormat, expectedFormat);
    EXPECT_EQ(format->m_strScan, c.scan);
    EXPECT_EQ(page->Item(1)->GetText(), c.size);
    EXPECT_EQ(page->m_nOsdHideTimer, static_cast<UINT>(PAGE_TIMER_OSD_HIDE));
    page->ClearOsd();
  }
}

TEST_F(TunedOsdTest, TheAudioDisplayNamesTheCurrentTrackAndTheOneTheNextPressSelects) {
  // A track without a language is named by the skin's numbered text.
  const CString third = zanti::pages::FormatSkinNumber(Skin(442), 3);
  // Proves that the number was really put into the skin's text; an unchanged text would make the
  // checks on the third track meaningless.
  ASSERT_NE(third, Skin(442));
  const struct {
    const char* name;
    CString currentText, nextText;
  } cases[] = {
      {"first track", L"German", L"French"},
      {"second", L"French", third},
      {"the last wraps to the first", third, L"German"},
  };
  // The display is not cleared between the cases, so from the second round on the item must be the
  // same object with new texts.
  const COsdInfo* shown = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(page->ShowAudioModeOsd());
    ASSERT_EQ(Kinds(), std::vector<const std::type_info*>{&typeid(CAudioModeOsd)});
    auto* item = static_cast<CAudioModeOsd*>(page->Item(0));
    if (shown != nullptr) {
      EXPECT_EQ(item, shown) << "refilled in place";
    }
    shown = item;
    EXPECT_EQ(item->m_strCurrent, c.currentText);
    EXPECT_EQ(item->m_strNext, c.nextText);
    // The audio display starts 50 units further left than the usual title band, which makes it 274
    // wide instead of 224.
    EXPECT_EQ(item->m_rcDesign, CRect(1051 - 50, 55, 1275, 196));
    // Moves the device on only after the checks, so each round sees the track that the round
    // before announced: German, French, the numbered third, and then German again as the next one.
    ASSERT_EQ(Control()->SetNextAudioMode(0, program), 1);
  }
}

TEST_F(TunedOsdTest, TheSignalDisplayShowsTheQualityTheDeviceMeasures) {
  page->ShowSignalQualityOsd();
  ASSERT_EQ(Kinds(), std::vector<const std::type_info*>{&typeid(CSignalQualityOsd)});
  auto* item = static_cast<CSignalQualityOsd*>(page->Item(0));
  // The value comes from the tuner's "quality" entry in kAir, so it has travelled through the
  // device and is no default of the item.
  EXPECT_EQ(item->m_nQuality, 72);
  EXPECT_EQ(item->GetText(), Skin(515) + L": 72%");
}

// Each display rests for 5000 ms, then the hide starts the fade timer. On that timer's first tick
// the page shows the next display of the chain if there is one, and slides the current one only at
// the end.
TEST_F(TunedOsdTest, AChannelChangeOnATunedDeviceChainsFormatAudioAndSignalThenSlidesAway) {
  page->ShowChannelOsd();
  const std::vector<std::vector<const std::type_info*>> chain = {
      {&typeid(CChOsd), &typeid(CTextInfoOsd)},
      {&typeid(CVideoInfoOsd), &typeid(CTextInfoOsd)},
      {&typeid(CAudioModeOsd)},
      {&typeid(CSignalQualityOsd)},
  };
  for (size_t step = 0; step < chain.size(); ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(Kinds(), chain[step]);
    RunTimers(5000);
    ASSERT_NE(page->m_nOsdFadeTimer, 0u);
    // The single tick that either moves on to the next row of the table or, in the last round,
    // slides the signal display from 1051 to 1151.
    RunTimers(30);
  }
  // The signal display is the last: the first fade tick slid it instead.
  ASSERT_EQ(Kinds(), chain.back());
  EXPECT_EQ(page->Item(0)->m_rcDesign.left, 1051 + 100);
  // Two more steps take the left edge to 1251 and then past the right edge at 1275, which removes
  // the item.
  RunTimers(30);
  RunTimers(30);
  EXPECT_TRUE(page->m_OsdInfos.empty());
}

TEST_F(TunedOsdTest, OnADeviceWithoutOsdTheTunedDisplaysAreLayeredInTheirPixelFonts) {
  // The device cannot mix displays into its picture.
  engine.Script(zoutside::engine::testing::AnyObject(), IID_IOsdSetting, 15).Fail(E_FAIL);
  // Checks that the scripted failure reached the frame's answer; without it the displays would not
  // take the layered path.
  ASSERT_TRUE(harness.Frame().IsOsdUnavailable(harness.Frame().GetCurrentIndex()));
  // A missing font counts as 0, so it fails the comparison of sizes instead of being dereferenced.
  const auto pixels = [](const std::unique_ptr<Gdiplus::Font>& font) { return font ? font->GetSize() : 0.0f; };
  const struct {
    const char* name;
    std::function<void(CMorlPage&)> show;
    // Audio and signal have one item with two fonts, base font first. The format has two items
    // with one font each, so its 50 belongs to the size line below.
    std::vector<float> sizes;  // item 0's fonts, then item 1's
    const char* golden;
  } cases[] = {
      {"format", [](CMorlPage& p) { p.ShowVideoInfoOsd(); }, {35, 50}, "osd_tuned_format.png"},
      {"audio", [](CMorlPage& p) { p.ShowAudioModeOsd(); }, {48, 24}, "osd_tuned_audio.png"},
      {"signal", [](CMorlPage& p) { p.ShowSignalQualityOsd(); }, {31.25f, 50}, "osd_tuned_signal.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(*page);
    ASSERT_FALSE(page->m_OsdInfos.empty());
    COsdInfo* first = page->Item(0);
    std::vector<float> sizes = {pixels(first->m_pGdiplusFont)};
    if (auto* audio = dynamic_cast<CAudioModeOsd*>(first)) sizes.push_back(pixels(audio->m_pSmallGdiplusFont));
    if (auto* signal = dynamic_cast<CSignalQualityOsd*>(first)) sizes.push_back(pixels(signal->m_pPercentGdiplusFont));
    if (COsdInfo* second = page->Item(1)) sizes.push_back(pixels(second->m_pGdiplusFont));
    EXPECT_EQ(sizes, c.sizes);
    // Starts empty, and UnionRect ignores an empty rectangle, so the first window sets the area
    // and a second one widens it.
    CRect all;
    for (size_t i = 0; i < page->m_OsdInfos.size(); ++i) {
      const HWND wnd = page->m_OsdWnds[i] != nullptr ? page->m_OsdWnds[i]->GetSafeHwnd() : nullptr;
      ASSERT_NE(wnd, nullptr);
      EXPECT_TRUE(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
      CRect rect;
      ::GetWindowRect(wnd, &rect);
      all.UnionRect(&all, &rect);
    }
    HBITMAP shot = zplatform::win::testing::CaptureScreenRect(all);
    EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(
                  shot, std::string(ZANTI_SOURCE_DIR "/ui/pages/framework/testdata/") + c.golden, 2),
              "");
    ::DeleteObject(shot);
    // Removes the windows so that the next case's picture holds its own display only.
    page->ClearOsd();
  }
}

}  // namespace
