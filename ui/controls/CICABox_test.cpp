// CICABox_test.cpp: the CI menu box over MMI blocks: menus, lists and enquiries of both CA
// interfaces, the answers it sends and reports, its keys and its picture.
#include "ui/controls/CICABox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/testing/GoldenImage.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/BoxHarness.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
namespace mmi = zanti::controls::mmi;
using zplatform::win::testing::Pump;

namespace {

constexpr UINT kBoxId = 3031;
constexpr RECT kBoxRect = {320, 104, 960, 616};

// The main frame as the box sees it: records every module operation as one line.
class FakeOwner : public CCicaBoxOwner {
 public:
  BOOL maker = TRUE;
  std::vector<BYTE> pavo = std::vector<BYTE>(mmi::kPavoBlockSize, 0);
  bool hasPavo = true;
  std::vector<std::string> calls;
  BOOL IsCicaActive() override { return maker; }
  const BYTE* GetPavoMmiBlock() override { return hasPavo ? pavo.data() : nullptr; }
  int ZantiCaCloseMenu(int d, BYTE s) override { return Log("close " + std::to_string(d) + "/" + std::to_string(s)); }
  int ZantiCaSendSelectedChoice(int d, BYTE s, BYTE c) override {
    return Log("choice " + std::to_string(d) + "/" + std::to_string(s) + " " + std::to_string(c));
  }
  int ZantiCaSendCurrentAnswerText(int d, BYTE s, const char* t, BYTE n) override {
    return Log("answer " + std::to_string(d) + "/" + std::to_string(s) + " " + std::string(t) + " " + std::to_string(n));
  }
  int PavoCaCloseMmi(int d) override { return Log("pavo close " + std::to_string(d)); }
  int PavoCaSendSelectedChoice(int d, BYTE c) override {
    return Log("pavo choice " + std::to_string(d) + " " + std::to_string(c));
  }
  int PavoCaSendCurrentAnswerText(int d, const char* t, BYTE n) override {
    return Log("pavo answer " + std::to_string(d) + " " + std::string(t) + " " + std::to_string(n));
  }

 private:
  int Log(std::string line) {
    calls.push_back(std::move(line));
    return 1;
  }
};

void Put(std::vector<BYTE>& block, size_t offset, const char* text) { std::memcpy(&block[offset], text, std::strlen(text)); }

std::vector<BYTE> Menu(BYTE type, BYTE headers, std::vector<const char*> choices) {
  std::vector<BYTE> b(mmi::kBlockSize, 0);
  b[mmi::kType] = type;
  b[mmi::kHeaderCount] = headers;
  b[mmi::kChoiceCount] = static_cast<BYTE>(choices.size());
  Put(b, mmi::kTitle, "Card services");
  Put(b, mmi::kSubtitle, "Main menu");
  Put(b, mmi::kBottom, "Press OK");
  for (size_t i = 0; i < choices.size(); ++i) Put(b, mmi::kChoices + i * mmi::kTextSize, choices[i]);
  return b;
}

std::vector<BYTE> Enquiry(bool hidden, bool expected) {
  std::vector<BYTE> b(mmi::kBlockSize, 0);
  b[mmi::kType] = mmi::kEnquiry;
  b[mmi::kHeaderCount] = hidden ? 0x80 : 0;
  b[mmi::kChoiceCount] = expected ? 1 : 0;
  Put(b, mmi::kTitle, "Enter PIN");
  return b;
}

struct CicaTest : zplatform::win::testing::WinTest {
  BoxSkin skin;
  BoxFrame frame;
  FakeOwner owner;

  std::unique_ptr<CCICABox> Make(const std::vector<BYTE>* block, bool withOwner = true) {
    auto box = std::make_unique<CCICABox>(skin.Holder(), 2, 1, withOwner ? &owner : nullptr);
    box->SetControlSize(640, 512);
    EXPECT_EQ(box->Create(block ? block->data() : nullptr, WS_POPUP | WS_VISIBLE, kBoxRect, &frame, kBoxId), 1);
    frame.resultMessage = WM_CICA_COMMAND;
    Pump();
    return box;
  }
  void Key(CCICABox& box, UINT vk) {
    box.SendMessage(WM_KEYDOWN, vk, 1);
    Pump();
  }
};

TEST_F(CicaTest, AMissingPictureFailsTheCreation) {
  BoxSkin partial({2518});
  CCICABox box(partial.Holder());
  box.SetControlSize(640, 512);
  EXPECT_EQ(box.Create(nullptr, WS_POPUP | WS_VISIBLE, kBoxRect, &frame, kBoxId), 0);
  EXPECT_EQ(box.m_hWnd, nullptr);
}

TEST_F(CicaTest, AMenuShowsItsTextsAndChoicesWithTheFirstSelected) {
  auto block = Menu(mmi::kMenu, 3, {"Subscription", "Parental control", "Smart card"});
  auto box = Make(&block);
  EXPECT_EQ(box->GetTitle(), L"Card services");
  EXPECT_EQ(box->GetSubtitle(), L"Main menu");
  EXPECT_EQ(box->GetBottom(), L"Press OK");
  EXPECT_EQ(box->GetList()->GetItemCount(), 3);
  EXPECT_EQ(box->GetList()->GetCurSel(), 0);
  EXPECT_EQ(box->GetPositionText(), L"1 / 3");
  EXPECT_EQ(CWnd::GetFocus(), box->GetList());
  HBITMAP shot = CaptureScreenRect(kBoxRect);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("cica_menu.png"), 2), "");
  ::DeleteObject(shot);
  // The selected row keeps its orange, under a text that reads on it (4.5:1 at least).
  auto luminance = [](COLORREF c) {
    auto channel = [](int v) {
      const double x = v / 255.0;
      return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
  };
  const COLORREF ground = box->GetList()->GetBkColor(3);
  EXPECT_EQ(ground, RGB(219, 72, 0));
  const double a = luminance(ground), b = luminance(box->GetList()->GetSelectedTextColor());
  EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
}

TEST_F(CicaTest, HeaderCountChoosesWhichTextsAreReplaced) {
  auto block = Menu(mmi::kMenu, 1, {});
  auto box = Make(&block);
  EXPECT_EQ(box->GetTitle(), L"Card services");
  EXPECT_EQ(box->GetSubtitle(), L"");
  EXPECT_EQ(box->GetPositionText(), L"0 / 0");
  Key(*box, VK_RETURN);  // no items: the list takes the focus and the box stays
  EXPECT_TRUE(frame.answers.empty());
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(CicaTest, ABlockSentFromAnotherThreadReplacesTheShownObject) {
  auto first = Menu(mmi::kMenu, 1, {"One"});
  auto box = Make(&first);
  auto next = Menu(mmi::kList, 3, {"A", "B"});
  std::fill_n(next.begin() + mmi::kTitle, mmi::kTextSize, 0);
  Put(next, mmi::kTitle, "Next list");
  std::atomic<LRESULT> answer{-1};
  std::thread sender([&] { answer = ::SendMessageW(box->m_hWnd, WM_CICA_MMI_DATA, 0, reinterpret_cast<LPARAM>(next.data())); });
  for (int i = 0; i < 1000000 && answer == -1; ++i) {
    Pump();  // the sent message is taken here, on the box's thread
    std::this_thread::yield();
  }
  sender.join();
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(box->GetTitle(), L"Next list");
  EXPECT_EQ(box->GetList()->GetItemCount(), 2);
}

TEST_F(CicaTest, UpOnTheFirstChoiceWrapsToTheLast) {
  auto block = Menu(mmi::kMenu, 3, {"1", "2", "3", "4", "5"});
  auto box = Make(&block);
  Key(*box, VK_UP);
  EXPECT_EQ(box->GetList()->GetCurSel(), 4);
  EXPECT_EQ(box->GetPositionText(), L"5 / 5");
  Key(*box, VK_DOWN);
  EXPECT_EQ(box->GetList()->GetCurSel(), 0);
}

TEST_F(CicaTest, AnswersGoToTheModuleAndEndTheBoxOnce) {
  struct Case {
    const char* what;
    BOOL maker;
    UINT key;  // 0: the command below
    UINT command;
    std::vector<std::string> calls;
    LPARAM result;
  } cases[] = {
      {"Enter chooses", TRUE, VK_RETURN, 0, {"choice 2/1 2"}, 0},
      {"Backspace goes back", TRUE, VK_BACK, 0, {"choice 2/1 0"}, 0},
      {"Escape closes", TRUE, VK_ESCAPE, 0, {"close 2/1"}, 0},
      {"the close button", TRUE, 0, 102, {"close 2/1"}, 102},
      {"the back button", TRUE, 0, 106, {"choice 2/1 0"}, 0},
      {"Left does nothing on the maker's: the Enter after it answers", TRUE, VK_LEFT, 0, {"choice 2/1 2"}, 0},
      {"Left goes back on Pavo", FALSE, VK_LEFT, 0, {"pavo choice 2 0"}, 0},
      {"Right chooses on Pavo", FALSE, VK_RIGHT, 0, {"pavo choice 2 1"}, 0},
      {"Escape on Pavo", FALSE, VK_ESCAPE, 0, {"pavo close 2"}, 0},
  };
  Put(owner.pavo, mmi::kPavoKind, "\x02");
  Put(owner.pavo, mmi::kPavoCount, "\x02");
  Put(owner.pavo, mmi::kPavoItems, "Alpha");
  Put(owner.pavo, mmi::kPavoItems + 256, "Beta");
  for (const Case& c : cases) {
    owner.calls.clear();
    frame.answers.clear();
    owner.maker = c.maker;
    auto block = Menu(mmi::kMenu, 3, {"A", "B", "C"});
    auto box = Make(&block);
    if (c.maker) box->GetList()->SetCurSel(1);
    if (c.key) Key(*box, c.key);
    else box->SendMessage(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED));
    Key(*box, VK_RETURN);  // a second answer is never sent
    Pump();
    EXPECT_EQ(owner.calls, c.calls) << c.what;
    ASSERT_EQ(frame.answers.size(), 1u) << c.what;
    EXPECT_EQ(frame.answers[0].boxId, kBoxId) << c.what;
    EXPECT_EQ(frame.answers[0].result, c.result) << c.what;
  }
}

TEST_F(CicaTest, PavoDownAlternatesBetweenTheFirstTwoItems) {
  owner.maker = FALSE;
  Put(owner.pavo, mmi::kPavoKind, "\x02");
  Put(owner.pavo, mmi::kPavoCount, "\x03");
  for (int i = 0; i < 3; ++i) Put(owner.pavo, mmi::kPavoItems + 256 * static_cast<size_t>(i), "item");
  auto box = Make(nullptr);
  struct Step {
    UINT vk;
    int sel;
  } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_UP, 1}};
  for (const Step& s : steps) {
    Key(*box, s.vk);
    EXPECT_EQ(box->GetList()->GetCurSel(), s.sel) << s.vk;
  }
}

TEST_F(CicaTest, AnEnquiryHidesItsAnswerAndSendsItOnlyWhenExpected) {
  struct Case {
    bool hidden, expected;
    std::vector<std::string> calls;
  } cases[] = {{true, true, {"answer 2/1 1234 4"}}, {false, false, {}}};
  for (const Case& c : cases) {
    owner.calls.clear();
    frame.answers.clear();
    auto block = Enquiry(c.hidden, c.expected);
    auto box = Make(&block);
    CEditControl* edit = box->GetEdit();
    EXPECT_TRUE(edit->IsWindowVisible());
    EXPECT_FALSE(box->GetList()->IsWindowVisible());
    EXPECT_EQ((edit->GetStyle() & ES_PASSWORD) != 0, c.hidden);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    for (WCHAR ch : std::wstring(L"1234")) edit->SendMessage(WM_CHAR, ch, 1);
    box->SendMessage(WM_COMMAND, MAKEWPARAM(105, BN_CLICKED));
    Pump();
    EXPECT_EQ(owner.calls, c.calls);
    ASSERT_EQ(frame.answers.size(), 1u);
    EXPECT_EQ(frame.answers[0].result, 105);
  }
}

TEST_F(CicaTest, ALongAnswerIsCutTo127BytesAndItsLengthWithIt) {
  auto block = Enquiry(false, true);
  auto box = Make(&block);
  for (int i = 0; i < 200; ++i) box->GetEdit()->SendMessage(WM_CHAR, '7', 1);
  box->SendMessage(WM_COMMAND, MAKEWPARAM(105, BN_CLICKED));
  ASSERT_EQ(owner.calls.size(), 1u);
  EXPECT_EQ(owner.calls[0], "answer 2/1 " + std::string(127, '7') + " 127");
}

TEST_F(CicaTest, AListDisablesTheListAndItsScrollButtons) {
  auto block = Menu(mmi::kList, 3, {"Entitlement 1", "Entitlement 2"});
  auto box = Make(&block);
  EXPECT_FALSE(box->GetList()->IsWindowEnabled());
  EXPECT_FALSE(box->GetButton(103)->IsWindowEnabled());
  EXPECT_FALSE(box->GetButton(104)->IsWindowEnabled());
  EXPECT_EQ(box->GetList()->GetCurSel(), -1);
}

TEST_F(CicaTest, AChoiceCountPastTheBlockReadsOnlyTheBlock) {
  auto block = Menu(mmi::kMenu, 3, {});
  block[mmi::kChoiceCount] = 255;  // more than the 125 the block can hold
  auto box = Make(&block);
  EXPECT_EQ(box->GetList()->GetItemCount(), 125);
}

TEST_F(CicaTest, WithoutAnOwnerKeysDoNothing) {
  auto box = Make(nullptr, false);
  EXPECT_EQ(box->GetPositionText(), L"0 / 0");
  for (UINT vk : {VK_ESCAPE, VK_RETURN, VK_BACK, VK_LEFT}) Key(*box, vk);
  EXPECT_TRUE(frame.answers.empty());
  box->SendMessage(WM_COMMAND, MAKEWPARAM(102, BN_CLICKED));
  Pump();
  EXPECT_EQ(frame.answers.size(), 1u) << "the close button still ends the box";
}

}  // namespace
