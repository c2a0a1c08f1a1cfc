// DeviceDlg_test.cpp: the device and input box: which devices a mode offers (set-top-box devices
// always), merged cards listed once, the sources of the chosen device, and what OK stores.
#include "ui/controls/DeviceDlg.h"

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "ui/controls/testing/BoxHarness.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using ZANTITV::DEVICE::InSourceEntry;
using zplatform::win::testing::Pump;

namespace {

// Runs the device box against a frame that answers from a table of cards, with IR-blaster devices
// set up as real registry keys. A test sets the mode and any set-top-box key before Make, since
// the box reads both while it is being created. It then compares the rows of the two lists, or
// sends a command and checks the caller's record. The box holds pointers to the fixture's mode and
// choice, so it must be gone before the fixture is.
constexpr UINT kBoxId = 5009;
constexpr RECT kBoxRect = {320, 104, 960, 616};
// The bits that make a CardInfo report analog television and ATSC; a card with 0 can be listed
// only through its IR-blaster key.
constexpr DWORD kAnalogBit = 1u << 0, kAtscBit = 1u << 7;

struct Card {
  // The name matched with the IR-blaster key; the next field is what the device list shows.
  const wchar_t* display;
  const wchar_t* device;
  DWORD capabilities;
  bool merged;
  std::vector<InSourceEntry> sources;
};

// The main frame with its control object: a table of cards.
class Frame : public BoxFrame, public CDeviceDlgOwner {
 public:
  std::vector<Card> cards;
  // Kind 2 is "Composite" in the box's name table.
  int stbKind = 2;
  int GetDeviceCount() override { return static_cast<int>(cards.size()); }
  BOOL GetCardInfo(int device, CardInfo* info, BOOL) override {
    if (device < 0 || device >= GetDeviceCount()) return FALSE;
    const Card& c = cards[static_cast<size_t>(device)];
    *info = CardInfo(device, c.display, c.display, c.device, 0, 0);
    info->SetCapabilityWordA(c.capabilities);
    // Both halves carry the mark; the box skips the entry that follows a merged card.
    info->SetMergeFlags(c.merged ? 1 : 0, 0);
    return TRUE;
  }
  BOOL GetInSources(int device, std::vector<InSourceEntry>* list, BOOL) override {
    *list = cards[static_cast<size_t>(device)].sources;
    return TRUE;
  }
  int GetStbInputSource(const CString&) override { return stbKind; }
};

struct DeviceTest : zplatform::win::testing::WinTest {
  BoxSkin skin;
  Frame frame;
  DeviceChoice choice;
  int mode = 1;
  std::unique_ptr<CFont> font = MakeFont(-16);

  void SetUp() override {
    WinTest::SetUp();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zantivo IR Blaster");
    // The position is the device index: the merged card takes 1 and 2, so the satellite box is 3.
    frame.cards = {
        {L"Analog card", L"analog0", kAnalogBit, false, {{L"TV", 1, 1}, {L"Composite", 2, 1}}},
        {L"ATSC card", L"atsc0", kAtscBit, true, {{L"ATSC", 8, 1}, {L"ATSC QAM", 9, 1}, {L"TV", 1, 1}}},
        {L"ATSC card", L"atsc0", kAtscBit, true, {}},  // the other half of the merged card
        {L"Satellite box", L"sat0", 0, false, {{L"DVB-S", 6, 1}}},
    };
  }
  // An empty key is enough, because the box looks at subkey names and reads no values. Missing
  // parent keys are created along the way.
  void SetTopBox(LPCWSTR display) {
    HKEY key = nullptr;
    CString path = CString(L"Software\\Zantivo IR Blaster\\Device\\") + display;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }
  std::unique_ptr<CDeviceDlg> Make() {
    auto box = std::make_unique<CDeviceDlg>(skin.Holder(), &mode, &choice);
    box->SetControlSize(640, 512);
    // Set before Create, because OnCreate passes the font on to both lists.
    box->SetControlFont(font.get());
    box->m_rcCaption = CRect(40, 9, 630, 64);
    EXPECT_TRUE(box->Create(L"Device", WS_POPUP | WS_VISIBLE, MB_OKCANCEL, kBoxRect, &frame, kBoxId));
    Pump();
    return box;
  }
};

TEST_F(DeviceTest, TheModeChoosesTheDevicesAndTheirSources) {
  struct Case {
    int mode;
    bool stb;
    std::vector<CString> devices;
    std::vector<CString> firstSources;
  } cases[] = {
      {1, false, {L"analog0"}, {L"TV"}},
      {2, false, {L"atsc0"}, {L"ATSC", L"ATSC QAM"}},
      {2, true, {L"atsc0", L"sat0"}, {L"ATSC", L"ATSC QAM"}},
      {3, true, {}, {}},
  };
  for (const Case& c : cases) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Zantivo IR Blaster");
    if (c.stb) SetTopBox(L"Satellite box");
    mode = c.mode;
    auto box = Make();
    EXPECT_EQ(ComboItems(*box->GetList(5010)), c.devices) << c.mode << c.stb;
    EXPECT_EQ(ComboItems(*box->GetList(5011)), c.firstSources) << c.mode << c.stb;
  }
}

TEST_F(DeviceTest, ASetTopBoxDeviceEndsWithTheBoxesInput) {
  SetTopBox(L"Satellite box");
  mode = 1;
  auto box = Make();
  CBitmapComboBox* devices = box->GetList(5010);
  ASSERT_EQ(ComboItems(*devices), (std::vector<CString>{L"analog0", L"sat0"}));
  // The second device chosen, as the drop-down list reports a choice.
  devices->SetCurSel(1);
  // The box refills the sources on this message. It reads index 3 from row 1; the card's own
  // "DVB-S", kind 6, isn't an analog source, so the set-top box's input is all that remains.
  box->SendMessage(WM_COMMAND, MAKEWPARAM(devices->GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(devices->m_hWnd));
  EXPECT_EQ(ComboItems(*box->GetList(5011)), std::vector<CString>{L"Composite"});
  EXPECT_EQ(box->GetList(5011)->GetCurSel(), 0);
  box->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
  Pump();
  EXPECT_EQ(choice.strDisplayName, L"Satellite box");
  EXPECT_EQ(choice.strDeviceName, L"sat0");
  // The index in the frame's table, not the row, which was 1.
  EXPECT_EQ(choice.nDeviceIndex, 3);
  EXPECT_EQ(choice.nSourceKind, 2);
  ASSERT_EQ(frame.answers.size(), 1u);
  EXPECT_EQ(frame.answers[0].result, IDOK);
}

TEST_F(DeviceTest, CancelAndAnEmptyChoiceLeaveTheRecord) {
  // Mode 1 has a device and source selected but is cancelled; mode 7 lists nothing, so OK has no
  // selection to store. The index keeps its default of -1 both times.
  for (int m : {1, 7}) {
    mode = m;
    choice = DeviceChoice{};
    auto box = Make();
    box->SendMessage(WM_COMMAND, MAKEWPARAM(m == 1 ? IDCANCEL : IDOK, 0));
    EXPECT_EQ(choice.nDeviceIndex, -1) << m;
  }
}

TEST(DeviceDlgNames, SourceKindsHaveTheirNames) {
  EXPECT_EQ(CDeviceDlg::SourceKindName(0), L"No signal");
  EXPECT_EQ(CDeviceDlg::SourceKindName(9), L"ATSC QAM");
  EXPECT_EQ(CDeviceDlg::SourceKindName(12), L"HDMI");
  // The table has 13 names, so 12 is the last valid kind and 13 the first beyond it.
  EXPECT_EQ(CDeviceDlg::SourceKindName(13), L"Wrong Type number");
  EXPECT_EQ(CDeviceDlg::SourceKindName(-1), L"Wrong Type number");
}

}  // namespace
