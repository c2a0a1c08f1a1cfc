// WizardImportPages.cpp: the wizard's import option and import file pages.
#include "ui/pages/satellite/WizardImportPages.h"

#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/FileApi.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsImport.h"
#include "ui/pages/satellite/DvbsImportPage.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/WizardRules.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
constexpr int kLogo = 2015, kWizardTitle = 106, kSubtitle = 120;
constexpr int kFilePage = 102, kLnbPage = 103;
}  // namespace

// --- import option page ---

CSettingWizardDvbsImportOptionPage::CSettingWizardDvbsImportOptionPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

// A record of another type leaves m_In as it was, so the port received earlier survives.
void CSettingWizardDvbsImportOptionPage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardPort>()) m_In = *in;
}

BOOL CSettingWizardDvbsImportOptionPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kWizardTitle, kSubtitle);
  // Anything other than replace or update, the initial value included, shows as keeping what
  // exists.
  const UINT chosen = m_nMerge == kImportReplace ? kReplace : m_nMerge == kImportUpdate ? kImportedWin : kKeepExisting;
  CheckRadio(*this, {kReplace, kImportedWin, kKeepExisting}, chosen);
  return TRUE;
}

void CSettingWizardDvbsImportOptionPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

BOOL CSettingWizardDvbsImportOptionPage::OnBtnClicked(UINT id) {
  // A radio click only moves the check mark; m_nMerge takes the choice over when Next is pressed.
  if (id == kReplace || id == kImportedWin || id == kKeepExisting) {
    CheckRadio(*this, {kReplace, kImportedWin, kKeepExisting}, id);
    return TRUE;
  }
  if (id != static_cast<UINT>(ids::kWizardNext) || m_pLinker == nullptr) return CMorlPage::OnBtnClicked(id);
  m_nMerge = IsRadioChecked(*this, kReplace) ? kImportReplace : IsRadioChecked(*this, kImportedWin) ? kImportUpdate : kImportNewOnly;
  // The file page has to be in the wizard's list before the move, or Next would lead elsewhere. If
  // it already follows, as after going back and pressing Next again, it is not added twice.
  InsertUnlessNext(*m_pLinker, kFilePage);
  // The connect type travels in the import record's value field, between the position and the
  // merge choice.
  m_Out = {m_In.position, m_In.connectType, m_nMerge};
  const CPageRecord record(m_Out);
  m_pLinker->ActivateNextWizardPage(&record);
  return TRUE;
}

BOOL CSettingWizardDvbsImportOptionPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (WizardArrowKey(*this, key, {kReplace, kKeepExisting, 0})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- import file page ---

CSettingWizardDvbsImportFilePage::CSettingWizardDvbsImportFilePage(int pageId, CPageLinker* linker)
    : CImportFilePage(linker, pageId) {}

CSettingWizardDvbsImportFilePage::~CSettingWizardDvbsImportFilePage() = default;

// Takes either record. For example, a port record {1, 7} coming back from a later step sets
// position 1 and value 7 and leaves the merge choice alone.
void CSettingWizardDvbsImportFilePage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardImport>()) {
    m_In = *in;
  } else if (const auto* back = data.Get<DvbsWizardPort>()) {
    // A later step's port record carries no merge choice: the one received stays.
    m_In.position = back->position;
    m_In.value = back->connectType;
  }
}

BOOL CSettingWizardDvbsImportFilePage::Activated() {
  if (!CImportFilePage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kWizardTitle, kSubtitle);
  // The folder shown before, or the program folder the first time.
  BrowseFolder(GetCurrentPath());
  return TRUE;
}

void CSettingWizardDvbsImportFilePage::Deactivated() {
  // Frees the library when the page is left; RunImport loads it again when it finds the pointer
  // empty.
  m_pLibrary.reset();
  CImportFilePage::Deactivated();
}

void CSettingWizardDvbsImportFilePage::Report(int textId, const CString& argument, int captionId, UINT type) {
  ShowImportMessage(*this, textId, argument, captionId, type);
}

// Checks in order the library, the path, the reading and writing, and the device key. A false
// result keeps the wizard on this page, because OpenFileEntry moves on only after true.
bool CSettingWizardDvbsImportFilePage::RunImport(const CString& path) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return false;
  // Loaded on first need and kept for further imports while the page is shown.
  if (!m_pLibrary) m_pLibrary = COrbitabLibrary::Load(config->GetProgramFolder(), COrbitabLibrary::Form::kNarrow);
  if (!m_pLibrary) {
    Report(kLibraryText, COrbitabLibrary::kShownName, kCaptionText, MB_ICONQUESTION);
    return false;
  }
  const DWORD attributes = GetFileAttributesW(path);
  // A folder is turned away with the same message as a path that does not exist.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Report(kNotFoundText, path, kNotFoundCaption, MB_ICONEXCLAMATION);
    return false;
  }
  CString folder;
  std::vector<OrbitabSatellite> satellites;
  // Both lists are filled by ImportTransponders. The && chain below stops at the first step that
  // fails, so without a folder or a readable file it is not reached and both stay empty.
  std::vector<CString> failed, written;
  // The whole file is read before any satellite file changes.
  const bool imported = config->GetSatelliteNativePath(folder) == ERROR_SUCCESS && !folder.IsEmpty() &&
                        m_pLibrary->ReadFile(path, &satellites) == COrbitabLibrary::ReadResult::kRead &&
                        ImportTransponders(folder, satellites, m_In.merge, kPolVertical, &failed, &written);
  // Files that failed are named one by one even when others were written; one written satellite is
  // enough to go on.
  for (const CString& file : failed) Report(kInvalidText, file, kSatelliteText, MB_OK);
  // A file without a satellite that could be written leaves the port without one: not a success.
  if (!imported || written.empty()) {
    Report(kFailedText, path, kCaptionText, MB_ICONEXCLAMATION);
    return false;
  }
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (!key) return false;
  // The type is read from the device's configuration and not from the received record; a failed
  // read counts as 0.
  DWORD connectType = 0;
  if (config->GetConnectType(key, &connectType) != ERROR_SUCCESS) connectType = 0;
  // Position and connect type decide where the written satellites go: with a direct dish (type 1,
  // position 0) the first of them becomes the dish's satellite.
  AssignImportedSatellites(*config, key, static_cast<int>(connectType), m_In.position, written);
  return true;
}

void CSettingWizardDvbsImportFilePage::OpenFileEntry(CFsBase* entry) {
  // The move to the next step frees the rows' entries: nothing of entry is read after it.
  const CString path = entry->m_strPath;
  CPageLinker* linker = m_pLinker;
  if (linker == nullptr || !RunImport(path)) return;
  // Puts the LNB step next before moving on, and only if it is not there already.
  InsertUnlessNext(*linker, kLnbPage);
  // The merge choice ends here: an import record {0, 1, 3} goes on as the port record {0, 1}.
  m_Out = {m_In.position, m_In.value};
  const CPageRecord record(m_Out);
  linker->ActivateNextWizardPage(&record);
}
