// DvbsImportPage.cpp: the channel and transponder import pages.
#include "ui/pages/satellite/DvbsImportPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/FileApi.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/ImportFilePage.h"
#include "ui/pages/satellite/DvbsImport.h"

using namespace zanti::satellite;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 309;
constexpr int kConnectionPage = 69, kChooserPage = 78, kDvbsKind = 6, kMotorGotoCommand = 206;
constexpr UINT kSelectionChanged = CBN_SELCHANGE, kEditKillFocus = EN_KILLFOCUS;

// False for a missing path and also for a folder, which has attributes but cannot be read as a
// channel file.
bool IsFile(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
}  // namespace

// Transponder import starts on "add new only", programme import on "add all". The choice is a
// member, so it survives leaving the page for the chooser and coming back.
CSettingDvbsImportPage::CSettingDvbsImportPage(int pageId, CPageLinker* linker, Kind kind)
    : CMorlPage(pageId, linker), m_Kind(kind), m_nMode(kind == Kind::kTransponders ? kImportNewOnly : kImportAll) {}

CSettingDvbsImportPage::~CSettingDvbsImportPage() = default;

// Null on the transponder page, which has no input to choose, and also when the control is missing
// or of another class. Callers test for null before using it.
CBitmapComboBox* CSettingDvbsImportPage::InputList() const {
  return m_Kind == Kind::kTransponders ? nullptr : dynamic_cast<CBitmapComboBox*>(GetCtrl(kInputs));
}

// The text resource is used as a format string with argument as its one string. Without a resource
// holder the box still appears, with empty text; without a host nothing is shown.
void CSettingDvbsImportPage::Report(int textId, const CString& argument, int captionId, UINT type) {
  CResHolder* res = GetResHolder();
  CString format, caption, text;
  if (res != nullptr) {
    res->LoadStrById(textId, &format);
    res->LoadStrById(captionId, &caption);
  }
  text.Format(format, static_cast<LPCWSTR>(argument));
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, caption, type, nullptr, FALSE);
}

BOOL CSettingDvbsImportPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  // Returning from the file chooser activates this page again, and this is where the chosen path
  // is taken over. It is not checked here; RunImport tests that the file exists.
  if (!m_strChooserResult.IsEmpty()) m_strPath = m_strChooserResult;
  if (CWnd* path = GetCtrl(kPath)) path->SetWindowText(m_strPath);
  // The button's offset from kFirstMode is the mode number itself, so the control ids must stay
  // consecutive and in the order of the kImport constants.
  for (UINT id = kFirstMode; id <= kLastMode; ++id)
    if (auto* box = dynamic_cast<CCheckBox*>(GetCtrl(id))) box->SetCheck(id - kFirstMode == static_cast<UINT>(m_nMode));
  if (m_Kind != Kind::kTransponders) FillInputs();
  return TRUE;
}

void CSettingDvbsImportPage::Deactivated() {
  // The library is held only while the page is active; RunImport loads it again when it is next
  // needed.
  m_pLibrary.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingDvbsImportPage::FillInputs() {
  CBitmapComboBox* list = InputList();
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (list == nullptr || config == nullptr || host == nullptr) return;
  // Emptied before the device key is opened, so a device without one ends with an empty list,
  // which RunImport treats as having no input to import onto.
  list->ResetContent();
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (!key) return;
  DWORD type = 0;
  m_nConnectType = config->GetConnectType(key, &type) == ERROR_SUCCESS ? static_cast<int>(type) : 0;
  BYTE record[32];
  // Offers only inputs with a stored LNB record. The record's bytes are not used here; the read
  // merely shows that it exists.
  auto add = [&](const wchar_t* format, int n, bool motor) {
    if (config->GetLnbInfo(key, n, record, motor ? 1 : 0) != ERROR_SUCCESS) return;
    CString text;
    // A single LNB has number 0 but is shown as "LNB-1"; the item data below keeps the real 0.
    text.Format(format, n == 0 ? 1 : n);
    // Unconfigured inputs leave gaps, so the row index is not the input number: with only inputs 1
    // and 3 set up, the second row carries 3. Readers must go through the item data.
    list->SetItemData(list->AddString(text), static_cast<DWORD_PTR>(n));
  };
  if (m_nConnectType == kConnectDirect) add(L"LNB-%d", 0, false);
  if (IsSwitchConnectType(m_nConnectType))
    for (int i = 1; i <= SwitchInputCount(m_nConnectType); ++i) add(L"LNB-%d", i, false);
  if (m_nConnectType == kConnectMotor)
    for (int i = kFirstPosition; i <= kLastPosition; ++i) add(L"Pos-%d", i, true);
  // The selection handler is called directly so that m_Lnb belongs to the first row from the
  // start, without waiting for the user to change the selection.
  if (list->GetCount() > 0) {
    list->SetCurSel(0);
    OnInputSelected();
  }
}

void CSettingDvbsImportPage::OnInputSelected() {
  CBitmapComboBox* list = InputList();
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (list == nullptr || list->GetCurSel() < 0 || config == nullptr || host == nullptr) return;
  const int n = static_cast<int>(list->GetItemData(list->GetCurSel()));
  // Reads from the positioner's records for a motor connection and from the inputs' records
  // otherwise. If the key does not open, m_Lnb keeps its earlier value.
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
    m_Lnb = ReadLnbInfo(*config, key, n, m_nConnectType == kConnectMotor);
}

void CSettingDvbsImportPage::RunImport() {
  CBitmapComboBox* list = InputList();
  // Programmes are tuned through a chosen input, so without one the user is offered the connection
  // page instead. Transponders go into satellite files and need no input.
  if (m_Kind != Kind::kTransponders && (list == nullptr || list->GetCount() == 0)) {
    CResHolder* res = GetResHolder();
    CString text, caption;
    if (res != nullptr) {
      res->LoadStrById(kNoInputText, &text);
      res->LoadStrById(kCaptionText, &caption);
    }
    const PageHost* host = Host();
    if (host != nullptr && host->boxes.ShowMessageBox(text, caption, MB_YESNO | MB_ICONQUESTION, nullptr, FALSE) == IDYES &&
        m_pLinker != nullptr)
      m_pLinker->ActivatePage(kConnectionPage, 0);
    return;
  }
  // Loaded on the first import and reused for further attempts while the page stays active, for
  // instance after a wrong path.
  if (!m_pLibrary) {
    CMorlConfigure* config = GetConfigure();
    m_pLibrary = config != nullptr ? COrbitabLibrary::Load(config->GetProgramFolder(), COrbitabLibrary::Form::kWide) : nullptr;
  }
  if (!m_pLibrary) return Report(kLibraryText, COrbitabLibrary::kShownName, kCaptionText, MB_ICONQUESTION);
  // Checked again although the edit field checks typed paths: a path from the chooser has not been
  // tested, and a file may have gone since.
  if (!IsFile(m_strPath)) return Report(kNotFoundText, m_strPath, kNotFoundCaption, MB_ICONEXCLAMATION);
  std::vector<OrbitabSatellite> satellites;
  // Read whole before anything changes: a damaged file leaves the lists and files as they were.
  if (m_pLibrary->ReadFile(m_strPath, &satellites) != COrbitabLibrary::ReadResult::kRead || !Import(satellites))
    return Report(kFailedText, m_strPath, kCaptionText, MB_ICONEXCLAMATION);
  // Reached only after a successful import; each failure above leaves the user on the page with
  // the path and mode intact.
  if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
}

BOOL CSettingDvbsImportPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam), id = LOWORD(wParam);
    // Selection changes and the edit's focus loss are consumed here whichever control sent them,
    // so they do not reach the base page; only the ids tested inside have an effect.
    if (code == kSelectionChanged) {
      if (id == kInputs) OnInputSelected();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (code == kEditKillFocus) {
      if (id == kPath) {
        CString typed;
        if (CWnd* path = GetCtrl(kPath)) path->GetWindowText(typed);
        // An emptied field is ignored and the last accepted path stays in force, since the import
        // works from m_strPath and not from the field.
        if (!typed.IsEmpty()) {
          if (IsFile(typed)) {
            m_strPath = typed;
          } else {
            Report(kNotFoundText, typed, kNotFoundCaption, MB_ICONEXCLAMATION);
            // Puts the last accepted path back, so the field does not go on showing one that was
            // refused.
            if (CWnd* path = GetCtrl(kPath)) path->SetWindowText(m_strPath);
          }
        }
      }
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsImportPage::OnBtnClicked(UINT id) {
  // The mode buttons map to modes by the same offset that Activated uses to tick them.
  if (id >= kFirstMode && id <= kLastMode) {
    m_nMode = static_cast<int>(id - kFirstMode);
    return TRUE;
  }
  switch (id) {
    case kBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case kImport:
      RunImport();
      return TRUE;
    case kBrowse: {
      // The field's current text seeds the result before the page changes, so it also serves as
      // the starting path, and it is what Activated takes over if the chooser leaves the result
      // untouched.
      if (CWnd* path = GetCtrl(kPath)) path->GetWindowText(m_strChooserResult);
      if (m_pLinker == nullptr || !m_pLinker->ActivatePage(kChooserPage, 0)) return TRUE;
      if (auto* chooser = dynamic_cast<CImportFilePage*>(m_pLinker->GetActivePage())) {
        if (m_Kind == Kind::kTransponders) chooser->AddFileMask(L"#.INI");
        // The chooser is given the address of this page's member, so the page must still exist
        // when the result is written.
        chooser->SetResultTarget(&m_strChooserResult, 1);
        const int slash = m_strChooserResult.ReverseFind(L'/');
        chooser->BrowseFolder(slash > 0 ? m_strChooserResult.Left(slash) : CString());
      }
      return TRUE;
    }
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

// --- CSettingDvbsImportTvPage ---

bool CSettingDvbsImportTvPage::Import(const std::vector<OrbitabSatellite>& satellites) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  CBitmapComboBox* list = InputList();
  if (config == nullptr || host == nullptr || list == nullptr || list->GetCurSel() < 0) return false;
  CString path;
  {
    // The key lives only in this block and is closed before the programme list is looked up.
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    // A device without a country code has no list name yet: nothing to import into.
    if (!key || config->GetProgramInfoFileName(key, kDvbsKind, path, m_Kind == Kind::kRadio ? 1 : 0) != ERROR_SUCCESS)
      return false;
  }
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  // The collector's lookup throws on a miss; a device without the list yet gets a clear error.
  ZANTITV::PROGRAM::ProgramInfos* programmes = nullptr;
  if (collector != nullptr) {
    try {
      // The list belongs to the collector; this page only borrows the pointer.
      programmes = collector->FindProgramInfos(path);
    } catch (...) {
      programmes = nullptr;
    }
  }
  if (programmes == nullptr) return false;
  ImportInput input;
  input.connectType = m_nConnectType;
  input.number = static_cast<int>(list->GetItemData(list->GetCurSel()));
  input.lnb = m_Lnb;
  // Declared at function level because input.command points to it until ProgrammesOfFile has
  // finished.
  ZANTITV::PROGRAM::DiseqcCommandRecord command{};
  ZANTITV::CONTROL::DiSEqCCommandTable* sender = host->tuning.GetDiseqcSender(host->views.GetCurrentDeviceId());
  if (sender != nullptr) {
    // A positioner without a stored goto record does not get a switch command instead, since the
    // branch below requires a connect type of 6 or more; its programmes are then made with no
    // command.
    if (m_nConnectType == kConnectMotor && sender->GetCommandData(kMotorGotoCommand, &command)) {
      // One goto record serves all positions, so the chosen number is written into this local
      // copy: for position 5 the byte becomes 5, and the sender's stored record is not rewritten
      // here.
      command.message[3] = static_cast<BYTE>(input.number);
      input.command = &command;
    } else if (const int id = SwitchPortCommandId(m_nConnectType, input.number);
               m_nConnectType >= 6 && id >= 0 && sender->GetCommandData(id, &command)) {
      input.command = &command;
    }
  }
  // All checks that can refuse the import come before this call, so a false return leaves the list
  // as it was.
  MergeProgrammes(*programmes, ProgrammesOfFile(satellites, input), m_nMode);
  return true;
}

// --- CSettingDvbsImportFreqPage ---

bool CSettingDvbsImportFreqPage::Import(const std::vector<OrbitabSatellite>& satellites) {
  CMorlConfigure* config = GetConfigure();
  CString folder;
  if (config == nullptr || config->GetSatelliteNativePath(folder) != ERROR_SUCCESS || folder.IsEmpty()) return false;
  std::vector<CString> failed;
  // kPolRight is the highest polarisation value accepted; entries above it or below 1 are passed
  // over.
  if (!ImportTransponders(folder, satellites, m_nMode, kPolRight, &failed)) return false;
  // Satellites that could not be merged or saved are reported one by one, yet the import counts as
  // done, because the others were written; RunImport then leaves the page.
  for (const CString& path : failed) Report(kInvalidText, path, kSatelliteText, MB_OK);
  return true;
}
