// WizardSatellitePages.cpp: the wizard's satellite choice, satellite information and transponder
// steps over the satellite folder and the device's antenna configuration.
#include "ui/pages/satellite/WizardSatellitePages.h"

#include <cwchar>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/FileApi.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/WizardRules.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 120;
constexpr int kNoneText = 192, kNewSatelliteText = 210, kNewNameText = 376;
constexpr int kSatelliteInfoPage = 99, kSatelliteDataPage = 100, kLnbPage = 103;
// Compared with the high word of wParam in WM_COMMAND, where Windows puts the control's
// notification code.
constexpr UINT kSelectionChanged = 1;
constexpr int kBadValueText = 1034, kPositionText = 388, kNameText = 377, kFrequencyText = 404, kSymbolRateText = 383;
constexpr int kDuplicateText = 1042, kOverwriteText = 1048, kWriteFailedText = 1049;
constexpr const wchar_t* kBoxCaption = L"Zantivo Center";
constexpr int kAutoFecText = 306, kUnknownText = 252;
// Indexed by FEC code minus 1, as code 0 is the automatic setting. The data page fills its FEC box
// from this array in the same order, so reordering it would change the codes that Apply stores.
constexpr const wchar_t* kFecTexts[] = {L"1/2", L"2/3", L"3/4", L"4/5", L"5/6", L"6/7", L"7/8",
                                         L"1/4", L"1/3", L"2/5", L"3/5", L"8/9", L"9/10"};
// Indexed by polarisation code minus 1: code 1 shows text 386 and code 4 shows text 690.
constexpr int kPolarisationTexts[] = {386, 385, 689, 690};

// Gives an empty string when the page has no resource holder, so callers can use the result
// without a test.
CString Text(const CMorlPage& page, int id) {
  CString text;
  if (CResHolder* res = page.GetResHolder()) res->LoadStrById(id, &text);
  return text;
}

// Opens the key of the device currently selected in the host. The result is null without a
// configuration or a host, so callers must test it; a usable key also proves that GetConfigure()
// is not null.
zanti::config::DeviceKey OpenKey(const CMorlPage& page) {
  CMorlConfigure* config = page.GetConfigure();
  const PageHost* host = page.Host();
  if (config == nullptr || host == nullptr) return nullptr;
  return config->OpenDeviceKey(host->views.GetCurrentDeviceName());
}

// On success a non-empty folder ends in a separator, because callers append the file name
// directly. On failure the text in folder is not to be used.
bool SatelliteFolder(const CMorlPage& page, CString& folder) {
  CMorlConfigure* config = page.GetConfigure();
  if (config == nullptr || config->GetSatelliteNativePath(folder) != ERROR_SUCCESS) return false;
  if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
  return true;
}

// Returns 0 when there is no host to show the box, which differs from IDYES, so a question that
// could not be asked counts as refused.
int Box(const CMorlPage& page, const CString& text, const CString& caption, UINT type) {
  const PageHost* host = page.Host();
  return host != nullptr ? host->boxes.ShowMessageBox(text, caption, type, nullptr, FALSE) : 0;
}

// Text 1034 with the field's name, captioned with it.
void BadValueBox(const CMorlPage& page, int fieldText) {
  CString line;
  // The resource text serves as the format string, so its placeholders must fit the single string
  // argument passed here.
  line.Format(Text(page, kBadValueText).GetString(), Text(page, fieldText).GetString());
  Box(page, line, Text(page, fieldText), MB_OK | MB_ICONEXCLAMATION);
}

CString WindowText(const CMorlPage& page, UINT id) {
  CString text;
  if (CWnd* wnd = page.GetCtrl(id)) wnd->GetWindowText(text);
  return text;
}

// Reads leading decimal digits and ignores what follows: "27500x" gives 27500, and empty or
// non-numeric text gives 0, which Apply rejects.
int IntOf(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

// Runs fn and reports the message as handled only for a selection change of the control with this
// id. Otherwise it returns FALSE and leaves *result alone, so that callers can try the next
// control or the base class.
template <class Fn>
BOOL ConsumeSelection(UINT message, WPARAM wParam, UINT id, LRESULT* result, Fn fn) {
  if (message != WM_COMMAND || HIWORD(wParam) != kSelectionChanged || LOWORD(wParam) != id) return FALSE;
  fn();
  if (result != nullptr) *result = 0;
  return TRUE;
}
}  // namespace

// --- select satellite ---

CSettingWizardDvbsSelectSatellitePage::CSettingWizardDvbsSelectSatellitePage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

// Null when the control is missing or is not a CBitmapComboBox; callers check before use.
CBitmapComboBox* CSettingWizardDvbsSelectSatellitePage::Combo(UINT id) const {
  return dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
}

bool CSettingWizardDvbsSelectSatellitePage::IsMotor() const { return m_nConnectType == kConnectMotor; }

// A record of another type leaves m_In as it was.
void CSettingWizardDvbsSelectSatellitePage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardPort>()) m_In = *in;
}

// Rebuilds both lists from the folder and the device key at each activation. The satellite list
// must be filled before the motor loop, which looks lines up in it, and OnSelectionChanged must
// come last, since it derives its state from the final selection.
BOOL CSettingWizardDvbsSelectSatellitePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  m_nPosition = m_In.position;
  m_nConnectType = m_In.connectType;
  CBitmapComboBox* list = Combo(kSatellites);
  if (list == nullptr) return FALSE;
  list->ResetContent();
  list->AddString(Text(*this, kNoneText));
  list->AddString(Text(*this, kNewSatelliteText));
  // Item 0 is "none" and item 1 "new satellite", the default. Satellites follow, so entry i of
  // m_pList is item i + kFirstSatelliteItem; OnSelectionChanged subtracts the same offset.
  int selection = 1;
  auto key = OpenKey(*this);
  CMorlConfigure* config = GetConfigure();
  // This test also covers config, as OpenKey gives no key without a configuration.
  if (!key) return FALSE;
  CString stored;
  const bool hasStored = config->GetSatName(key, m_nPosition, stored, IsMotor() ? 1 : 0) == ERROR_SUCCESS;
  // A stored "0" stands for no satellite. A stored empty path, which Save writes for a new
  // satellite, leaves the default at item 1.
  if (hasStored && stored == L"0") selection = 0;
  CString folder;
  if (!SatelliteFolder(*this, folder)) return FALSE;
  m_pList = LoadSatelliteFolder(folder);
  for (size_t i = 0; i < m_pList->size(); ++i) {
    const CSatelliteInfo& sat = *(*m_pList)[i];
    list->AddString(SatelliteLine(sat.m_nPosition, sat.m_strName));
    // Matches by file path and not by name, so the selection holds when two satellites share a
    // name.
    if (hasStored && !stored.IsEmpty() && sat.m_strFilePath == stored) selection = static_cast<int>(i) + kFirstSatelliteItem;
  }
  list->SetCurSel(selection);
  // The button does nothing on this step: not offered.
  ShowCtrl(kButton, SW_HIDE);

  const int ports = SwitchInputCount(m_nConnectType);
  m_bPortRow = IsSwitchConnectType(m_nConnectType);
  if (CBitmapComboBox* portList = Combo(kPorts)) {
    portList->ResetContent();
    // Ports count from 1 and items from 0, so port n is item n - 1. A port without a stored path
    // or a loadable file shows its bare number, such as "3".
    for (int n = 1; n <= ports; ++n) {
      CString line;
      CString path;
      std::unique_ptr<CSatelliteInfo> sat;
      if (config->GetSatName(key, n, path, 0) == ERROR_SUCCESS && !path.IsEmpty()) sat = LoadSatelliteFile(path);
      if (sat) line.Format(L"%d - %s", n, SatelliteLine(sat->m_nPosition, sat->m_strName).GetString());
      else line.Format(L"%d", n);
      portList->AddString(line);
    }
    portList->SetCurSel(m_nPosition - 1);
  }
  // With a motor, each satellite already stored at a position gets that position added to its
  // line, for example "... - Pos4". Positions without a path or a loadable file are skipped.
  if (IsMotor()) {
    for (int p = kFirstPosition; p <= kLastPosition; ++p) {
      CString path;
      if (config->GetSatName(key, p, path, 1) != ERROR_SUCCESS || path.IsEmpty()) continue;
      std::unique_ptr<CSatelliteInfo> sat = LoadSatelliteFile(path);
      if (!sat) continue;
      const int item = list->FindStringExact(-1, SatelliteLine(sat->m_nPosition, sat->m_strName));
      // Skips both a failed search, which gives a negative index, and a hit on one of the two
      // fixed entries.
      if (item < kFirstSatelliteItem) continue;
      CString line;
      line.Format(L"%s - Pos%d", SatelliteLine(sat->m_nPosition, sat->m_strName).GetString(), p);
      // The item is replaced at the same index, which keeps the list parallel to m_pList. The
      // selection is saved first and set again, as deleting the selected item would lose it.
      const int keep = list->GetCurSel();
      list->DeleteString(item);
      list->InsertString(item, line);
      list->SetCurSel(keep);
    }
  }
  // The default skin lays the port row out above the satellite row.
  ShowCtrl(kPortLabel, m_bPortRow ? SW_SHOW : SW_HIDE);
  ShowCtrl(kPorts, m_bPortRow ? SW_SHOW : SW_HIDE);
  // Called directly to bring the Next button, m_pChosen and the motor position into line with the
  // selection made above.
  OnSelectionChanged();
  return TRUE;
}

// Derives everything that depends on the chosen item: whether Next is enabled, m_pChosen and, with
// a motor, the position to store under. Without a motor m_nPosition is left alone.
void CSettingWizardDvbsSelectSatellitePage::OnSelectionChanged() {
  CBitmapComboBox* list = Combo(kSatellites);
  const int selection = list != nullptr ? list->GetCurSel() : -1;
  EnableCtrl(ids::kWizardNext, selection != 0 ? TRUE : FALSE);
  // m_pChosen points into m_pList and does not own the satellite. It stays null for "none" and
  // "new satellite", and Save relies on that.
  m_pChosen = nullptr;
  if (m_pList && selection >= kFirstSatelliteItem && selection - kFirstSatelliteItem < static_cast<int>(m_pList->size()))
    m_pChosen = (*m_pList)[static_cast<size_t>(selection - kFirstSatelliteItem)].get();
  if (!IsMotor()) return;
  auto key = OpenKey(*this);
  if (!key) return;
  // Stays empty for "none" and "new satellite". An empty path matches no position below, so those
  // two go on to the first free one.
  const CString wanted = m_pChosen != nullptr ? m_pChosen->m_strFilePath : CString();
  // Zero means that no free position has been found. A satellite already stored keeps its
  // position; otherwise the first gap is taken, so with the first two positions in use it gets the
  // third. If none is free, m_nPosition keeps its value.
  int firstFree = 0;
  for (int p = kFirstPosition; p <= kLastPosition; ++p) {
    CString path;
    const bool has = GetConfigure()->GetSatName(key, p, path, 1) == ERROR_SUCCESS && !path.IsEmpty();
    if (has && path == wanted) {
      m_nPosition = p;
      return;
    }
    if (!has && firstFree == 0) firstFree = p;
  }
  if (firstFree != 0) m_nPosition = firstFree;
}

// Selects the satellite named in the port's line by searching that line for each name in list
// order; the first hit wins. A bare port number matches no satellite name unless the name is part
// of it, so the selection usually falls to "none", which disables Next.
void CSettingWizardDvbsSelectSatellitePage::OnPortChanged() {
  CBitmapComboBox* ports = Combo(kPorts);
  CBitmapComboBox* list = Combo(kSatellites);
  if (ports == nullptr || list == nullptr) return;
  CString item;
  if (ports->GetCurSel() >= 0) ports->GetLBText(ports->GetCurSel(), item);
  int selection = 0;
  for (size_t i = 0; m_pList && i < m_pList->size(); ++i) {
    if (item.Find((*m_pList)[i]->m_strName) >= 0) {
      selection = static_cast<int>(i) + kFirstSatelliteItem;
      break;
    }
  }
  list->SetCurSel(selection);
  OnSelectionChanged();
}

// Settles m_Out, which the forward step sends on and Back later reads, and stores the choice under
// its position. It must run before either use of m_Out in the Next branch.
void CSettingWizardDvbsSelectSatellitePage::Save() {
  CBitmapComboBox* ports = Combo(kPorts);
  if (IsSwitchConnectType(m_nConnectType)) {
    m_Out = {(ports != nullptr ? ports->GetCurSel() : 0) + 1, m_nConnectType};
  } else if (IsMotor()) {
    m_Out = {m_nPosition, kConnectMotor};
  } else {
    // A direct connection has neither port nor motor position, so its satellite is stored under
    // position 0.
    m_Out = {0, kConnectDirect};
  }
  m_nPosition = m_Out.position;
  CBitmapComboBox* list = Combo(kSatellites);
  // A new satellite has no file yet, so an empty path is stored for now; the information page
  // replaces it once the file is written. With "none" selected nothing is stored.
  const bool isNew = list != nullptr && list->GetCurSel() == 1;
  if (auto key = OpenKey(*this); key && (isNew || m_pChosen != nullptr))
    GetConfigure()->SetSatName(key, m_Out.position, isNew ? L"" : m_pChosen->m_strFilePath.GetString(), IsMotor() ? 1 : 0);
}

BOOL CSettingWizardDvbsSelectSatellitePage::OnBtnClicked(UINT id) {
  switch (id) {
    case ids::kWizardNext: {
      if (m_pLinker == nullptr) return TRUE;
      CBitmapComboBox* list = Combo(kSatellites);
      // Repeats the rule behind the disabled button, so that Next does nothing for "none" even if
      // the click arrives another way.
      if (list == nullptr || list->GetCurSel() == 0) return TRUE;
      Save();
      m_bLeftForward = true;
      // Two routes lead on: a new satellite goes through the information page first, an existing
      // one straight to the LNB page. Each page is inserted only if it is not already next.
      if (list->GetCurSel() == 1) {
        InsertUnlessNext(*m_pLinker, kSatelliteInfoPage);
        DvbsWizardSatellite record{m_Out.position, kNewSatelliteMode, m_nConnectType, 0};
        // Copied to locals because the lines after the move still need both values.
        const int connectType = m_nConnectType;
        CPageLinker* linker = m_pLinker;
        // The move may leave this page: nothing of it is read afterwards.
        const CPageRecord sent(record);
        // The information page takes the record's connect type only while its own is 0, so the
        // current type is also handed over directly. The cast skips this if another page became
        // active.
        if (linker->ActivateNextWizardPage(&sent))
          if (auto* info = dynamic_cast<CSettingWizardDvbsSatelliteInfoPage*>(linker->GetActivePage()))
            info->SetConnectType(connectType);
      } else {
        InsertUnlessNext(*m_pLinker, kLnbPage);
        const CPageRecord sent(m_Out);
        m_pLinker->ActivateNextWizardPage(&sent);
      }
      return TRUE;
    }
    case ids::kWizardBack:
      // Applies only after a forward step from this page with a switch. One is taken off the
      // stored total, and the test for more than 1 keeps it from falling below 1: 3 becomes 2,
      // while 1 stays.
      if (m_bLeftForward && IsSwitchConnectType(m_Out.connectType)) {
        auto key = OpenKey(*this);
        DWORD saved = 0;
        if (key && GetConfigure()->GetTotalSwitchSaved(key, &saved) == ERROR_SUCCESS && saved > 1)
          GetConfigure()->SetTotalSwitchSaved(key, saved - 1);
      }
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousWizardPage();
      return TRUE;
    case ids::kWizardSkip:
    case kButton:
      return TRUE;
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingWizardDvbsSelectSatellitePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (ConsumeSelection(message, wParam, kSatellites, result, [this] { OnSelectionChanged(); })) return TRUE;
  if (ConsumeSelection(message, wParam, kPorts, result, [this] { OnPortChanged(); })) return TRUE;
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// Left and Right move between the satellite list and the buttons: from the list to Back, and from
// another focused control, except the video window, to the list. What remains goes to
// WizardArrowKey and then to the base class.
BOOL CSettingWizardDvbsSelectSatellitePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrowKey(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  CWnd* satellites = GetCtrl(kSatellites);
  const bool onList = focus != nullptr && satellites != nullptr && focus->GetSafeHwnd() == satellites->GetSafeHwnd();
  if (onList) {
    if (key == VK_LEFT || key == VK_RIGHT)
      if (CWnd* back = GetCtrl(ids::kWizardBack)) back->SetFocus();
    return TRUE;  // Up and Down stay with the list
  }
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool onVideo = focus != nullptr && video != nullptr && focus->GetSafeHwnd() == video->GetSafeHwnd();
  if ((key == VK_LEFT || key == VK_RIGHT) && focus != nullptr && !onVideo) {
    if (satellites != nullptr) satellites->SetFocus();
    return TRUE;
  }
  if (WizardArrowKey(*this, key, {kSatellites, kSatellites, kSatellites})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

void CSettingWizardDvbsSelectSatellitePage::Deactivated() {
  // Cleared together with the list, because it points into m_pList and would dangle after the
  // reset.
  m_pChosen = nullptr;
  m_pList.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// --- satellite information ---

CSettingWizardDvbsSatelliteInfoPage::CSettingWizardDvbsSatelliteInfoPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

// The record's connect type is taken only while the page has none, so an earlier value survives a
// later activation until SetConnectType is called.
void CSettingWizardDvbsSatelliteInfoPage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardSatellite>()) m_In = *in;
  if (m_nConnectType == 0) m_nConnectType = m_In.connectType;
}

// In new mode the fields get defaults: the standard name, 0.0 degrees and east. In edit mode they
// come from the folder entry that m_In.index names.
BOOL CSettingWizardDvbsSatelliteInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  if (m_In.mode == kNewSatelliteMode) {
    m_bWest = false;
    SetCtrlText(kName, kNewNameText);
    if (CWnd* wnd = GetCtrl(kPosition)) wnd->SetWindowText(L"0.0");
  } else {
    CString folder;
    if (!SatelliteFolder(*this, folder)) return FALSE;
    m_pList = LoadSatelliteFolder(folder);
    // The index is a list item number, so the offset of the fixed entries comes off. The folder is
    // read anew here and may hold fewer files than when the index was made, hence the range check.
    const int at = m_In.index - kFirstSatelliteItem;
    if (at < 0 || at >= static_cast<int>(m_pList->size())) return FALSE;
    const CSatelliteInfo& sat = *(*m_pList)[static_cast<size_t>(at)];
    if (CWnd* wnd = GetCtrl(kName)) wnd->SetWindowText(sat.m_strName);
    // Also sets m_bWest, so it has to run before CheckRadio below picks the east or west button.
    const double degrees = PositionToLongitude(sat.m_nPosition, &m_bWest);
    CString text;
    text.Format(L"%03.1f", degrees);
    if (CWnd* wnd = GetCtrl(kPosition)) wnd->SetWindowText(text);
  }
  CheckRadio(*this, {kEast, kWest}, m_bWest ? kWest : kEast);
  return TRUE;
}

void CSettingWizardDvbsSatelliteInfoPage::Deactivated() {
  m_pList.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Checks the fields first and writes only when both are valid; false keeps the user on the page.
// New mode creates one file and links it to the position, while edit mode changes an entry of the
// loaded list and saves the folder.
bool CSettingWizardDvbsSatelliteInfoPage::Save() {
  float value = -1.0f;
  const CString positionText = WindowText(*this, kPosition);
  int position = 0;
  // One rule for every longitude: 0 to under 360 degrees, rounded to a tenth.
  if (std::swscanf(positionText.GetString(), L"%f", &value) != 1 || !LongitudeToPosition(value, m_bWest, &position)) {
    BadValueBox(*this, kPositionText);
    return false;
  }
  CString name = WindowText(*this, kName);
  name.Trim();
  if (name.IsEmpty()) {
    BadValueBox(*this, kNameText);
    return false;
  }
  if (CWnd* wnd = GetCtrl(kName)) wnd->SetWindowText(name);
  CString folder;
  if (!SatelliteFolder(*this, folder)) return false;
  if (m_In.mode == kNewSatelliteMode) {
    // Only the file name goes through SafeSatelliteFileName; the name inside the file stays as
    // typed, apart from the trimmed ends.
    const CString path = folder + SafeSatelliteFileName(name) + L".xml";
    // A new satellite never replaces another's file unasked.
    if (PathFileExistsW(path.GetString())) {
      CString question;
      question.Format(Text(*this, kOverwriteText).GetString(), name.GetString());
      if (Box(*this, question, Text(*this, kNameText), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    }
    CSatelliteInfo sat;
    sat.m_bModified = 1;
    sat.m_nPosition = position;
    sat.m_strName = name;
    if (FAILED(SaveSatelliteFile(path, sat))) {
      CString line;
      line.Format(Text(*this, kWriteFailedText).GetString(), path.GetString());
      Box(*this, line, Text(*this, kNameText), MB_OK | MB_ICONERROR);
      return false;
    }
    // Done after the file has been written, so a failed write leaves the configuration without a
    // path to it. The last argument, 1 for a motor and 0 otherwise, must agree with the one
    // StoredPath uses on the next page.
    if (IsUsableConnectType(m_nConnectType))
      if (auto key = OpenKey(*this)) GetConfigure()->SetSatName(key, m_In.position, path, m_nConnectType == kConnectMotor ? 1 : 0);
    return true;
  }
  if (!m_pList) m_pList = LoadSatelliteFolder(folder);
  // Same offset and range check as in Activated, repeated because the list may just have been
  // loaded again.
  const int at = m_In.index - kFirstSatelliteItem;
  if (at < 0 || at >= static_cast<int>(m_pList->size())) return false;
  CSatelliteInfo& sat = *(*m_pList)[static_cast<size_t>(at)];
  sat.m_strName = name;
  sat.m_nPosition = position;
  sat.m_bModified = 1;
  // An empty result counts as success; anything in it keeps the page open.
  return SaveSatelliteFolder(folder, *m_pList).empty();
}

BOOL CSettingWizardDvbsSatelliteInfoPage::OnBtnClicked(UINT id) {
  if (id == kEast || id == kWest) {
    m_bWest = id == kWest;
    CheckRadio(*this, {kEast, kWest}, id);
    return TRUE;
  }
  if (id != static_cast<UINT>(ids::kWizardNext)) return CMorlPage::OnBtnClicked(id);
  // Save runs first, so with bad input or a failed write the page order stays unchanged and no
  // move takes place.
  if (!Save() || m_pLinker == nullptr) return TRUE;
  InsertUnlessNext(*m_pLinker, kSatelliteDataPage);
  // The position and mode pass through unchanged: the data page finds the satellite's file by
  // position and uses the mode to decide whether to fill its list.
  DvbsWizardSatellite record{m_In.position, m_In.mode, m_nConnectType, 0};
  const int connectType = m_nConnectType;
  CPageLinker* linker = m_pLinker;
  const CPageRecord sent(record);
  if (linker->ActivateNextWizardPage(&sent))
    if (auto* data = dynamic_cast<CSettingWizardDvbsSatelliteDataPage*>(linker->GetActivePage())) data->SetConnectType(connectType);
  return TRUE;
}

BOOL CSettingWizardDvbsSatelliteInfoPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (WizardArrowKey(*this, key, {kName, kWest, kName})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- transponder data ---

CSettingWizardDvbsSatelliteDataPage::CSettingWizardDvbsSatelliteDataPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

CBitmapComboBox* CSettingWizardDvbsSatelliteDataPage::Combo(UINT id) const {
  return dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
}

void CSettingWizardDvbsSatelliteDataPage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardSatellite>()) m_In = *in;
  if (m_nConnectType == 0) m_nConnectType = m_In.connectType;
}

// Looks up the path under the position and motor flag with which it was stored. Position and
// connect type must therefore still match the earlier steps; false also covers a stored but empty
// path.
bool CSettingWizardDvbsSatelliteDataPage::StoredPath(CString& path) const {
  auto key = OpenKey(*this);
  return key && GetConfigure()->GetSatName(key, m_In.position, path, m_nConnectType == kConnectMotor ? 1 : 0) == ERROR_SUCCESS &&
         !path.IsEmpty();
}

// Builds the list line from frequency, symbol rate, FEC and polarisation. FEC code 0 gives the
// automatic text, 3 gives "3/4", and 14 is out of range and gives the unknown text.
CString CSettingWizardDvbsSatelliteDataPage::LineOf(const CSatelliteProgram& t) const {
  const CString fec = t.m_nFEC == 0 ? Text(*this, kAutoFecText)
                      : t.m_nFEC >= 1 && t.m_nFEC <= 13 ? CString(kFecTexts[t.m_nFEC - 1])
                                                         : Text(*this, kUnknownText);
  const CString pol = t.m_nPolarization >= 1 && t.m_nPolarization <= 4 ? Text(*this, kPolarisationTexts[t.m_nPolarization - 1])
                                                                         : Text(*this, kUnknownText);
  CString line;
  line.Format(L"%d %d %s %s", t.m_nFrequency, t.m_nSymbolRate, fec.GetString(), pol.GetString());
  return line;
}

// Switches just the controls that need an existing transponder. Add is left out, as it must work
// on an empty list.
void CSettingWizardDvbsSatelliteDataPage::EnableList(bool on) {
  for (UINT id : {kList, kChange, kDelete}) EnableCtrl(id, on ? TRUE : FALSE);
}

// Fills the selection boxes, then loads the file stored for the position; without a path or a
// loadable file the activation fails. List item i stands for m_Programs[i], and Apply and Delete
// have to keep it so.
BOOL CSettingWizardDvbsSatelliteDataPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  for (UINT id : {kFrequency, kSymbolRate})
    if (CWnd* wnd = GetCtrl(id)) wnd->SetWindowText(L"0");
  if (CBitmapComboBox* fec = Combo(kFec)) {
    fec->ResetContent();
    fec->AddString(Text(*this, kAutoFecText));
    for (const wchar_t* text : kFecTexts) fec->AddString(text);
    fec->SetCurSel(0);
  }
  if (CBitmapComboBox* pol = Combo(kPolarisation)) {
    pol->ResetContent();
    for (int text : kPolarisationTexts) pol->AddString(Text(*this, text));
    pol->SetCurSel(0);
  }
  CString path;
  if (!StoredPath(path)) return FALSE;
  m_pSatellite = LoadSatelliteFile(path);
  if (!m_pSatellite) return FALSE;
  CBitmapComboBox* list = Combo(kList);
  if (list != nullptr) list->ResetContent();
  if (m_In.mode == kNewSatelliteMode || m_pSatellite->m_Programs.empty()) {
    EnableList(false);
    return TRUE;
  }
  EnableList(true);
  for (const auto& t : m_pSatellite->m_Programs)
    if (list != nullptr) list->AddString(LineOf(*t));
  if (list != nullptr) list->SetCurSel(0);
  ShowTransponder(0);
  return TRUE;
}

void CSettingWizardDvbsSatelliteDataPage::Deactivated() {
  m_pSatellite.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// The range check also absorbs -1, the index of an empty selection, so callers can pass
// GetCurSel() directly.
void CSettingWizardDvbsSatelliteDataPage::ShowTransponder(int index) {
  if (!m_pSatellite || index < 0 || index >= static_cast<int>(m_pSatellite->m_Programs.size())) return;
  const CSatelliteProgram& t = *m_pSatellite->m_Programs[static_cast<size_t>(index)];
  CString text;
  text.Format(L"%d", t.m_nFrequency);
  if (CWnd* wnd = GetCtrl(kFrequency)) wnd->SetWindowText(text);
  text.Format(L"%d", t.m_nSymbolRate);
  if (CWnd* wnd = GetCtrl(kSymbolRate)) wnd->SetWindowText(text);
  // The item number equals the FEC code because the automatic entry is item 0. Polarisation codes
  // start at 1, hence the minus 1 on the next line.
  if (CBitmapComboBox* fec = Combo(kFec)) fec->SetCurSel(t.m_nFEC);
  if (CBitmapComboBox* pol = Combo(kPolarisation)) pol->SetCurSel(t.m_nPolarization - 1);
}

// Serves both Add and Change. It alters only m_pSatellite and the list; the file is written when
// Next is pressed. All checks come before the first change, so rejected input leaves the data
// untouched.
void CSettingWizardDvbsSatelliteDataPage::Apply(bool change) {
  if (!m_pSatellite) return;
  const int frequency = IntOf(WindowText(*this, kFrequency));
  const int symbolRate = IntOf(WindowText(*this, kSymbolRate));
  if (frequency <= 0) return BadValueBox(*this, kFrequencyText);
  if (symbolRate <= 0) return BadValueBox(*this, kSymbolRateText);
  CBitmapComboBox* fec = Combo(kFec);
  CBitmapComboBox* pol = Combo(kPolarisation);
  CBitmapComboBox* list = Combo(kList);
  const int fecCode = fec != nullptr ? fec->GetCurSel() : 0;
  const int polCode = (pol != nullptr ? pol->GetCurSel() : 0) + 1;
  const int selected = list != nullptr ? list->GetCurSel() : -1;
  // Must come before the loop and the indexing below, as selected is -1 when nothing is selected.
  if (change && (selected < 0 || selected >= static_cast<int>(m_pSatellite->m_Programs.size()))) return;
  auto& programs = m_pSatellite->m_Programs;
  for (size_t i = 0; i < programs.size(); ++i) {
    // The entry being changed is not compared with itself; otherwise changing just its symbol rate
    // would be reported as a duplicate.
    if (change && static_cast<int>(i) == selected) continue;
    // Frequency and polarisation together identify a transponder. The same frequency with another
    // polarisation is accepted, while a different symbol rate or FEC does not make an entry
    // distinct.
    if (programs[i]->m_nFrequency == frequency && programs[i]->m_nPolarization == polCode) {
      Box(*this, Text(*this, kDuplicateText), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  m_pSatellite->m_bModified = 1;
  CSatelliteProgram* target = nullptr;
  if (change) {
    target = programs[static_cast<size_t>(selected)].get();
  } else {
    // Tested before the push, while the vector still shows whether this is the first transponder
    // and the list controls need enabling.
    if (programs.empty()) EnableList(true);
    programs.push_back(std::make_unique<CSatelliteProgram>());
    // Borrowed from the vector, which keeps ownership through its unique_ptr.
    target = programs.back().get();
  }
  target->m_nFrequency = frequency;
  target->m_nSymbolRate = symbolRate;
  target->m_nFEC = fecCode;
  target->m_nPolarization = polCode;
  if (list == nullptr) return;
  if (change) {
    // The line is replaced at its old index, so list and vector stay parallel, and then selected
    // again.
    list->DeleteString(selected);
    list->InsertString(selected, LineOf(*target));
    list->SetCurSel(selected);
  } else {
    list->SetCurSel(list->AddString(LineOf(*target)));
  }
}

// Removes the selected transponder from both the list and the vector. As with Apply, the file does
// not change until Next.
void CSettingWizardDvbsSatelliteDataPage::Delete() {
  CBitmapComboBox* list = Combo(kList);
  if (!m_pSatellite || list == nullptr) return;
  auto& programs = m_pSatellite->m_Programs;
  const int selected = list->GetCurSel();
  if (selected < 0 || selected >= static_cast<int>(programs.size())) return;
  list->DeleteString(selected);
  programs.erase(programs.begin() + selected);
  m_pSatellite->m_bModified = 1;
  if (programs.empty()) {
    EnableList(false);
    return;
  }
  // The entry that moved up takes the selection, or the one before it if the last was deleted.
  // With three entries, deleting index 2 selects 1, and deleting index 0 selects the new 0.
  const int now = selected < static_cast<int>(programs.size()) ? selected : selected - 1;
  list->SetCurSel(now);
  ShowTransponder(now);
}

BOOL CSettingWizardDvbsSatelliteDataPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kAdd: Apply(false); return TRUE;
    case kChange: Apply(true); return TRUE;
    case kDelete: Delete(); return TRUE;
    case ids::kWizardNext: {
      CString path;
      if (!StoredPath(path) || !m_pSatellite || m_pLinker == nullptr) return TRUE;
      // Must come before the move, because Deactivated drops m_pSatellite and the edits made by
      // Add, Change and Delete with it.
      SaveSatelliteFile(path, *m_pSatellite);
      InsertUnlessNext(*m_pLinker, kLnbPage);
      DvbsWizardPort out{m_In.position, m_nConnectType};
      const CPageRecord sent(out);
      m_pLinker->ActivateNextWizardPage(&sent);
      return TRUE;
    }
    case ids::kWizardBack: {
      if (m_pLinker == nullptr) return TRUE;
      // Back to the information step in edit mode on this satellite; a satellite the folder no
      // longer lists opens there as a new one.
      DvbsWizardSatellite record{m_In.position, kNewSatelliteMode, m_nConnectType, 0};
      CString folder;
      if (m_pSatellite && SatelliteFolder(*this, folder)) {
        std::unique_ptr<CSatelliteList> listing = LoadSatelliteFolder(folder);
        for (size_t i = 0; i < listing->size(); ++i) {
          if ((*listing)[i]->m_strName != m_pSatellite->m_strName) continue;
          record.mode = kEditSatelliteMode;
          // Adds the offset that the information page subtracts again, so the first satellite in
          // the folder arrives there as index 0.
          record.index = static_cast<int>(i) + kFirstSatelliteItem;
          break;
        }
      }
      const CPageRecord sent(record);
      m_pLinker->ActivatePreviousWizardPageWithData(&sent);
      return TRUE;
    }
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingWizardDvbsSatelliteDataPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (ConsumeSelection(message, wParam, kList, result, [this] {
        if (CBitmapComboBox* list = Combo(kList)) ShowTransponder(list->GetCurSel());
      }))
    return TRUE;
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// The special routes below must be tried before WizardArrowKey, which handles only what they leave
// over. Without a focused window, arrow keys are consumed and nothing moves.
BOOL CSettingWizardDvbsSatelliteDataPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrowKey(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return TRUE;
  CWnd* listWnd = GetCtrl(kList);
  const bool listOn = listWnd != nullptr && listWnd->IsWindowEnabled();
  // The entry point of the page: the list when it is enabled, otherwise the frequency field, so
  // focus is not sent to a disabled list.
  const UINT a = listOn ? kList : kFrequency;
  auto is = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return c != nullptr && c->GetSafeHwnd() == focus->GetSafeHwnd();
  };
  auto focusOn = [&](UINT id) {
    if (CWnd* c = GetCtrl(id)) c->SetFocus();
  };
  // Up and Down wrap around: Up from the list goes to polarisation, and Down from polarisation
  // goes back to the entry point. The comma expression moves the focus and then returns TRUE.
  if (key == VK_UP && is(kList)) return focusOn(kPolarisation), TRUE;
  if (key == VK_UP && is(kFrequency)) return focusOn(listOn ? kList : kPolarisation), TRUE;
  if (key == VK_DOWN && is(kPolarisation)) return focusOn(a), TRUE;
  if ((key == VK_LEFT || key == VK_RIGHT) &&
      (is(kChange) || is(kAdd) || is(kDelete) || is(ids::kWizardBack) || is(ids::kWizardNext) || is(ids::kWizardSlot)))
    return focusOn(a), TRUE;
  if (WizardArrowKey(*this, key, {a, kPolarisation, a})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
