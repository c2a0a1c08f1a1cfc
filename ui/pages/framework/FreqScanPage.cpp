// FreqScanPage.cpp: the channel-scan page base: the worker protocol, the progress messages,
// the result rows and the default channel groups.
#include "ui/pages/framework/FreqScanPage.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/DeviceNotify.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/SourceListPage.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {
// Runs a channel scan on a worker thread while the page's own thread shows progress and rows.
// StartOrStopScan readies the device and starts the worker, which calls the scan hooks and posts
// messages to the frame window; PreWindowProc turns those into bar, label, row and button updates.
// Both threads reach the found list, with m_FoundLock held while the worker clears it and while
// the page appends rows, and m_bStopScan asks the worker to end. Activation looks for the list
// before it builds the controls that show it, and deactivation asks for the stop before it takes
// them down.
constexpr int kBusyText = 1022, kBusyCaption = 101;  // playing refused while recording

constexpr UINT kScanLockedCtrls[] = {ids::kScanImportButton, ids::kWizardBack, ids::kWizardNext, ids::kWizardSlot};
// Function-bar buttons while a scan runs: these hidden, the others shown disabled.
constexpr int kScanHiddenTools[] = {ids::kBtnPlay, ids::kBtnPause, ids::kBtnMute, ids::kBtnStop};
constexpr int kScanDisabledTools[] = {
    ids::kBtnChannelDown, ids::kBtnChannelUp,  ids::kBtnRecord,    ids::kBtnPrevTitle,   ids::kBtnNextTitle,
    ids::kBtnVolumeDown,  ids::kBtnVolumeUp,   ids::kBtnTimeShift, ids::kBtnForward,     ids::kBtnRewind,
    ids::kBtnSnapshot,    ids::kBtnAudioTrack, ids::kBtnUnmute,    ids::kBtnMultiDevice, ids::kBtnMultiProgramme,
    ids::kBtnAspect,      ids::kBtn3D,         ids::kBtn2DTo3D,    ids::kBtn3DSettings};
constexpr int kToolShown = 1;
// Controls from which Up and Down step the frame's tab order past the result list.
constexpr UINT kScanFocusCtrls[] = {
    ids::kScanProgramButton, ids::kScanAllFreqButton, ids::kScanImportButton, ids::kScanGroupsButton,
    ids::kWizardBack,        ids::kWizardNext,        ids::kWizardSlot,       ids::kScanShowEncryptedCheck};
constexpr int kGroupsPage = 83;
constexpr int kScanCaption = 139, kAllFreqCaption = 140, kStopCaption = 146;
constexpr int kFirstGroupName = 178, kOtherGroupName = 440;
constexpr DWORD kArabic = 1025;
constexpr DWORD kRemovalPoll = 200;
constexpr int kWizardVideoDrop = 30;  // design pixels the video sits lower in wizard mode

// The result list's images by slot: id, id for right-to-left languages, alpha blended.
struct ListImage {
  int id, rtlId;
  bool alpha;
};
// A picture's place in this table is its slot number: 2349 is slot 0 and 2348, the last, is slot
// 26. A row put in the middle would shift the slots of the pictures after it.
constexpr ListImage kListImages[] = {
    {2349, 2494, false}, {2350, 2495, false}, {2351, 2496, false}, {2352, 2497, false}, {2353, 2498, false},
    {2354, 2499, false}, {2355, 2500, false}, {2356, 2501, false}, {2357, 2502, false}, {2151, 2151, true},
    {2205, 2205, true},  {2139, 2139, false}, {2141, 2141, false}, {2142, 2142, false}, {2140, 2140, false},
    {2143, 2143, false}, {2145, 2145, false}, {2146, 2146, false}, {2144, 2144, false}, {2147, 2147, false},
    {2149, 2149, false}, {2150, 2150, false}, {2148, 2148, false}, {2341, 2486, false}, {2344, 2489, true},
    {2345, 2490, false}, {2348, 2493, true},
};
constexpr int kScrambledIcon = 2471;

struct LayoutRow {
  int listTop, listBottom, progressTop, progressBottom;
};
// PageAspectIndex picks the row, so its result has to stay within 0 to 3. The list is 375 units
// high except in the third row, where it is 300; the progress bar is 78 high in all four.
constexpr LayoutRow kLayout[4] = {{300, 675, 874, 952}, {281, 656, 820, 898}, {211, 511, 635, 713}, {234, 609, 715, 793}};

}  // namespace

CFreqScanPage::CFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio)
    : CMorlPage(pageId, linker), m_nSourceKind(sourceKind), m_bRadio(radio) {}

// The worker holds a bare pointer to this page, so the wait has no limit. By the language's order
// the derived part is already gone when this body runs, so a derived class whose hooks the worker
// calls has to end the scan in its own destructor.
CFreqScanPage::~CFreqScanPage() {
  m_bStopScan = true;
  if (m_hScanHandle != nullptr) {
    WaitForSingleObject(m_hScanHandle, INFINITE);
    CloseHandle(m_hScanHandle);
  }
}

bool CFreqScanPage::IsDigitalSource() const { return ::IsDigitalSource(m_nSourceKind) != 0; }

// --- layout, painting ---

void CFreqScanPage::InitLayout() {
  CMorlPage::InitLayout();
  const LayoutRow& row = kLayout[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // The right-to-left places mirror the others across a width of 1280: 1280 - 433 = 847 and 1280 -
  // 1095 = 185. These are design units, which are scaled to window units where the controls are
  // created or moved.
  m_rcList.SetRect(rtl ? 185 : 433, row.listTop, rtl ? 847 : 1095, row.listBottom);
  m_rcProgress.SetRect(rtl ? 130 : 431, row.progressTop, rtl ? 849 : 1150, row.progressBottom);
}

void CFreqScanPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  CRect window;
  // The pointer is empty until CreateScanControls has run and again after DestroyScanControls, so
  // a size change outside that time only updates the base.
  if (m_pResultList && m_pResultList->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcList, window);
    m_pResultList->MoveWindow(&window, TRUE);
  }
  if (m_pProgress && m_pProgress->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcProgress, window);
    m_pProgress->MoveWindow(&window, TRUE);
  }
}

void CFreqScanPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  const std::pair<CCommonControl*, const CRect*> parts[] = {{m_pResultList.get(), &m_rcList}, {m_pProgress.get(), &m_rcProgress}};
  for (const auto& [control, area] : parts) {
    CRect meet;
    // The drawn part is compared with the unscaled design areas, and a control outside it is left
    // alone. The base has drawn by now, so CaptureBackground gets a dc that already holds the
    // page.
    if (control == nullptr || control->GetSafeHwnd() == nullptr || !meet.IntersectRect(&rect, area)) continue;
    const CPoint at(area->left, area->top);
    control->CaptureBackground(dc, &at);
    control->Invalidate(FALSE);
  }
}

// --- activation ---

BOOL CFreqScanPage::CreateScanControls() {
  // A CFont that still holds a handle can't take a new one, so the old object goes first. The size
  // is in tenths of a point: 200 gives 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  m_pResultList = std::make_unique<CProgList>(TRUE);
  CProgList& list = *m_pResultList;
  LoadResultImages();
  list.SetTextColor(0);
  list.SetSelectedTextColor(0x005AFF);
  list.SetControlFont(&m_ListFont);
  list.SetControlSize(m_rcList.Width(), m_rcList.Height());
  list.SetColumnCount(1);
  list.SetColumn(0, L"Program", 300);
  CRect window;
  ScaleRect(m_rcList, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kResultList)) {
    m_pResultList.reset();
    return FALSE;
  }
  if (m_pFoundList != nullptr) {
    // The rows are rebuilt from the found list at activation. The lock is needed because a worker
    // that outlived the last deactivation may still be changing that list.
    CSingleLock lock(&m_FoundLock, TRUE);
    for (int i = 0; i < m_pFoundList->GetCount(); ++i) InsertRow(i, *m_pFoundList->GetAt(i));
  }
  m_pProgress = std::make_unique<CEffectProgress>();
  m_pProgress->SetControlSize(m_rcProgress.Width(), m_rcProgress.Height());
  ScaleRect(m_rcProgress, window);
  m_pProgress->Create(WS_CHILD | WS_VISIBLE, window, GetFrameWnd(), kProgressBar);
  if (auto* percent = dynamic_cast<CCommonControl*>(GetCtrl(kPercentLabel)))
    percent->m_nTextFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
  UpdatePositionLabel();
  return TRUE;
}

void CFreqScanPage::LoadResultImages() {
  CProgList& list = *m_pResultList;
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  if (rtl) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat |= DT_RIGHT;
  }
  CDC* dc = GetFrameDC();
  int slot = 0;
  for (const ListImage& image : kListImages) {
    const int id = rtl ? image.rtlId : image.id;
    std::unique_ptr<CBitmap> bitmap = image.alpha ? LoadAlphaBitmapById(dc, id) : LoadBitmapById(dc, id);
    // SetImage receives the new bitmap through release, and the pointer it gives back is deleted
    // here. A picture that fails to load leaves its slot untouched, but the slot is still counted
    // so that later pictures keep their numbers.
    if (bitmap) delete list.SetImage(slot, bitmap.release());
    ++slot;
  }
  m_Icons.clear();
  m_IconMap.clear();
  if (IsDigitalSource()) {
    if (std::unique_ptr<CBitmap> icon = LoadAlphaBitmapById(dc, kScrambledIcon)) {
      m_IconMap.push_back(icon.get());
      m_Icons.push_back(std::move(icon));
    }
    // The list gets the address of m_IconMap, whose entries are bare pointers to bitmaps owned by
    // m_Icons. Both members must therefore stay in place for as long as the list may draw from
    // them.
    list.SetIconMap(&m_IconMap);
  }
  ReleaseFrameDC(dc);
}

void CFreqScanPage::DestroyScanControls() {
  if (m_pResultList && m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->DestroyWindow();
  // The list object goes before the icon map and the bitmaps, since it was given the address of
  // that map.
  m_pResultList.reset();
  m_IconMap.clear();
  m_Icons.clear();
  if (m_pProgress && m_pProgress->GetSafeHwnd() != nullptr) m_pProgress->DestroyWindow();
  m_pProgress.reset();
  m_ListFont.DeleteObject();
}

void CFreqScanPage::ClearStaleStop() {
  // A worker that outlived the last deactivation keeps its stop until it has ended.
  if (!IsScanning()) m_bStopScan = false;
}

ProgramInfos* CFreqScanPage::FindStoredList(const CString& fileName) {
  const PageHost* host = Host();
  auto* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr) return nullptr;
  try {
    return collector->FindProgramInfos(fileName);
  } catch (const std::invalid_argument&) {
    return nullptr;  // no list stored yet for this device and source
  }
}

// Without a host or a string source nothing is asked and the answer counts as no, which makes
// Activated give up.
bool CFreqScanPage::AskForChannelPlan() {
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  if (host == nullptr || res == nullptr) return false;
  CString text, caption;
  res->LoadStrById(1007, &text);
  res->LoadStrById(155, &caption);
  return host->boxes.ShowMessageBox(text, caption, MB_YESNO | MB_ICONQUESTION, nullptr, FALSE) == IDYES;
}

BOOL CFreqScanPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const int subtitle = m_bRadio ? (IsFmRadioSource(m_nSourceKind) ? 118 : 152) : (IsAnalogTvSource(m_nSourceKind) ? 115 : 309);
  zanti::pages::ShowBackdrop(*this, 2015, 106, subtitle);
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  auto key =
      config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
  if (key == nullptr) return FALSE;
  DWORD showEncrypted = 1;
  if (config->GetShowEncryptedCh(&showEncrypted) == ERROR_SUCCESS) m_bShowEncrypted = showEncrypted != 0 ? 1 : 0;
  if (CWnd* check = GetCtrl(kShowEncryptedCheck)) {
    check->SendMessage(BM_SETCHECK, m_bShowEncrypted ? BST_CHECKED : 0, 0);
    if (IsWizardStep()) {
      // The wizard's own button gives its place to the check box.
      ShowCtrl(ids::kWizardSlot, SW_HIDE);
      PlaceCtrlRelative(kShowEncryptedCheck, ids::kWizardSlot, 0, 0);
    }
  }
  if (!OffersImport()) ShowCtrl(ids::kScanImportButton, SW_HIDE);
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kScanCaption, &m_strScanCaption);
    res->LoadStrById(kAllFreqCaption, &m_strAllFreqCaption);
    res->LoadStrById(kStopCaption, &m_strStopCaption);
  }
  DWORD country = 0;
  if (config->GetCountryCode(key, &country) == ERROR_SUCCESS) m_nCountryCode = static_cast<int>(country);
  CString fileName;
  config->GetProgramInfoFileName(key, m_nSourceKind, fileName, m_bRadio ? 1 : 0);
  m_pFoundList = FindStoredList(fileName);
  if (m_pFoundList == nullptr) {
    if (HasChannelPlan()) {
      ClearStaleStop();
      if (!CreateProgramInfos(fileName)) {
        CMorlPage::Deactivated();
        return FALSE;
      }
    } else if (AskForChannelPlan()) {
      // The message is posted, not sent, so the page change is handled after this activation has
      // returned. Until then activation goes on with a null m_pFoundList, which the code that
      // fills the rows and sets the groups button tests for.
      host->window.PostMessage(zanti::msg::kShowPage, 50, 0);
    } else {
      CMorlPage::Deactivated();
      return FALSE;
    }
  }
  ClearStaleStop();
  key.reset();
  if (!CreateScanControls()) return FALSE;
  const bool empty = m_pFoundList == nullptr || m_pFoundList->GetCount() == 0;
  // The groups button is left alone in the wizard and on radio pages; elsewhere an empty list
  // disables it. OnScanStarted, OnScanEnded and DeleteFoundProgram apply the same rule, so a
  // change to it belongs in all four places.
  if (!IsWizardStep() && !m_bRadio && empty) EnableCtrl(kGroupsButton, FALSE);
  if (IsWizardStep() && m_pResultList->GetItemCount() > 0) FocusWizardNext();
  return TRUE;
}

void CFreqScanPage::FocusWizardNext() {
  CWnd* next = GetCtrl(ids::kWizardNext);
  if (next != nullptr && next->IsWindowEnabled()) next->SetFocus();
}

void CFreqScanPage::Deactivated() {
  // RunScan posts its messages and doesn't send them, so this wait on the page's thread can't hold
  // the worker up at one of them. If a stop is already pending, the wait is skipped.
  if (!m_bStopScan && m_hScanHandle != nullptr && IsScanning()) {
    m_bStopScan = true;
    // On a time-out the stop stays asked, so the scan left behind still ends by itself.
    if (!WaitForScanEnd(kStopWait))
      OutputDebugStringW(L"[Error][CFreqScanPage::Deactivated] Timeout \n");
    else
      m_bStopScan = false;
  }
  // A scan message handled after this finds both control pointers empty, which the message
  // handlers test before they use them.
  DestroyScanControls();
  if (CMorlConfigure* config = GetConfigure()) config->SetShowEncryptedCh(static_cast<DWORD>(m_bShowEncrypted));
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// --- scanning ---

void CFreqScanPage::OnScanFinished() {}
// An override that returns FALSE skips the clearing of the list and the scan itself. The worker
// still tunes a programme, undoes its muting and posts kScanFinished, so the page leaves its
// scanning state in the usual way.
BOOL CFreqScanPage::PrepareScan(bool) { return TRUE; }
void CFreqScanPage::OnStopAllFreqScan() { m_bStopScan = true; }

// The thread handle stays open afterwards; StartOrStopScan closes it before the next scan, or the
// destructor does. The stop flag also stays set until OnScanEnded or ClearStaleStop clears it.
void CFreqScanPage::EndScan() {
  if (!IsScanning()) return;
  OnStopAllFreqScan();
  if (m_hScanHandle != nullptr) WaitForSingleObject(m_hScanHandle, INFINITE);
}

void CFreqScanPage::PlayIntoPropertiesPage(int row, int propertiesPage) {
  // A scan tunes the device and may clear the list, so playing is refused while one runs. The
  // bounds check comes before GetAt because the row comes from the caller.
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  if (program->GetEnable() == 0) return;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  if (state == morl_codes::kRecord || state == morl_codes::kTimeShift) {
    CString text, caption;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kBusyText, &text);  // the device records or time-shifts
      res->LoadStrById(kBusyCaption, &caption);
    }
    host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
    return;
  }
  // IsRadioMode gives a BOOL, so it is turned into a bool first; compared directly, a non-zero
  // value other than 1 would not equal true. ReadyDevice makes the same comparison.
  if (state != morl_codes::kPreview || host->views.GetCurrentSourceKind() != m_nSourceKind ||
      (host->views.IsRadioMode() != 0) != m_bRadio)
    host->tuning.ChangeSource(&m_rcVideo, m_nSourceKind, 1, m_bRadio ? TRUE : FALSE, TRUE);
  // The current programme id moves only on a result of exactly 1. The properties page is opened
  // whether or not the tuning worked.
  if (control->SetProgram(host->views.GetCurrentDeviceId(), *program, TRUE, morl_codes::kPreview) == 1)
    host->tuning.SetCurrentProgramId(program->GetUid());
  if (m_pLinker != nullptr) m_pLinker->ActivatePage(propertiesPage, 0);
}

// A missing handle counts as ended. The handle is signalled when the thread has really exited,
// which is later than the moment it clears m_hScanThread, and it stays signalled, so asking again
// gives the same answer.
BOOL CFreqScanPage::WaitForScanEnd(DWORD milliseconds) {
  if (m_hScanHandle == nullptr) return TRUE;
  return WaitForSingleObject(m_hScanHandle, milliseconds) == WAIT_OBJECT_0;
}

void CFreqScanPage::LeaveZonview() {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsZonviewMode()) return;
  DWORD shown = 2;
  CMorlConfigure* config = GetConfigure();
  // The assignment of 2 also covers a failed read that has already written something into shown.
  if (config == nullptr || config->GetZonviewNumber(&shown) != ERROR_SUCCESS) shown = 2;
  // The cap keeps the erase from starting before the beginning. With 2 shown, five rectangles
  // become three; with 4 shown and three present, all three go.
  const size_t drop = std::min<size_t>(shown, m_DeviceVideoRects.size());
  m_DeviceVideoRects.erase(m_DeviceVideoRects.end() - static_cast<std::ptrdiff_t>(drop), m_DeviceVideoRects.end());
  host->tuning.ToggleZonview();
}

void CFreqScanPage::ReadyDevice() {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  // At most one step is taken: a wrong source or radio mode is changed, else a device not in
  // preview is started, else a missing programme list is loaded. If none of these applies, the
  // running preview is used as it is.
  if (host->views.GetCurrentSourceKind() != m_nSourceKind || (host->views.IsRadioMode() != 0) != m_bRadio) {
    CRect video;
    if (m_bRadio) {
      m_bShowVideoFrame = FALSE;
    } else {
      m_bShowVideoFrame = TRUE;
      ScaleRect(m_rcDesignVideo, video);
      // The design offset is scaled like the rectangle itself: at a vertical scale of 0.5 the
      // video sits 15 window pixels lower.
      if (IsWizardStep()) video.OffsetRect(0, static_cast<int>(static_cast<float>(kWizardVideoDrop) * GetScaleY()));
    }
    m_rcVideo = video;
    host->tuning.ChangeSource(&m_rcVideo, m_nSourceKind, 1, m_bRadio ? TRUE : FALSE, FALSE);
  } else if (host->views.GetCurrentDeviceState() != video_state::kPreview) {
    host->tuning.StartPreview(&m_rcVideo);
  } else if (host->tuning.GetCurrentProgramList() == nullptr) {
    host->tuning.SwitchProgramList(host->views.GetCurrentDeviceName(), m_nSourceKind, FALSE);
  }
}

void CFreqScanPage::StartOrStopScan(UINT id) {
  if (id == kProgramScanButton) LeaveZonview();
  // This happens before the tests for a stop, so the member and the check box are both set on a
  // click that merely ends a scan, and they stay in agreement.
  m_bShowEncrypted = 1;
  if (auto* check = GetCtrl(kShowEncryptedCheck)) check->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
  if (m_bStopScan) return;  // a stop is pending
  if (IsScanning()) {
    if (id == kProgramScanButton)
      m_bStopScan = true;
    else
      OnStopAllFreqScan();
    return;
  }
  // The source and preview are settled here, on the page's thread, before a worker exists that
  // would use the device.
  ReadyDevice();
  if (m_pResultList) {
    // AppendFoundPrograms continues from the current row count, so the old rows must go for the
    // new results to start at row 0.
    m_pResultList->DeleteAllItems();
    if (id == kProgramScanButton) m_pResultList->EnableWindow(FALSE);
  }
  SetLabelText(kPositionLabel, L"0 / 0");
  m_bStopScan = false;
  const PageHost* host = Host();
  // The device id and the frame's window handle are copied before the thread starts. RunScan
  // mutes, tunes and posts with these copies, so a later change of the current device doesn't
  // redirect those calls.
  m_nDeviceId = host != nullptr && host->views.GetVideoWindowCount() > 0 ? host->views.GetCurrentDeviceId() : -1;
  CWnd* frameWnd = GetFrameWnd();
  m_hFrameWnd = frameWnd != nullptr ? frameWnd->GetSafeHwnd() : nullptr;
  if (m_hScanHandle != nullptr) {
    WaitForSingleObject(m_hScanHandle, INFINITE);  // the last worker has cleared its field
    CloseHandle(m_hScanHandle);
    m_hScanHandle = nullptr;
  }
  // The thread starts suspended so that the handle fields and the scan kind are set before it
  // runs. Otherwise a very short scan could clear m_hScanThread first, and the assignment below
  // would then leave it set with no worker behind it.
  HANDLE thread = CreateThread(nullptr, 0, id == kProgramScanButton ? RunProgramScan : RunAllFreqScan, this,
                               CREATE_SUSPENDED, nullptr);
  if (thread == nullptr) return;
  m_hScanHandle = thread;
  m_hScanThread = thread;
  m_nScanKind = id == kProgramScanButton ? 0 : 1;
  ResumeThread(thread);
}

DWORD WINAPI CFreqScanPage::RunProgramScan(LPVOID page) {
  static_cast<CFreqScanPage*>(page)->RunScan(false);
  return 0;
}

DWORD WINAPI CFreqScanPage::RunAllFreqScan(LPVOID page) {
  static_cast<CFreqScanPage*>(page)->RunScan(true);
  return 0;
}

void CFreqScanPage::RunScan(bool allFrequencies) {
  PostMessage(m_hFrameWnd, zanti::msg::kScanStarted, 0, 0);
  m_nTunedUid = 0;
  CMorlControl* control = GetControl();
  BOOL muted = FALSE;
  // Records that this scan did the muting. A device that was muted before keeps its state, because
  // the unmuting near the end depends on this flag.
  bool mutedHere = false;
  // The scanned device's own sound, so a scan on one device leaves the others heard.
  if (control != nullptr && control->GetMute(m_nDeviceId, &muted) && !muted)
    mutedHere = control->SetMute(m_nDeviceId, TRUE) != 0;
  if (PrepareScan(allFrequencies)) {
    if (m_pFoundList != nullptr && EmptyFoundListAtScanStart()) {
      // The lock covers the clearing alone. OnScan and OnAllFreqScan are called without it, so
      // they have to take it themselves where they add to the list, because the page's thread
      // reads the list while they run.
      CSingleLock lock(&m_FoundLock, TRUE);
      m_pFoundList->RemoveAll();
    }
    if (allFrequencies)
      OnAllFreqScan();
    else
      OnScan();
  }
  if (control != nullptr && m_pFoundList != nullptr) {
    CSingleLock lock(&m_FoundLock, TRUE);
    for (int i = 0; i < m_pFoundList->GetCount(); ++i) {
      BaseProgramInfo* program = m_pFoundList->GetAt(i);
      if (program->GetEnable() != 1) continue;
      if (const PageHost* host = Host()) host->tuning.SendProgramDiseqc(program);
      // Only the first enabled programme is tried, since the loop ends here even if tuning fails.
      // In that case m_nTunedUid stays 0 and OnScanEnded leaves the current programme id as it
      // was.
      if (control->SetProgram(m_nDeviceId, *program, TRUE, 2)) m_nTunedUid = program->GetUid();
      break;
    }
  }
  if (mutedHere) control->SetMute(m_nDeviceId, FALSE);
  if (!m_bRadio) CreateDefaultProgramGroups();  // before the end is told, so the page sees it
  PostMessage(m_hFrameWnd, zanti::msg::kScanFinished, 0, 0);
  // This is the worker's last access to the page. StartOrStopScan waits on the thread handle
  // before it starts another worker, so this late write can't wipe out the new thread's value.
  m_hScanThread = nullptr;
}

bool CFreqScanPage::AnyFoundProgramEnabled() {
  if (m_pFoundList == nullptr) return false;
  CSingleLock lock(&m_FoundLock, TRUE);
  for (int i = 0; i < m_pFoundList->GetCount(); ++i)
    if (m_pFoundList->GetAt(i)->GetEnable() != 0) return true;
  return false;
}

void CFreqScanPage::SetScanButtons(BOOL enable) {
  // Kind 0 is the programme scan and 1 the all-frequency scan. Only the other scan's button is
  // switched, because the running one now carries the stop caption and must stay usable.
  const UINT other = m_nScanKind == 0 ? kAllFreqScanButton : kProgramScanButton;
  EnableCtrl(other, enable);
  for (UINT id : kScanLockedCtrls) EnableCtrl(id, enable);
}

void CFreqScanPage::OnScanRange(WPARAM first, LPARAM last) {
  const int from = static_cast<int>(first), to = static_cast<int>(last);
  // A range that doesn't rise has no progress to show, so it is handled as a plain start: 0 to 50
  // sets up the bar, while 0 to 0 goes to OnScanStarted.
  if (from >= to) {
    OnScanStarted();
    return;
  }
  SetLabelText(kPercentLabel, L"0 %");
  if (m_pProgress) {
    m_pProgress->EnableWindow(TRUE);
    m_pProgress->SetRange(from, to);
    m_pProgress->SetPos(from);
  }
  if (m_pResultList) m_pResultList->ClearItemChecks();
}

void CFreqScanPage::OnScanStarted() {
  if (m_pProgress) m_pProgress->StartAnimation();
  const UINT running = m_nScanKind == 0 ? kProgramScanButton : kAllFreqScanButton;
  if (CWnd* button = GetCtrl(running)) button->SetWindowText(m_strStopCaption);
  SetScanButtons(FALSE);
  if (const PageHost* host = Host()) {
    // OnScanEnded starts this timer again, so the start and end messages have to come as a pair.
    host->osd.StopAudioModeTimer();
    for (int id : kScanHiddenTools) host->bars.SetToolButtonState(id, 0);
    for (int id : kScanDisabledTools) host->bars.SetToolButtonState(id, kToolShown);
  }
  const bool empty = m_pFoundList == nullptr || m_pFoundList->GetCount() == 0;
  if (!IsWizardStep() && empty && !m_bRadio) EnableCtrl(kGroupsButton, FALSE);
}

void CFreqScanPage::OnScanStep() {
  if (!m_pProgress) return;
  m_pProgress->StepIt();
  int low = 0, high = 0;
  m_pProgress->GetRange(low, high);
  if (high == low) return;  // a range never set
  CString text;
  // The low end is taken off both sides, so a range needn't start at 0: at position 150 in 100 to
  // 300 this is 50 * 100 / 200, or 25 %. The division drops fractions.
  text.Format(L"%d %%", (m_pProgress->GetPos() - low) * 100 / (high - low));
  SetLabelText(kPercentLabel, text);
}

void CFreqScanPage::OnScanEnded() {
  const UINT finished = m_nScanKind == 0 ? kProgramScanButton : kAllFreqScanButton;
  if (CWnd* button = GetCtrl(finished)) button->SetWindowText(m_nScanKind == 0 ? m_strScanCaption : m_strAllFreqCaption);
  SetScanButtons(TRUE);
  AppendFoundPrograms();  // the rows of a list the scan kept as it was
  if (m_pResultList) m_pResultList->EnableWindow(TRUE);
  if (m_pProgress) {
    m_pProgress->StopAnimation();
    m_pProgress->EnableWindow(FALSE);
  }
  OnScanFinished();
  // While the flag is set StartOrStopScan returns early, so without this line no further scan
  // could be started from the buttons.
  m_bStopScan = false;
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  // The uid is read and set to 0 in one step, so it is applied once for a scan; 0 means that the
  // worker tuned nothing.
  if (view != nullptr) {
    // The frame's state belongs to this thread: the worker only noted what it tuned.
    if (const int tuned = m_nTunedUid.exchange(0); tuned != 0) host->tuning.SetCurrentProgramId(tuned);
    if (AnyFoundProgramEnabled()) view->m_bHasPrograms = 1;
  }
  UpdateButtonStates();
  if (host != nullptr) host->osd.StartAudioModeTimer();
  const bool empty = m_pFoundList == nullptr || m_pFoundList->GetCount() == 0;
  if (!IsWizardStep() && !m_bRadio) EnableCtrl(kGroupsButton, !empty);
  if (IsWizardStep()) FocusWizardNext();
}

BOOL CFreqScanPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Messages answered through this helper don't reach the base. The result pointer may be null, so
  // it is tested first.
  auto consumed = [result] {
    if (result != nullptr) *result = 0;
    return TRUE;
  };
  switch (message) {
    case zanti::msg::kScanRange: OnScanRange(wParam, lParam); return consumed();
    case zanti::msg::kScanStarted: OnScanStarted(); return consumed();
    case zanti::msg::kScanFound: AppendFoundPrograms(); return consumed();
    case zanti::msg::kScanStep: OnScanStep(); return consumed();
    case zanti::msg::kScanFinished: OnScanEnded(); return consumed();
    case WM_CLOSE:
      if (IsScanning()) return consumed();  // the scan must end first
      break;
    case WM_DEVICECHANGE:
      if (wParam == DBT_DEVICEREMOVECOMPLETE) OnDeviceRemoved(lParam);
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Notices from other controls go on to the base, as do those that arrive when the result
      // list doesn't exist.
      if (header == nullptr || header->idFrom != kResultList || !m_pResultList) break;
      if (header->code == static_cast<UINT>(NM_CLICK)) {
        const int row = m_pResultList->GetFocusItem();
        if (row >= 0) {
          switch (m_pResultList->GetFocusPart()) {
            case 0: ToggleFoundProgram(row); break;
            case 1: if (!IsWizardStep()) PlayFoundProgram(row); break;
            case 2: MoveFoundProgramDown(row); break;
            case 3: MoveFoundProgramUp(row); break;
            case 4: DeleteFoundProgram(row); break;
            default: break;
          }
        }
        return consumed();
      }
      if (header->code == static_cast<UINT>(NM_DBLCLK)) return consumed();
      if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdatePositionLabel();
      break;
    }
    default: break;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CFreqScanPage::OnDeviceRemoved(LPARAM data) {
  if (!IsScanning()) return;
  const PageHost* host = Host();
  // The removal of some other device leaves the scan running. For the current one this call
  // doesn't return until the worker has ended, looking again every 200 milliseconds.
  if (host == nullptr || !host->views.IsCurrentDeviceInterface(data)) return;
  // The scanned device is gone: its scan must end before the frame releases it.
  m_bStopScan = true;
  while (IsScanning()) Sleep(kRemovalPoll);
}

// --- buttons, keys, commands ---

BOOL CFreqScanPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kProgramScanButton:
    case kAllFreqScanButton: StartOrStopScan(id); return TRUE;
    case ids::kScanListUp:
    case ids::kScanListDown:
      if (m_pResultList) m_pResultList->Scroll(id == ids::kScanListUp ? -1 : 1);
      return TRUE;
    case kGroupsButton: {
      if (m_pLinker == nullptr || !m_pLinker->ActivatePage(kGroupsPage, 0)) return TRUE;
      // The groups page opens without a source: it gets this page's and loads its groups.
      if (auto* groups = dynamic_cast<CSourceListPage*>(m_pLinker->GetActivePage())) {
        groups->SetListSourceKind(m_nSourceKind);
        groups->LoadSourceLists();
      }
      if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
      return TRUE;
    }
    case kShowEncryptedCheck: {
      CWnd* check = GetCtrl(kShowEncryptedCheck);
      ShowEncryptedPrograms(check != nullptr && check->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED);
      return TRUE;
    }
    default: break;
  }
  // The ids handled above work during a scan too, which keeps the stop button and the scrolling
  // alive. Other buttons are swallowed until the scan has ended.
  if (IsScanning()) return TRUE;
  return CMorlPage::OnBtnClicked(id);
}

BOOL CFreqScanPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool arrow = key >= 37 && key <= 40;
  // Keys 37 to 40 are left, up, right and down. They keep moving the focus during a scan, while
  // other keys are swallowed.
  if (!arrow) return IsScanning() ? TRUE : CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  CWnd* frameWnd = GetFrameWnd();
  CWnd* list = m_pResultList && m_pResultList->GetSafeHwnd() != nullptr ? m_pResultList.get() : nullptr;
  const bool inList = focus != nullptr && list != nullptr && focus->GetSafeHwnd() == list->GetSafeHwnd();
  CWnd* target = nullptr;
  if (key == 38 || key == 40) {
    if (inList) return FALSE;  // the list moves its own rows
    const PageHost* host = Host();
    CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
    const bool onVideo = focus != nullptr && video != nullptr && video->GetSafeHwnd() == focus->GetSafeHwnd();
    const UINT id = focus != nullptr ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
    const bool known = onVideo || (focus != nullptr && std::find(std::begin(kScanFocusCtrls), std::end(kScanFocusCtrls), id) !=
                                                           std::end(kScanFocusCtrls));
    if (!known) return CMorlPage::OnKeyDown(key, repeat, flags);
    target = zanti::pages::NextTabItemSkipping(frameWnd, focus, list, key == 38);
  } else {
    // Left and Right enter the list from outside and leave it from inside. Right enters at part 0,
    // which toggles a programme, and Left at part 4, which deletes it, matching the part numbers
    // in the click handling.
    target = inList ? zanti::pages::NextTabItemSkipping(frameWnd, focus, list, FALSE) : list;
    if (!inList && list != nullptr) m_pResultList->SetFocusPart(key == 39 ? 0 : 4);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}

void CFreqScanPage::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (!IsScanning()) CMorlPage::OnKeyUp(key, repeat, flags);
}

BOOL CFreqScanPage::OnCommand(UINT id) {
  // The next-source command is refused at all times, other commands only while a scan runs.
  if (IsScanning() || id == ids::kCmdNextSource) return TRUE;
  return CMorlPage::OnCommand(id);
}

void CFreqScanPage::OnContextMenu(CWnd* wnd, int x, int y) {
  if (!IsScanning()) CMorlPage::OnContextMenu(wnd, x, y);
}

void CFreqScanPage::OnLButtonDblClk(UINT flags, int x, int y) {
  if (!IsScanning()) CMorlPage::OnLButtonDblClk(flags, x, y);
}

// --- rows ---

CString CFreqScanPage::RowText(const BaseProgramInfo& program) {
  CString text;
  text.Format(L"%s  %s", program.ch.GetString(), program.GetDisplayName().GetString());
  return text;
}

void CFreqScanPage::InsertRow(int row, const BaseProgramInfo& program) {
  if (!m_pResultList) return;
  const int at = m_pResultList->InsertItemEx(row, RowText(program), program.GetEnable());
  // Icon 0 is the first entry of m_IconMap, which LoadResultImages fills for digital sources only,
  // hence the same test here. A negative index means that no row was inserted.
  if (at >= 0 && IsDigitalSource() && !program.IsNotScrambled()) m_pResultList->SetItemIcon(at, 0);
}

void CFreqScanPage::SetLabelText(UINT id, const CString& text) {
  if (CWnd* label = GetCtrl(id)) {
    label->SetWindowText(text);
    label->Invalidate(FALSE);
  }
}

void CFreqScanPage::UpdatePositionLabel() {
  const int rows = m_pResultList ? m_pResultList->GetItemCount() : 0;
  const int focus = m_pResultList ? m_pResultList->GetFocusItem() : -1;
  CString text;
  // Rows count from 1 in the label: focus item 2 of 12 rows gives "3 / 12", and no focus, -1,
  // gives "0 / 12".
  text.Format(L"%d / %d", focus + 1, rows);
  SetLabelText(kPositionLabel, text);
}

void CFreqScanPage::AppendFoundPrograms() {
  if (!m_pResultList || m_pFoundList == nullptr) return;
  {
    CSingleLock lock(&m_FoundLock, TRUE);
    // Only programmes beyond the rows already shown are added: with 5 rows and 8 programmes, rows
    // 5 to 7 are inserted. This relies on the found list growing at its end, since earlier rows
    // aren't compared again.
    for (int i = m_pResultList->GetItemCount(); i < m_pFoundList->GetCount(); ++i) InsertRow(i, *m_pFoundList->GetAt(i));
  }
  if (m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->Invalidate(FALSE);
  UpdatePositionLabel();
}

void CFreqScanPage::MoveFoundProgramUp(int row) {
  if (row < 1) return;
  // Moving row 3 up is the same as moving row 2 down. That call leaves the focus on row 3, so it
  // is set back to row 2, where the moved programme now is.
  MoveFoundProgramDown(row - 1);
  if (m_pResultList) m_pResultList->SetFocusItem(row - 1);
}

void CFreqScanPage::MoveFoundProgramDown(int row) {
  if (m_pFoundList == nullptr || !m_pResultList) return;
  const int rows = m_pFoundList->GetCount();
  // The row needs a neighbour below it in the found list and in the control, as the control can
  // hold fewer rows than the list.
  if (row < 0 || row > rows - 2 || row + 1 >= m_pResultList->GetItemCount()) return;
  BaseProgramInfo* upper = m_pFoundList->GetAt(row);
  BaseProgramInfo* lower = m_pFoundList->GetAt(row + 1);
  // uid and channel number stay with the position; the rest of the records swap places.
  auto copy = std::make_unique<BaseProgramInfo>();
  // Take A with uid 1 and channel 5 above B with uid 2 and channel 6. The copy holds A's data with
  // uid 2 and channel 6, and B then gets uid 1 and channel 5.
  BaseProgramInfo::CopyTo(*upper, *copy);
  copy->SetUid(lower->GetUid());
  copy->ch = lower->ch;
  lower->SetUid(upper->GetUid());
  lower->ch = upper->ch;
  // The copy goes in below the lower record, giving A, B, copy; removing the row of A then leaves
  // B above the copy. The release hands the copy over to the list.
  m_pFoundList->InsertProgram(row + 2, copy.release());
  m_pFoundList->RemoveProgram(row);
  // The lower row is deleted first, because deleting the upper one would shift its index.
  m_pResultList->DeleteItem(row + 1);
  m_pResultList->DeleteItem(row);
  InsertRow(row, *m_pFoundList->GetAt(row));
  InsertRow(row + 1, *m_pFoundList->GetAt(row + 1));
  m_pResultList->SetFocusItem(row + 1);
  if (m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->Invalidate(FALSE);
}

void CFreqScanPage::DeleteFoundProgram(int row) {
  if (m_pFoundList == nullptr || !m_pResultList || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  // When the current programme is the one to be deleted, another is tuned first, while the record
  // and its uid can still be used for the search.
  if (host != nullptr && control != nullptr && host->views.GetVideoWindowCount() > 0 &&
      host->tuning.GetCurrentProgramId() == program->GetUid()) {
    ProgramInfos* current = host->tuning.GetCurrentProgramList();
    BaseProgramInfo* next =
        current != nullptr ? current->FindNext(1, program->GetUid(), 1, host->tuning.GetProgramLookupMode()) : nullptr;
    // A result with the same uid offers nothing else to switch to, so the device is left on what
    // it plays.
    if (next != nullptr && next->GetUid() != program->GetUid()) {
      control->SetProgram(host->views.GetCurrentDeviceId(), *next, TRUE, 2);
      host->tuning.SetCurrentProgramId(next->GetUid());
    }
  }
  // The record must not be used through program after this call, so the uid comparisons come
  // before it.
  m_pFoundList->RemoveProgram(row);
  if (row < m_pResultList->GetItemCount()) m_pResultList->DeleteItem(row);
  if (!IsWizardStep() && !m_bRadio && m_pFoundList->GetCount() == 0) EnableCtrl(kGroupsButton, FALSE);
  UpdatePositionLabel();
}

void CFreqScanPage::ShowEncryptedPrograms(bool show) {
  m_bShowEncrypted = show ? 1 : 0;
  if (IsDigitalSource() && m_pFoundList != nullptr && m_pResultList) {
    m_pResultList->DeleteAllItems();
    m_pResultList->ClearItemChecks();
    for (int i = 0; i < m_pFoundList->GetCount(); ++i) {
      BaseProgramInfo* program = m_pFoundList->GetAt(i);
      // This rewrites the stored enable flags, not just the display. Showing sets every programme
      // to 1, and hiding sets scrambled ones to 0 and the others to 1, so earlier choices on
      // single rows are lost.
      program->SetEnable(show || program->IsNotScrambled() ? 1 : 0);
      InsertRow(i, *program);
    }
  }
  UpdatePositionLabel();
}

BOOL CFreqScanPage::CreateDefaultProgramGroups() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr || m_pFoundList == nullptr) return FALSE;
  CString folder;
  if (config->GetUserPath(folder) != ERROR_SUCCESS || folder.IsEmpty()) return FALSE;
  std::error_code ec;
  // The overload with an error code reports a failure as false and doesn't throw for it. RunScan
  // calls this on the worker thread, where an exception that escaped would end the whole program.
  if (!std::filesystem::is_directory(zplatform::base::WideToUtf8(folder.GetString()), ec)) return FALSE;
  int analogType = 0;
  if (!IsDigitalSource()) {
    const PageHost* host = Host();
    auto key = host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
    if (key == nullptr) return FALSE;
    DWORD value = 0;
    if (key->QueryDWORDValue(L"AnalogSourceType", value) == ERROR_SUCCESS) analogType = static_cast<int>(value);
  }
  CString path;
  // Country 49, source kind 2 and analogue type 0 give PG_49_2_0.xml. Digital sources keep type 0,
  // as do analogue ones whose device key has no stored value.
  path.Format(L"%s/PG_%d_%d_%d.xml", folder.GetString(), m_nCountryCode, m_nSourceKind, analogType);
  std::unique_ptr<CProgramGroup> groups;
  if (!std::filesystem::exists(zplatform::base::WideToUtf8(path.GetString()), ec)) {
    CProgramGroup defaults;
    CResHolder* res = GetResHolder();
    CString first, other;
    if (res != nullptr) {
      res->LoadStrById(kFirstGroupName, &first);
      res->LoadStrById(kOtherGroupName, &other);
    }
    defaults.SetDefaultNames(first, other);
    if (FAILED(defaults.SaveDefault(path))) return FALSE;
    // The defaults are read back from the file just saved, so both branches go on with groups that
    // came from LoadProgramGroups.
    groups = LoadProgramGroups(path);
    if (!groups) return FALSE;
  } else {
    groups = LoadProgramGroups(path);
    if (!groups) return FALSE;  // a damaged file stays as it is
  }
  if (groups->m_Groups.empty()) return FALSE;
  CChannelGroup& all = *groups->m_Groups.front();
  // Only the first group is rebuilt from the scan. The other groups in the file keep their
  // channels, even if a uid in them is no longer in the found list.
  all.m_Channels.clear();
  {
    // The lock is held while the uids are copied and released before the file is written, so the
    // page's thread doesn't wait for the disk.
    CSingleLock lock(&m_FoundLock, TRUE);
    for (int i = 0; i < m_pFoundList->GetCount(); ++i) {
      const BaseProgramInfo* program = m_pFoundList->GetAt(i);
      if (program->GetEnable() == 0) continue;
      auto channel = std::make_unique<CGChannel>();
      channel->m_nUid = program->GetUid();
      all.m_Channels.push_back(std::move(channel));
    }
  }
  return SUCCEEDED(SaveProgramGroups(groups.get(), path));
}
