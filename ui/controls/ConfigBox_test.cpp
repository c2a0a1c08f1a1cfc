// ConfigBox_test.cpp: the 3D settings box: its radio pairs, the lists it fills from the record
// and the device, what OK stores in the record and the registry, and what Cancel leaves.
#include "app/config/RegistryPaths.h"
#include "ui/controls/ConfigBox.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/registry/Registry.h"
#include "ui/controls/testing/BoxHarness.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace keys = zanti::config::keys;

namespace {

// Drives a real settings box under a fake main frame and checks its state, the record and the
// registry. The fixture owns the skin, frame, record and font that the box uses, so the box, a
// local of each test, is destroyed before them. A test changes the frame or the record first,
// since Make opens the box at once and the box is filled from them. It then clicks check boxes or
// selects list rows, sends the OK or Cancel command and reads back the results.
constexpr UINT kBoxId = 5001;
constexpr RECT kBoxRect = {160, 0, 1120, 720};  // 960 x 720 of the 960 x 768 design

// The main frame as the box finds it: a frame that also answers for the current device.
class Frame : public BoxFrame, public CConfigBoxOwner {
 public:
  BOOL depth = TRUE;
  // 0x10A is 0x100 + 0x8 + 0x2: three mode bits, hence the three rows expected in the display-mode
  // list.
  int mask = 0x10A;
  CString device = L"Card 1";
  int GetCurrentDeviceId() override { return 0; }
  CString GetCurrentDeviceName() override { return device; }
  BOOL Is2dTo3dSupport(int) override { return depth; }
  int GetSupport3DMode(int) override { return mask; }
};

// Gives 0xDEAD both when the device's key can't be opened and when the value is absent, because a
// failed query leaves the preset number in place. A test can therefore tell "nothing stored" from
// a stored 0.
DWORD ReadDword(LPCWSTR device, LPCWSTR name) {
  CString path = CString(keys::kProductDevice) + L"\\" + device;
  HKEY key = nullptr;
  DWORD value = 0xDEAD, size = sizeof value, type = 0;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0xDEAD;
  ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  return value;
}

struct ConfigTest : zplatform::win::testing::WinTest {
  BoxSkin skin;
  Frame frame;
  // In field order: output 64, input 2, display mode 0x2, depth field 3, depth position 5. These
  // are the starting values the tests compare with.
  Stereo3DSettings settings{64, 2, 0x2, 3, 5};
  std::unique_ptr<CFont> font = MakeFont(-22);

  void SetUp() override {
    WinTest::SetUp();
    HKEY key = nullptr;
    // Same name as the frame's default device, so the values removed here are those the box would
    // write.
    CString path = CString(keys::kProductDevice) + L"\\Card 1";
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The program's registry lives across tests: each starts from an empty device key.
    for (LPCWSTR name : {L"3DOutputMode", L"3DInputMode", L"3DDisplayMode", L"3DDepthFieldLevel", L"3DDepthPosLevel"})
      ::RegDeleteValueW(key, name);
    ::RegCloseKey(key);
  }
  std::unique_ptr<CConfigBox> Make() {
    auto box = std::make_unique<CConfigBox>(skin.Holder(), &settings);
    // The design is 768 high but the window only 720, so the box works at a vertical scale of 720
    // / 768 = 0.9375 while the horizontal scale is 1.
    box->SetControlSize(960, 768);
    box->SetControlFont(font.get());
    box->m_rcCaption = CRect(40, 9, 630, 64);
    box->m_crCaption = box->m_crText = 0xFFFFFF;
    EXPECT_TRUE(box->Create(L"3D settings", WS_POPUP | WS_VISIBLE, MB_OKCANCEL, kBoxRect, &frame, kBoxId));
    Pump();
    return box;
  }
  // Presses and releases the space bar, so no mouse position is needed. In the key-up lParam, bits
  // 30 and 31 say that the key was down and is being released, and the low word is a repeat count
  // of 1.
  static void Click(CCommonControl* c) {
    c->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    c->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
    Pump();
  }
  // The cast is unchecked, so the id must be that of a combo box: 5002, 5003 or 5004.
  static CBitmapComboBox* Combo(CConfigBox& box, int id) {
    return static_cast<CBitmapComboBox*>(box.GetControl(id));
  }
};

TEST_F(ConfigTest, TheRecordFillsTheChecksAndLists) {
  auto box = Make();
  EXPECT_TRUE(box->IsChecked(5005));
  EXPECT_FALSE(box->IsChecked(5006));
  EXPECT_TRUE(box->IsChecked(5008));
  EXPECT_FALSE(box->IsChecked(5007));
  EXPECT_EQ(ComboItems(*Combo(*box, 5002)), (std::vector<CString>{L"1(flat)", L"2", L"3(normal)", L"4", L"5(deep)"}));
  // Levels count from 1 and rows from 0: depth field 3 selects row 2, and depth position 5 below
  // selects row 4.
  EXPECT_EQ(Combo(*box, 5002)->GetCurSel(), 2);
  EXPECT_EQ(Combo(*box, 5003)->GetCurSel(), 4);
  EXPECT_EQ(ComboItems(*Combo(*box, 5004)), (std::vector<CString>{L"Shutter glasses", L"Anaglyph", L"IZ3D"}));
  // The record's 0x2 is the lowest bit in the mask yet is found at row 1, so rows don't follow bit
  // order. Code that needs the mode must not derive it from the row number.
  EXPECT_EQ(Combo(*box, 5004)->GetCurSel(), 1);
}

TEST_F(ConfigTest, CheckBoxesWorkAsRadioPairs) {
  auto box = Make();
  Click(box->GetControl(5005));  // the checked one stays checked
  EXPECT_TRUE(box->IsChecked(5005));
  // The box keeps its own record of the state beside the control's; both are checked because they
  // must agree after a click.
  EXPECT_EQ(static_cast<CCheckBox*>(box->GetControl(5005))->GetCheck(), 1);
  Click(box->GetControl(5006));
  EXPECT_TRUE(box->IsChecked(5006));
  EXPECT_FALSE(box->IsChecked(5005));
  EXPECT_EQ(static_cast<CCheckBox*>(box->GetControl(5005))->GetCheck(), 0);
  EXPECT_TRUE(frame.answers.empty()) << "a choice is no answer";
}

TEST_F(ConfigTest, OkStoresIntoTheRecordAndTheDevicesKey) {
  auto box = Make();
  Click(box->GetControl(5006));
  Click(box->GetControl(5007));
  // Selected directly, without a notification to the box, so OK has to read the list's current
  // row. Row 2 stands for 0x8 here.
  Combo(*box, 5004)->SetCurSel(2);
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
  Pump();
  EXPECT_EQ(settings.nInputMode, 3);
  EXPECT_EQ(settings.nOutputMode, 128);
  EXPECT_EQ(settings.nDisplayMode, 0x8);
  // The depth lists weren't touched: row 2 goes back to level 3, and row 4 to level 5 in the
  // registry check below.
  EXPECT_EQ(settings.nDepthFieldLevel, 3);
  EXPECT_EQ(ReadDword(L"Card 1", L"3DInputMode"), 3u);
  EXPECT_EQ(ReadDword(L"Card 1", L"3DOutputMode"), 128u);
  EXPECT_EQ(ReadDword(L"Card 1", L"3DDisplayMode"), 8u);
  EXPECT_EQ(ReadDword(L"Card 1", L"3DDepthPosLevel"), 5u);
  ASSERT_EQ(frame.answers.size(), 1u);
  EXPECT_EQ(frame.answers[0].boxId, kBoxId);
  EXPECT_EQ(frame.answers[0].result, IDOK);
}

TEST_F(ConfigTest, CancelStoresNothing) {
  auto box = Make();
  // Changes the pair in the box alone; the record's input mode must still be 2 after Cancel, and
  // the registry value absent.
  Click(box->GetControl(5006));
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0));
  Pump();
  EXPECT_EQ(settings.nInputMode, 2);
  EXPECT_EQ(ReadDword(L"Card 1", L"3DInputMode"), 0xDEADu);
  ASSERT_EQ(frame.answers.size(), 1u);
  EXPECT_EQ(frame.answers[0].result, IDCANCEL);
}

TEST_F(ConfigTest, WithoutConversionTheLevelsAreDisabledAndComeBackUnchanged) {
  frame.depth = FALSE;
  // 0 is neither 64 nor 128, so no box of the output pair is checked, and OK must hand back the 0
  // instead of picking one of the two.
  settings.nOutputMode = 0;
  auto box = Make();
  EXPECT_FALSE(box->GetControl(5002)->IsWindowEnabled());
  EXPECT_FALSE(box->GetControl(5003)->IsWindowEnabled());
  EXPECT_TRUE(box->GetControl(5004)->IsWindowEnabled());
  EXPECT_FALSE(box->IsChecked(5007) || box->IsChecked(5008));
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
  // Read right after SendMessage, with no Pump between: the record is written while the command is
  // being handled.
  EXPECT_EQ(settings.nDepthFieldLevel, 3);
  EXPECT_EQ(settings.nDepthPosLevel, 5);
  EXPECT_EQ(settings.nOutputMode, 0);
}

TEST_F(ConfigTest, ADeviceWithoutModesStoresItsMask) {
  frame.mask = 0;
  auto box = Make();
  // The list gets one explanatory row instead of staying empty. Choosing OK with it replaces the
  // record's 0x2 with the mask, 0.
  EXPECT_EQ(ComboItems(*Combo(*box, 5004)), std::vector<CString>{L"no 3d support mode"});
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
  EXPECT_EQ(settings.nDisplayMode, 0);
}

TEST_F(ConfigTest, ADeviceNameThatIsAPathWritesNoKey) {
  // The backslashes would make this more than one key name when joined to the product's path. The
  // input mode still reaches the record, but no value may appear under "Card 1".
  frame.device = L"Card 1\\..\\Other";
  auto box = Make();
  Click(box->GetControl(5006));
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
  EXPECT_EQ(settings.nInputMode, 3) << "the record is still changed";
  EXPECT_EQ(ReadDword(L"Card 1", L"3DInputMode"), 0xDEADu);
}

TEST_F(ConfigTest, OkAndCancelMoveTowardsTheMiddle) {
  auto box = Make();
  RECT ok, cancel;
  ASSERT_TRUE(box->GetButtonRect(IDOK, ok));
  ASSERT_TRUE(box->GetButtonRect(IDCANCEL, cancel));
  // Two buttons of 120 in 960 start at (480 - 120) / 2 = 180 and 660, then move and widen.
  EXPECT_EQ(CRect(&ok), CRect(180 + 120 - 10, 768 - 20 - 40 + 2, 180 + 120 + 120 + 10, 768 - 20 - 2));
  // In numbers, OK spans 290 to 430 and Cancel 530 to 670, both from 710 to 746: each 140 wide and
  // 36 high, in design units.
  EXPECT_EQ(CRect(&cancel), CRect(660 - 120 - 10, 768 - 20 - 40 + 2, 660 - 120 + 120 + 10, 768 - 20 - 2));
  HBITMAP shot = CaptureScreenRect(kBoxRect);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("config_box.png"), 2), "");
  ::DeleteObject(shot);
}

}  // namespace
