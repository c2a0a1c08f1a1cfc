// StyleWnd_test.cpp: style windows: taking the style, making buttons, the corner and scaled
// layouts, the region, forwarding to the owner, painting, and the title bar's drag and
// maximise/restore.
#include "ui/controls/StyleWnd.h"

#include <gtest/gtest.h>

#include "platform/base/testing/TempDir.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

// A main frame standing in for the bars' owner: records what the bars hand on.
class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, nullptr, L"Main", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, CRect(0, 0, 1000, 600), nullptr, 0); }
  ~Owner() override {
    if (m_hWnd) DestroyWindow();
  }
  std::vector<UINT> got;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_COMMAND || m == WM_NCLBUTTONDOWN) {
      got.push_back(m);
      return m == WM_COMMAND ? 77 : 0;
    }
    return CWnd::WindowProc(m, w, l);
  }
};

// Moves a solid bitmap of the toolkit's helper into `into`.
void TakeSolid(CBitmap& into, int width, int height, COLORREF colour) {
  CBitmap* solid = SolidBitmap(width, height, colour);
  into.Attach(solid->Detach());
  delete solid;
}

std::string Button(const std::string& name, const std::string& position) {
  return "<Control type=\"Button\"><Name>" + name + "</Name><PositionInfo" + position + "</PositionInfo>"
         "<UpBMPFile>up.bmp</UpBMPFile><DownBMPFile>up.bmp</DownBMPFile><FocusBMPFile>up.bmp</FocusBMPFile>"
         "<DisableBMPFile>up.bmp</DisableBMPFile></Control>";
}

struct StyleWndTest : zplatform::win::testing::WinTest {
  TempDir dir{"stylewnd"};
  Owner owner;
  std::unique_ptr<CStyleInfo> Style(const std::string& body, const std::string& attributes = "") {
    WriteFileBytes(dir.path() / "s.xml", "<Style " + attributes + ">" + body + "</Style>");
    return CStyleInfo::Load(dir.Wide("s.xml"));
  }
  // Owner-supplied buttons of one colour, ids from 3001 on in list order.
  static void SupplyButtons(CStyleInfo& style) {
    int id = 3001;
    for (auto& b : style.m_Buttons) {
      b->m_nCtrlId = id++;
      b->m_strTooltip = b->m_strName;
      b->m_pButton = std::make_unique<CButtonEx>();
      CBitmap bm[4];
      for (CBitmap& one : bm) TakeSolid(one, 8, 8, RGB(0, 200, 0));
      b->m_pButton->SetBitmaps(static_cast<HBITMAP>(bm[0].Detach()), static_cast<HBITMAP>(bm[1].Detach()),
                               static_cast<HBITMAP>(bm[2].Detach()), static_cast<HBITMAP>(bm[3].Detach()));
    }
  }
  static CRect ChildRect(CWnd& bar, int id) {
    CRect r;
    bar.GetDlgItem(id)->GetWindowRect(&r);
    bar.ScreenToClient(&r);
    return r;
  }
};

TEST_F(StyleWndTest, TheStyleIsTakenOnlyBeforeTheWindowExists) {
  CStyleWnd bar(&owner, TRUE, 0);
  auto first = Style("", "MinWidth=\"320\"");
  CStyleInfo* kept = first.get();
  EXPECT_TRUE(bar.SetStyle(std::move(first)));
  ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Function Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 60), &owner, 3023));
  std::unique_ptr<CStyleInfo> back;
  EXPECT_FALSE(bar.SetStyle(Style(""), &back));
  EXPECT_EQ(bar.GetStyle(), kept);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(bar.GetMinWidth(), 320);
  EXPECT_EQ(bar.GetMinHeight(), -1);
  EXPECT_EQ(bar.GetDlgCtrlID(), 0) << "the id went in the menu field, which the bar clears";
}

TEST_F(StyleWndTest, WithoutAStyleTheFileIsLoadedAndAMissingOneFailsTheCreation) {
  CStyleWnd missing(&owner, FALSE, 0);
  missing.m_strFolder = dir.Wide("") + L"/";
  missing.m_strFileName = L"none.xml";
  EXPECT_FALSE(missing.CreateEx(0, nullptr, L"Bar", WS_POPUP, CRect(0, 0, 10, 10), &owner, 1));
  zanti::controls::testing::WriteSolidBmp(dir.Narrow("up.bmp"), 8, 8, RGB(1, 2, 3));
  auto style = Style("<Controls>" + Button("Play", "><XPos>4</XPos><Width>8</Width><Height>8</Height>") +
                     Button("Gone", "><XPos>20</XPos>") + "</Controls>");
  (void)style;  // s.xml is on disk now
  CTitleWnd title(&owner, FALSE, 0);
  title.m_strFolder = dir.Wide("") + L"/";
  title.m_strFileName = L"s.xml";
  EXPECT_EQ(title.GetMinWidth(), 0);
  ASSERT_TRUE(title.CreateEx(0, nullptr, L"Title Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 40), &owner, 3022));
  // Without control ids the bar makes no buttons.
  EXPECT_EQ(title.GetButtonWnd(-1), nullptr);
  EXPECT_EQ(title.GetStyle()->m_Buttons.size(), 2u);
}

TEST_F(StyleWndTest, CornerLayoutPlacesAndStretchesChildren) {
  auto style = Style("<Controls>" +
                     Button("Close", "><RelateCorner>down-right</RelateCorner><XPos>-100</XPos><YPos>-40</YPos>"
                                     "<Width>80</Width><Height>30</Height>") +
                     Button("Wide", " SizeCorner=\"upper-right\"><XPos>10</XPos><Width>-10</Width><Height>20</Height>") +
                     Button("Lost", "><RelateCorner>middle</RelateCorner><XPos>5</XPos><Width>5</Width><Height>5</Height>") +
                     "</Controls>");
  SupplyButtons(*style);
  CStyleWnd bar(&owner, TRUE, 0);
  bar.SetStyle(std::move(style));
  ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100), &owner, 3023));
  EXPECT_EQ(ChildRect(bar, 3001), CRect(300, 60, 380, 90));
  EXPECT_EQ(ChildRect(bar, 3002), CRect(10, 0, 390, 20));
  EXPECT_EQ(ChildRect(bar, 3003), CRect(0, 0, 10, 10)) << "an unknown corner is not moved";
  bar.MoveWindow(0, 0, 600, 120);
  EXPECT_EQ(ChildRect(bar, 3001), CRect(500, 80, 580, 110));
  EXPECT_EQ(ChildRect(bar, 3002), CRect(10, 0, 590, 20));
  EXPECT_EQ(bar.GetButtonWnd(3002), bar.GetStyle()->m_Buttons[1]->m_pButton.get());
}

TEST_F(StyleWndTest, ScaledLayoutUsesOneFactorAndIgnoresCorners) {
  struct Case {
    int width;
    CRect expected;
  } cases[] = {{1000, CRect(500, 0, 550, 31)}, {1400, CRect(640, 0, 704, 40)}};
  for (const Case& c : cases) {
    auto style = Style("<Controls>" +
                           Button("Rec", "><RelateCorner>down-right</RelateCorner><XPos>640</XPos>"
                                         "<Width>64</Width><Height>40</Height>") +
                           "</Controls>",
                       "MinWidth=\"1280\"");
    SupplyButtons(*style);
    CStyleWnd bar(&owner, TRUE, 1);
    bar.SetStyle(std::move(style));
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, c.width, 80), &owner, 3023));
    EXPECT_EQ(ChildRect(bar, 3001), c.expected) << c.width;
  }
}

TEST_F(StyleWndTest, MoreThanTwoRegionPointsCutTheWindow) {
  struct Case {
    std::string points;
    bool shaped;
  } cases[] = {
      {"<Point><XPos>0</XPos></Point><Point RelateCorner=\"upper-right\"/>", false},
      {"<Point/><Point RelateCorner=\"upper-right\"/><Point RelateCorner=\"down-left\"/>", true},
  };
  for (const Case& c : cases) {
    CStyleWnd bar(&owner, TRUE, 0);
    bar.SetStyle(Style("<Region>" + c.points + "</Region>"));
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, 1));
    CRgn probe;
    probe.CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(bar.m_hWnd, static_cast<HRGN>(probe.GetSafeHandle()));
    EXPECT_EQ(kind != ERROR, c.shaped) << c.points;
    if (c.shaped) {
      EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(probe.GetSafeHandle()), 10, 10));
      EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(probe.GetSafeHandle()), 90, 90)) << "the triangle's far half";
    }
  }
}

TEST_F(StyleWndTest, KeysAndCommandsGoToTheOwnerAndCharactersStay) {
  auto style = Style("<Controls>" + Button("Play", "><Width>8</Width><Height>8</Height>") + "</Controls>");
  SupplyButtons(*style);
  CStyleWnd bar(&owner, TRUE, 0);
  bar.SetStyle(std::move(style));
  ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 40), &owner, 1));
  StartMessageJournalForTesting({bar.m_hWnd, owner.m_hWnd});
  bar.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  bar.SendMessage(WM_CHAR, 'a', 1);
  EXPECT_EQ(bar.SendMessage(WM_COMMAND, MAKEWPARAM(3001, BN_CLICKED)), 77);
  Pump();
  std::vector<MessageJournalEntry> j;
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == WM_KEYDOWN || e.message == WM_CHAR || e.message == WM_COMMAND) j.push_back(e);
  EXPECT_TRUE(MatchesSequence(j, {{WM_KEYDOWN}, {WM_CHAR}, {WM_COMMAND}}, bar.m_hWnd));
  EXPECT_TRUE(MatchesSequence(j, {{WM_COMMAND, false}, {WM_KEYDOWN, true, false, true, VK_LEFT}}, owner.m_hWnd));
}

TEST_F(StyleWndTest, ImagesPaintStretchedOrAsTheBackground) {
  auto style = Style(
      "<Images><Image><Name>bg</Name></Image>"
      "<Image><Name>mark</Name><PositionInfo SizeCorner=\"upper-right\"><RelateCorner>upper-right</RelateCorner>"
      "<XPos>-20</XPos><YPos>5</YPos><Width>-5</Width><Height>15</Height></PositionInfo></Image></Images>");
  TakeSolid(style->m_Images[0]->m_bitmap, 4, 4, RGB(0, 0, 160));
  TakeSolid(style->m_Images[1]->m_bitmap, 2, 2, RGB(250, 200, 0));
  CStyleWnd bar(&owner, TRUE, 0);
  bar.SetStyle(std::move(style));
  ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 300, 200, 340), &owner, 1));
  Pump();
  HBITMAP shot = CaptureScreenRect({0, 300, 200, 340});
  EXPECT_EQ(PixelOf(shot, 10, 20), RGB(0, 0, 160));
  EXPECT_EQ(PixelOf(shot, 185, 10), RGB(250, 200, 0));  // (179, 5)-(194, 15)
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("style_bar.png"), 0), "");
  ::DeleteObject(shot);
}

TEST_F(StyleWndTest, AHiddenButtonLeavesItsPlaceToTheGround) {
  auto style = Style("<Controls>" + Button("A", "><RelateCorner>upper-left</RelateCorner><XPos>10</XPos><YPos>5</YPos>"
                                                  "<Width>30</Width><Height>30</Height>") +
                     Button("B", "><RelateCorner>upper-left</RelateCorner><XPos>60</XPos><YPos>5</YPos>"
                                 "<Width>30</Width><Height>30</Height>") +
                     "</Controls><Images><Image><Name>bg</Name></Image></Images>");
  SupplyButtons(*style);
  TakeSolid(style->m_Images[0]->m_bitmap, 4, 4, RGB(0, 0, 160));
  CStyleWnd bar(&owner, TRUE, 0);
  bar.SetStyle(std::move(style));
  ASSERT_TRUE(bar.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 300, 200, 340), &owner, 1));
  bar.GetDlgItem(3002)->ShowWindow(SW_HIDE);
  Pump();
  HBITMAP shot = CaptureScreenRect({0, 300, 200, 340});
  EXPECT_EQ(PixelOf(shot, 25, 20), RGB(0, 200, 0)) << "the shown button";
  EXPECT_EQ(PixelOf(shot, 75, 20), RGB(0, 0, 160)) << "the ground where the hidden button is";
  ::DeleteObject(shot);
}

TEST_F(StyleWndTest, TitleDoubleClickMaximisesWithoutBorderAndRestoresWithIt) {
  CTitleWnd title(&owner, TRUE, 0);
  title.SetStyle(Style("", "MinWidth=\"100\""));
  ASSERT_TRUE(title.CreateEx(0, nullptr, L"Title Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 30), &owner, 3022));
  auto doubleClick = [&] {
    title.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    title.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    title.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    title.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  doubleClick();
  EXPECT_TRUE(owner.IsZoomed());
  EXPECT_FALSE(owner.GetStyle() & WS_THICKFRAME);
  owner.got.clear();
  title.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  title.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(owner.got.empty()) << "no drag of a maximised window";
  doubleClick();
  EXPECT_FALSE(owner.IsZoomed());
  EXPECT_TRUE(owner.GetStyle() & WS_THICKFRAME);
  owner.got.clear();
  title.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(owner.got, std::vector<UINT>{WM_NCLBUTTONDOWN});
}

}  // namespace
