// SkinCheck_test.cpp: the default skin as a user sees it. Every layout of every aspect class is
// shown on the headless screen with its controls made as the pages make them; each caption must
// read (a contrast of 4.5:1 against what lies behind it, 3:1 when the control is disabled), fit
// its control in the control's own font, and have room for that font's cell where the control
// writes it; no key colour may be left on screen. With ZANTI_SCREENSHOT_DIR set, every
// layout's screen is written there ("layout-<id>-<aspect>.png"), the skin's contact sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/testing/FrameFixture.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/DesktopHooks.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/EditControl.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

constexpr const wchar_t* kSample = L"Channel 12";

using zanti::pages::testing::kAspectClientSize;
using zanti::pages::testing::PageHarness;

// Each layout with the pages that read it.
std::vector<std::pair<int, std::vector<int>>> Layouts() {
  std::ifstream in(std::string(ZANTI_SOURCE_DIR) + "/data/tools/skin/required/layouts.tsv");
  std::vector<std::pair<int, std::vector<int>>> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<int> readers;
    const size_t tab = line.find('\t');
    std::stringstream list(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    std::string page;
    while (std::getline(list, page, ',')) readers.push_back(std::stoi(page));
    out.emplace_back(std::stoi(line), readers);
  }
  return out;
}

double Channel(uint32_t v) {
  const double c = static_cast<double>(v & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a BGRA pixel.
double Luminance(uint32_t p) { return 0.0722 * Channel(p) + 0.7152 * Channel(p >> 8) + 0.2126 * Channel(p >> 16); }

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Screen {
  std::vector<uint32_t> pixels;
  SIZE size{};
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)] & 0xFFFFFF; }
};

// The contrast of a caption with what lies behind it: the most common colour of the caption's
// box is its ground, the pixel farthest from it the caption's ink. 1 when nothing stands out.
double CaptionContrast(const Screen& s, const CRect& box) {
  std::map<uint32_t, int> counts;
  for (LONG y = std::max<LONG>(0, box.top); y < std::min<LONG>(s.size.cy, box.bottom); ++y)
    for (LONG x = std::max<LONG>(0, box.left); x < std::min<LONG>(s.size.cx, box.right); ++x)
      ++counts[s.At(static_cast<int>(x), static_cast<int>(y))];
  if (counts.empty()) return 1.0;
  const uint32_t ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  const double g = Luminance(ground);
  double best = 1.0;
  for (const auto& [pixel, n] : counts) best = std::max(best, Contrast(g, Luminance(pixel)));
  return best;
}

int KeyPixels(const Screen& s) {
  int n = 0;
  for (uint32_t p : s.pixels) {
    p &= 0xFFFFFF;
    if (p == 0xFF00FF || p == 0x9B009B) ++n;  // the key, and the key under a box's dimming
  }
  return n;
}

void Save(int layout, int aspect) {
  const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  static const char* const kAspect[4] = {"5_4", "4_3", "16_9", "16_10"};
  CString name;
  name.Format(L"layout-%d-%hs", layout, kAspect[aspect]);
  SaveScreenshotToDirW(name);
}

class SkinCheck : public zplatform::win::testing::WinTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinCheck, EveryCaptionReadsAndFitsAndNoKeyShows) {
  const int aspect = GetParam();
  PageHarness harness(aspect);
  // The frame paints its linker's page and lets it colour the controls' texts, as in the program.
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  frame.m_pPageLinker = &harness.Linker();
  struct Unlink {
    zanti::shell::testing::TestFrame& frame;
    ~Unlink() { frame.m_pPageLinker = nullptr; }
  } unlink{frame};
  const auto layouts = Layouts();
  ASSERT_GT(layouts.size(), 100u);
  int captions = 0;
  for (const auto& [id, readers] : layouts) {
    {
      SCOPED_TRACE("layout " + std::to_string(id) + ", aspect class " + std::to_string(aspect));
      // A page reading the layout becomes the frame's, which paints it and lets it colour its
      // controls' texts; it shows the menu pages' background.
      bool made = false;
      for (int reader : readers) made = made || harness.Linker().ActivatePage(reader, 0);
      ASSERT_TRUE(made);
      CMorlPage* page = harness.Linker().GetActivePage();
      ASSERT_NE(page, nullptr);
      page->EnableBackground(TRUE);
      // Combo boxes and edit fields show a text, as they do once their page has filled them.
      for (const PageCtrlEntry& entry : page->GetCtrlTable()) {
        if (auto* combo = dynamic_cast<CBitmapComboBox*>(entry.pWnd.get())) {
          combo->AddString(kSample);
          combo->SetCurSel(0);
        } else if (auto* edit = dynamic_cast<CEditControl*>(entry.pWnd.get())) {
          edit->SetWindowText(kSample);
        }
      }
      harness.Frame().Invalidate();
      harness.Frame().UpdateWindow();
      harness.Pump();
      for (const PageCtrlEntry& entry : page->GetCtrlTable())
        if (entry.pWnd && entry.pWnd->GetSafeHwnd()) entry.pWnd->UpdateWindow();
      harness.Pump();
      Screen shot;
      shot.size = CaptureScreenForTesting(&shot.pixels);
      Save(id, aspect);
      EXPECT_EQ(KeyPixels(shot), 0) << "key colour on screen";

      const float sx = page->GetScaleX();
      CDC measure;
      measure.CreateCompatibleDC(nullptr);
      CFont* oldFont = measure.SelectObject(page->GetCtrlFont());
      TEXTMETRIC metrics{};
      measure.GetTextMetrics(&metrics);
      for (const PageCtrlEntry& entry : page->GetCtrlTable()) {
        CWnd* wnd = entry.pWnd.get();
        if (!wnd || !wnd->GetSafeHwnd() || !wnd->IsWindowVisible()) continue;
        const int index = page->GetCtrlList()->FindCtrlIndex(wnd->GetDlgCtrlID());
        const UiCtrlDesc& d = *page->GetCtrlList()->GetAt(index);
        SCOPED_TRACE("control " + std::to_string(d.id));
        EXPECT_GE(d.height, metrics.tmHeight) << "lower than its font's cell";
        const bool filled = d.type == UICTRL_COMBOBOX || d.type == UICTRL_EDITBOX;
        CString shown;
        wnd->GetWindowText(shown);
        // An edit field that takes no such text, or one being typed in (it draws its own frame).
        if (d.type == UICTRL_EDITBOX && (shown != kSample || ::GetFocus() == wnd->GetSafeHwnd())) continue;
        const CString caption = filled ? CString(kSample) : d.caption;
        if (caption.IsEmpty()) continue;
        // Buttons and combo boxes write 10 units in from their top and bottom: the cell must fit
        // between, or the text loses its ascenders and descenders. (The measured cell rounds
        // ascent and descent apart, one unit more than the font's height, all of it leading.)
        const bool margins = d.type == UICTRL_BUTTON || d.type == UICTRL_SLIDEBUTTON || d.type == UICTRL_COMBOBOX;
        EXPECT_GE(d.height - (margins ? 20 : 0), metrics.tmHeight - 1)
            << CStringA(caption).GetString() << " loses its cell's top and bottom";
        if (d.type == UICTRL_LABEL) continue;
        // Buttons write their caption 10 units in from each side; check boxes and radios beside
        // their mark.
        const bool mark = d.type == UICTRL_CHECKBOX || d.type == UICTRL_RADIO;
        const SIZE extent = measure.GetTextExtent(caption);
        if (!mark && !filled) {
          EXPECT_LE(extent.cx, d.width - 20) << CStringA(caption).GetString() << " is cut";
        }
        // The caption's band: inside the face's edge and its rounded ends, past a check's mark.
        CRect window;
        wnd->GetWindowRect(&window);
        const int inset = static_cast<int>(static_cast<float>(mark ? 50 : 14) * sx);
        const int band = window.Height() / 5;
        // A combo box writes left of its arrow.
        const int end = static_cast<int>(static_cast<float>(d.type == UICTRL_COMBOBOX ? 61 : 14) * sx);
        const CRect box(window.left + inset, window.top + band, window.right - end, window.bottom - band);
        // The screen may be smaller than a tall aspect class's page.
        if (box.bottom > shot.size.cy || box.right > shot.size.cx) continue;
        const double need = wnd->IsWindowEnabled() ? 4.5 : 3.0;
        EXPECT_GE(CaptionContrast(shot, box), need) << CStringA(caption).GetString() << " does not read";
        ++captions;
      }
      measure.SelectObject(oldFont);
    }
  }
  EXPECT_GT(captions, 100);
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, SkinCheck, ::testing::Values(0, 1, 2, 3));

}  // namespace
