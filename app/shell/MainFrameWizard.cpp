// MainFrameWizard.cpp: the start of the first-run set-up wizard: its step lists per device and
// source kind, the question before it, the next device it sets up and the active device
// selected again when it ends.
#include "app/config/CommandIds.h"
#include "app/shell/MainFrame.h"

#include "app/shell/BarWnd.h"
#include "ui/pages/framework/PageLinker.h"

namespace ids = zanti::ids;

namespace fr = zanti::shell::frame;

namespace {

constexpr int kDevicePage = 95, kMorePage = 50, kCamModulePage = 168, kSummaryPage = 89, kChangeDevicePage = 36;
constexpr int kQuestionText = 1039, kWizardCaption = 480;
constexpr UINT kYesNoQuestion = MB_YESNO | MB_ICONQUESTION;  // 36

// A device's own name for the same-card test: without its two-character tail unless it ends
// with "#".
CString CardStem(const CString& name) {
  // A listed "Tuner A1" is cut to "Tuner A", which is then found in "Tuner A2". "Tuner#" and
  // one-character names stay whole.
  if (name.GetLength() >= 2 && name.Right(1) != L"#") return name.Left(name.GetLength() - 2);
  return name;
}

}  // namespace

namespace zanti::shell::frame {

// Each inner vector is one wizard list of page ids, and their order is the order of the steps.
WizardPageIdLists SetupStepLists(const std::vector<SetupDevice>& devices) {
  WizardPageIdLists lists;
  bool closingDevicePage = false;
  for (const SetupDevice& d : devices) {
    const CardInfo& c = d.card;
    // The device page precedes each device when there are several, or when a lone device is not
    // the active one. The flag then adds one more at the very end, so two devices give three of
    // them.
    if (devices.size() > 1 || !d.active) {
      lists.push_back({kDevicePage});
      closingDevicePage = true;
    }
    lists.push_back({kMorePage});
    if (d.camModuleStep) lists.push_back({kCamModulePage});
    if (c.HasAnalogTV()) {
      std::vector<int> analog{90};
      // Page 87 belongs between 90 and the pair 40, 41, which is why the list is built in parts.
      if (c.HasLoopbackAudio() && !c.IsLoopbackExcluded()) analog.push_back(87);
      analog.insert(analog.end(), {40, 41});
      lists.push_back(analog);
    }
    if (c.HasDVBT()) lists.push_back({92, 48});
    if (c.HasDVBC()) lists.push_back({160, 172, 162});
    if (c.HasDVBS()) lists.push_back({93, 166, 97});
    if (c.HasATSC()) lists.push_back(c.HasATSCQAM() ? std::vector<int>{94, 84, 62} : std::vector<int>{94, 62});
    if (c.HasDMBTH()) lists.push_back({117, 115});
    if (c.HasFMRadio()) lists.push_back({91, 52});
    lists.push_back({kSummaryPage});
  }
  if (closingDevicePage) lists.push_back({kDevicePage});
  return lists;
}

}  // namespace zanti::shell::frame

// --- the question ---

bool CMainFrame::AskSetupWizard() {
  // The box leaves 0 for a ticked check box and 1 for an unticked one; a box that never wrote
  // counts as unticked.
  int check = 1;
  const int answer = ShowMessageBox(SkinText(kQuestionText, nullptr), SkinText(kWizardCaption, nullptr),
                                    kYesNoQuestion, &check, FALSE);
  // Set on each question, so PromptSetupWizard can read it right after the call whatever the
  // answer was.
  m_bWizardCheckTicked = check == 0;
  if (answer == IDYES) return true;
  // A tick matters here only together with a refusal: the devices are then marked as set up and
  // StartFirstRunWizard passes over them later.
  if (m_bWizardCheckTicked) MarkViewsSetUp();
  return false;
}

void CMainFrame::MarkViewsSetUp() {
  if (!m_pConfigure) return;
  // Covers every view, not just those waiting for set-up. A device whose key cannot be opened is
  // skipped and the rest are still marked.
  for (CVideoWnd* view : m_VideoWnds) {
    auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId));
    if (!key) continue;
    m_pConfigure->SetIsFirstRun(key, 0);
  }
}

void CMainFrame::StartFirstRunWizard(BOOL bAsk) {
  // Cleared before any early return, so the request is used up even when the wizard does not
  // start.
  m_bFirstRunPending = 0;
  if (!m_pPageLinker || !m_pConfigure) return;
  // A running wizard gets the new steps appended further down, without the question being asked
  // again.
  const bool running = m_pPageLinker->IsInWizard();
  if (!running && bAsk && !AskSetupWizard()) return;
  CString active;
  m_pConfigure->GetActiveDevicePnpID(active);

  // Rebuilt on each start. It holds indexes into m_VideoWnds, which TakeNextSetupDevice consumes
  // from the front.
  m_SetupViews.clear();
  for (int j = 0; j < static_cast<int>(m_VideoWnds.size()); ++j) {
    const int device = m_VideoWnds[static_cast<size_t>(j)]->m_nDeviceId;
    CardInfo card;
    m_MorlControl.GetCardInfo(device, &card, TRUE);
    // A combo device with merge flag 0 is left out, so it gets no steps of its own.
    if (m_MorlControl.IsComboDevice(device) && card.GetMergeFlag() == 0) continue;
    const CString name = m_MorlControl.GetDeviceDisplayName(device);
    auto key = m_pConfigure->OpenDeviceKey(name);
    if (!key) continue;
    // Starts at 1 so that a device with nothing stored counts as not yet set up.
    DWORD firstRun = 1;
    m_pConfigure->GetIsFirstRun(key, &firstRun);
    key.reset();
    if (firstRun != 1) continue;
    // The active device goes to the front whatever its position among the views, so the wizard
    // begins with it.
    if (name == active) {
      m_SetupViews.insert(m_SetupViews.begin(), j);
    } else if (card.GetPairFlags() || card.IsPairedDevice()) {
      // A paired device is dropped when its name contains the stem of one already listed: with
      // "Duo A1" listed, "Duo A2" contains "Duo A" and is not added.
      bool sameCard = false;
      for (int listed : m_SetupViews) {
        const CString other = CardStem(m_MorlControl.GetDeviceDisplayName(GetDeviceIdAt(listed)));
        sameCard = sameCard || name.Find(other) >= 0;
      }
      if (!sameCard) m_SetupViews.push_back(j);
    } else {
      m_SetupViews.push_back(j);
    }
  }

  std::vector<fr::SetupDevice> devices;
  // Follows the order of m_SetupViews, so the steps come in the order in which the devices are
  // taken.
  for (int j : m_SetupViews) {
    const int device = GetDeviceIdAt(j);
    fr::SetupDevice d;
    if (!m_MorlControl.GetCardInfo(device, &d.card, TRUE)) continue;
    d.active = m_MorlControl.GetDeviceDisplayName(device) == active;
    const int model = d.card.GetModelCode();
    LONG slot1 = 0, slot2 = 0;
    // The page is offered for two model codes only, and only if dual CAM is supported and the
    // first slot reports non-zero. The second slot is fetched but does not decide.
    d.camModuleStep = (model == 162 || model == 607) && m_MorlControl.IsSupportDualCAM(&device) &&
                      m_MorlControl.GetCamSlotsExistence(&device, &slot1, &slot2) && slot1;
    devices.push_back(d);
  }
  const WizardPageIdLists lists = fr::SetupStepLists(devices);
  if (running) {
    m_pPageLinker->AddWizardLists(lists);
  } else if (!lists.empty()) {
    // The lists must be in place before StartWizard, and the home button changes only if the
    // wizard really started.
    m_pPageLinker->SetWizardLists(lists);
    if (m_pPageLinker->StartWizard()) SetTitleButtonState(ids::kBtnHome, 1);
  }
}

void CMainFrame::PromptSetupWizard(BOOL bAsk) {
  m_bFirstRunPending = 0;
  if (!m_pPageLinker || !m_pConfigure) return;
  DWORD display = 1;
  // A stored 0 silences the prompt only when it could be read and the caller wants a question;
  // with bAsk false the wizard starts regardless.
  if (m_pConfigure->GetDisplayWizardMsgBox(&display) == ERROR_SUCCESS && display == 0 && bAsk) return;
  if (bAsk) {
    const bool yes = AskSetupWizard();
    // The tick is saved before the answer is looked at, so it counts after a yes as well as a no.
    if (m_bWizardCheckTicked) m_pConfigure->SetDisplayWizardMsgBox(0);
    if (!yes) return;
  }
  m_pPageLinker->SetWizardLists({{kChangeDevicePage}});
  if (m_pPageLinker->StartWizard()) SetTitleButtonState(ids::kBtnHome, 1);
}

// --- the devices the wizard takes ---

void CMainFrame::SwitchToView(int nIndex) {
  // StopDevice takes no view, so it has to run while the old view is still the current one. The
  // old device is released before the new one is created.
  if (CVideoWnd* current = GetCurrentVideoWindow()) {
    if (current->m_nState != video_state::kBlank) StopDevice();
    ReleaseViewDevice(current);
  }
  SetCurrentIndex(nIndex);
  m_MorlControl.CreateDevice(GetDeviceIdAt(nIndex));
}

int CMainFrame::TakeNextSetupDevice() {
  if (m_SetupViews.empty()) return -1;
  const int next = m_SetupViews.front();
  if (next != m_nCurrentIndex) SwitchToView(next);
  // The entry leaves the list even when it was already current and no switch was needed; otherwise
  // the next call would return it again.
  m_SetupViews.erase(m_SetupViews.begin());
  return m_nCurrentIndex;
}

void CMainFrame::SelectActiveDevice() {
  CString active;
  if (m_pConfigure) m_pConfigure->GetActiveDevicePnpID(active);
  for (int i = 0; i < static_cast<int>(m_VideoWnds.size()); ++i) {
    // The first view with the active name wins. Without a match the current view stays, yet the
    // home button is still reset below.
    if (m_MorlControl.GetDeviceDisplayName(GetDeviceIdAt(i)) != active) continue;
    if (i != m_nCurrentIndex) SwitchToView(i);
    break;
  }
  SetTitleButtonState(ids::kBtnHome, 3);
}
