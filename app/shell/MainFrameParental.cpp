// MainFrameParental.cpp: the frame's parental control: the per-view rating check and the
// block of picture and sound, the parental password that opens the lock for the rest of the
// run, and the three rating-region tables kept in the user data folder.
#include "app/config/CommandIds.h"
#include "app/shell/MainFrame.h"

#include <algorithm>
#include <string>

#include "app/config/DownloadedDimensionSetting.h"
#include "app/shell/FrameActionSupport.h"
#include "app/shell/ParentalDecision.h"
#include "app/shell/ProgramLookup.h"
#include "app/shell/SkinFormat.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ArchiveBytes.h"
#include "engine/program/WholeFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileApi.h"
#include "ui/pages/framework/MorlPage.h"

namespace ids = zanti::ids;

namespace pc = zanti::shell::parental;
namespace vs = video_state;
using zanti::shell::actions::DeviceKey;
using zanti::shell::FindOrNull;
using ZANTITV::LOG::Logger;

namespace {

// A rating of 255 takes the unrated path in CheckParentalControl even though the lookup itself
// succeeded.
constexpr int kDvbNoRating = 255;
constexpr LONG kMaxDeliveredTables = 16;
// A table file holds at most 20 dimensions of 16 values with short texts; anything much
// larger is not one.
constexpr size_t kMaxTableFileBytes = size_t{1} << 20;
// The three tables in m_RatingTables order: region and file.
constexpr struct {
  // Compared with the first byte of a delivered record and with the region read back from the
  // file.
  int region;
  // The leading slash is needed because RatingTablePath strips one from the end of the folder.
  const wchar_t* file;
} kTableSlots[3] = {{1, L"/USARRT.dat"}, {2, L"/CANADARRT.dat"}, {5, L"/DownloadRRT.dat"}};

// The index serves both kTableSlots and m_RatingTables: region 5 gives 2, region 3 gives -1.
// GetRatingRegionTable differs, since it answers slot 0 for a region it does not know.
int SlotOfRegion(int region) {
  for (int i = 0; i < 3; ++i)
    if (kTableSlots[i].region == region) return i;
  return -1;
}

bool IsParentalSource(int kind) { return kind == SOURCE_ATSC || kind == SOURCE_DVBT; }

// Decides whether the engine is asked about the partner's sub-stream or about the device's main
// stream. A partner index left over after the zonview mode ends has no effect.
bool IsSub(const CVideoWnd* view, BOOL zonview) { return zonview && view->m_nPartner >= 0; }

void Trace(const wchar_t* line) { OutputDebugStringW(line); }

// The view's programme in the current view's list (else its own), for the guide's lists.
ZANTITV::PROGRAM::BaseProgramInfo* GuideProgramOf(const CVideoWnd* view, const CVideoWnd* current) {
  // Without a list of its own the view gets no programme, even if the current view has one.
  if (!view->m_pProgramList || !current) return nullptr;
  return FindOrNull(current->m_pProgramList ? current->m_pProgramList : view->m_pProgramList, view->m_nProgramUid, 1);
}

// The first event running now in a guide list of the service on either of the programme's
// channel numbers; with bAdvisory only events that carry a content advisory count.
std::unique_ptr<CEpgEntry> RunningEvent(ZANTITV::CONTROL::GuideLists* lists, const ZANTITV::PROGRAM::BaseProgramInfo& program,
                                        int serviceId, bool bAdvisory) {
  // The caller owns the returned entry; null means that nothing suitable is running or that there
  // are no lists.
  if (!lists) return nullptr;
  const int channels[2] = {program.GetChannelNumber(1), program.GetChannelNumber(0)};
  // Read once, so that every event is measured against the same moment.
  const int64_t now = CTime::GetCurrentTime().GetTime();
  for (int i = 0; i < lists->GetCount(); ++i) {
    const CEpgList* list = lists->GetAt(i);
    // The service id counts only together with a matching frequency, so a service with the same id
    // on another channel is passed over.
    if (!list || list->m_nServiceId != serviceId || (list->m_nFrequency != channels[0] && list->m_nFrequency != channels[1]))
      continue;
    for (int e = 0; e < list->GetCount(); ++e) {
      std::unique_ptr<CEpgEntry> event = list->GetEntry(e);
      // Both ends are inclusive, so in the second where two events meet the one earlier in the
      // list wins. With bAdvisory a running event without an advisory is skipped and the search
      // goes on.
      if (event && event->m_tStart <= now && now <= event->m_tEnd && (!bAdvisory || event->GetFirstCAEntry())) return event;
    }
  }
  return nullptr;
}

}  // namespace

// --- the check ---

void CMainFrame::CheckParentalControlAll() {
  // Views in state 0 or 1 are left alone, by the same test as in UnlockParental.
  for (size_t i = 0; i < m_VideoWnds.size(); ++i)
    if (m_VideoWnds[i] && m_VideoWnds[i]->m_nState > 1) CheckParentalControl(static_cast<int>(i));
}

// Both a device key that does not open and a failed read give 0. That is none of the countries
// CheckParentalControl examines, so such a view is released, not blocked. The caller has already
// checked pView and m_pConfigure.
DWORD CMainFrame::ParentalCountryOf(const CVideoWnd* pView) {
  DWORD country = 0;
  DeviceKey key(m_pConfigure.get(), m_MorlControl.GetDeviceDisplayName(pView->m_nDeviceId));
  if (!key || m_pConfigure->GetCountryCode(key.get(), &country) != ERROR_SUCCESS) return 0;
  return country;
}

// Decides anew on each call from the settings and the running programme; m_bStatusText keeps the
// last decision. Country 61 goes by a single DVB rating number, countries 1 and 2 by rating pairs
// read under m_nRatingMode. Where no usable rating is found, ApplyUnrated decides.
void CMainFrame::CheckParentalControl(int nIndex) {
  if (m_VideoWnds.empty() || !m_pConfigure) return;
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view) return;
  const DWORD country = ParentalCountryOf(view);
  DWORD blocking = 0;
  m_pConfigure->GetVChipTVBlocking(&blocking);
  // All of these must hold for a view to be examined. m_bParentalSkip exempts this one view,
  // m_bParentalUnlocked exempts every view. A recording is still examined, a playback is not.
  const bool examined = (country == 1 || country == 2 || country == 61) && blocking && !view->m_bParentalSkip &&
                        !m_bParentalUnlocked && IsParentalSource(view->m_nSourceKind) && view->m_nState != vs::kPlayback;
  if (!examined) {
    // The release runs just when there is something to release, so repeated checks of an unblocked
    // view do not redraw it or touch its buttons.
    if (view->m_bStatusText) {
      view->m_bStatusText = 0;
      SetParentalBlock(nIndex, FALSE, FALSE, FALSE);
    } else {
      // A clear flag does not prove that the sound is on, so the device is asked as well and a
      // remaining mute is lifted.
      LONG muted = 0;
      if (m_MorlControl.DTVGetStreamMute(view->m_nDeviceId, &muted) && muted) SetParentalBlock(nIndex, FALSE, FALSE, FALSE);
    }
    Trace(L"CMainFrame::CheckParentalControl 1 unblock\n");
    return;
  }
  // SetParentalBlock does nothing without a window, so the decision waits for a later check and
  // the flag keeps its value.
  if (!view->GetSafeHwnd()) return;
  if (country == 61) {
    int32_t rating = 0;
    if (GetCurrentDvbRating(nIndex, &rating) && rating != kDvbNoRating) {
      // CheckTvRating also stores the rating text, so it has to run before SetParentalBlock puts
      // that text into the message.
      view->m_bStatusText = CheckTvRating(nIndex, rating) ? 1 : 0;
      SetParentalBlock(nIndex, view->m_bStatusText, FALSE, FALSE);
      return;
    }
    ApplyUnrated(nIndex, false);
    return;
  }
  // Fills the view's rating pairs and region, which the lines below read.
  const BOOL found = GetEitRating(nIndex);
  CString line;
  line.Format(L"[Parental Control] bhasEitRating = %d, bHasPmtRating = %d\n", found, 0);
  Trace(line);
  if (found) {
    std::vector<RatingPair> pairs(view->m_RatingPairs.begin(), view->m_RatingPairs.end());
    // A region without a mode falls through to the unrated path, just like a programme without an
    // advisory.
    const std::optional<int> mode = pc::ModeForRegion(view->m_nRatingRegion, pairs, m_nRatingMode);
    if (mode) {
      // Stored before the decision, because IsRatingBlocked reads the mode from the member and not
      // from an argument.
      m_nRatingMode = *mode;
      // Without dimensions the downloaded table cannot judge the pairs. This run then leaves the
      // flag, the text and the mute as they were.
      if (*mode == pc::kDownloaded && m_RatingTables[2].m_nDimensionCount == 0) {
        // The next run decides, once the downloaded table is here.
        FetchRatingTables(view->m_nDeviceId, 5);
        return;
      }
      view->m_bStatusText = IsRatingBlocked(pairs) ? 1 : 0;
      // Copied first, since BuildRatingText overwrites the member. The new text must be in place
      // before SetParentalBlock formats the message from it.
      const CString before = view->m_strRatingText;
      BuildRatingText(nIndex);
      SetParentalBlock(nIndex, view->m_bStatusText, before != view->m_strRatingText, FALSE);
      return;
    }
  }
  ApplyUnrated(nIndex, true);
}

// Common end of both rating paths when no rating can be used. The view must exist, which
// CheckParentalControl has already made sure of.
void CMainFrame::ApplyUnrated(int nIndex, bool bTrace) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  const CString unrated = SkinText(568, L"Not rated");
  BOOL changed = FALSE;
  if (view->m_strRatingText != unrated) {
    view->m_strRatingText = unrated;
    changed = TRUE;
  }
  // This setting alone decides here, whatever the rating limits are. Starting at 0 lets the
  // programme play if the read stores nothing.
  DWORD blockUnrated = 0;
  m_pConfigure->GetVChipBlockUnratedTV(&blockUnrated);
  view->m_bStatusText = blockUnrated ? 1 : 0;
  if (view->GetSafeHwnd()) SetParentalBlock(nIndex, view->m_bStatusText, changed, FALSE);
  if (bTrace) Trace(L"CMainFrame::CheckParentalControl !bHasParentalRating 1\n");
}

// --- the decisions ---

BOOL CMainFrame::IsRatingBlocked(std::vector<RatingPair> pairs) {
  // Collects the stored settings into one structure and leaves the decision itself to
  // pc::IsRatingBlocked, together with the mode, the pairs and the downloaded table.
  CMorlConfigure* cfg = m_pConfigure.get();
  pc::ParentalSettings s;
  // A failed read and a stored 0 both come out as false.
  auto flag = [](LONG (CMorlConfigure::*get)(DWORD*), CMorlConfigure* c) {
    DWORD v = 0;
    return (c->*get)(&v) == ERROR_SUCCESS && v != 0;
  };
  // Keeps a missing value apart from a stored 0: the first arrives as an empty optional, the
  // second as 0.
  auto optional = [](LONG (CMorlConfigure::*get)(DWORD*), CMorlConfigure* c) -> std::optional<uint32_t> {
    DWORD v = 0;
    if ((c->*get)(&v) != ERROR_SUCCESS) return std::nullopt;
    return v;
  };
  s.tvBlocking = flag(&CMorlConfigure::GetVChipTVBlocking, cfg);
  s.blockUnrated = flag(&CMorlConfigure::GetVChipBlockUnratedTV, cfg);
  s.rating = optional(&CMorlConfigure::GetVChipRating, cfg);
  s.setSubRating = optional(&CMorlConfigure::GetVChipSetTVSubRating, cfg);
  s.subFv = optional(&CMorlConfigure::GetVChipSubRatingFV, cfg);
  s.subD = optional(&CMorlConfigure::GetVChipSubRatingD, cfg);
  s.subL = optional(&CMorlConfigure::GetVChipSubRatingL, cfg);
  s.subS = optional(&CMorlConfigure::GetVChipSubRatingS, cfg);
  s.subV = optional(&CMorlConfigure::GetVChipSubRatingV, cfg);
  DWORD m[7] = {};
  // If the read fails, s.mpaa keeps the values it was constructed with.
  if (cfg->GetMPAA(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6]) == ERROR_SUCCESS) std::copy(m, m + 7, s.mpaa.begin());
  // r0 and r1 are there to satisfy the getters; just the third value, the limit, is used.
  DWORD r0 = 0, r1 = 0, limit = 0;
  if (cfg->GetCanadaEnglang(&r0, &r1, &limit) == ERROR_SUCCESS) s.canadaEnglishLimit = limit;
  if (cfg->GetCanadaFralang(&r0, &r1, &limit) == ERROR_SUCCESS) s.canadaFrenchLimit = limit;
  // The logger gets the text as an argument of %s, so a percent sign inside it is not taken for a
  // format.
  const pc::DecisionLog log{[](const wchar_t* t) { Trace((CString(t) + L"\n").GetString()); },
                            [this](const wchar_t* t) { Logger::Error(m_pLogger, L"%s", t); }};
  // Called back by the decision for the dimensions it needs. A dimension without a stored setting
  // is decoded from 52 zero bytes.
  auto dimension = [this](int32_t d) {
    BYTE record[52] = {};
    GetDownloadedRatingDimension(d, record);
    return DownloadedDimensionSetting::FromBytes(record).Fields();
  };
  return pc::IsRatingBlocked(s, m_nRatingMode, pairs, m_RatingTables[2], dimension, log) ? TRUE : FALSE;
}

// Stores the text and returns the decision. With blocking off it returns before touching the text.
BOOL CMainFrame::CheckTvRating(int nIndex, int32_t nRating) {
  DWORD blocking = 0;
  m_pConfigure->GetVChipTVBlocking(&blocking);
  if (!blocking) return FALSE;
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  // A rating without a text of its own leaves the previous text standing.
  if (const int text = pc::DvbRatingTextId(nRating); text && view) view->m_strRatingText = SkinText(text, nullptr);
  // A missing limit counts as 0, which blocks from the lowest rating on. With limit 3 the tests
  // expect 6 to play and 10 to be blocked.
  DWORD limit = 0;
  m_pConfigure->GetVChipRating(&limit);
  return pc::IsDvbRatingBlocked(limit, nRating) ? TRUE : FALSE;
}

// The caller must supply 52 bytes; the array size in the parameter is not enforced. Reading into a
// local buffer first means a failed read leaves zeros and no partial record.
void CMainFrame::GetDownloadedRatingDimension(int nDimension, BYTE record[52]) {
  std::fill(record, record + 52, BYTE{0});
  BYTE read[52] = {};
  if (m_pConfigure && m_pConfigure->GetDownloadDim(nDimension, read) == ERROR_SUCCESS) std::copy(read, read + 52, record);
}

// --- the programme's rating ---

BOOL CMainFrame::GetEitRating(int nIndex) {
  // Two sources are tried in turn: the engine's rating for the running programme, then the
  // advisory in the guide's lists.
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view) return FALSE;
  // Cleared before anything can fail, so no pairs of an earlier programme survive a FALSE return.
  // The region and the description do keep their old values then.
  view->m_RatingPairs.clear();
  ZANTITV::CONTROL::RatingPairs pairs;
  LONG description = 0, region = 0;
  const bool sub = IsSub(view, m_bZonviewMode);
  const BOOL got = sub ? m_MorlControl.GetCurZonviewEPGRating(view->m_nDeviceId, view->m_nPartner, &pairs, &description, &region)
                       : m_MorlControl.GetCurrentEPGRating(view->m_nDeviceId, &pairs, &description, &region);
  if (got) {
    view->m_RatingPairs.assign(pairs.begin(), pairs.end());
    view->m_nRatingDescription = description;
    view->m_nRatingRegion = region;
    return TRUE;
  }
  // The guide's lists: the event running now on the view's service.
  CVideoWnd* current = GetCurrentVideoWindow();
  const ZANTITV::PROGRAM::BaseProgramInfo* program = GuideProgramOf(view, current);
  // GuideProgramOf gives null when there is no current view, so current can be used without a
  // check below.
  if (!program) return FALSE;
  int serviceId = program->GetServiceId();
  if (sub) {
    // The sub-programmes are listed in the current view's table, so a sub-view's service id comes
    // from there and replaces the programme's own.
    const ZonviewProgramTable& table = current->GetZonviewTable();
    // The entry the sub-view shows, which moves with each reload of the table.
    if (table.IsEmpty() || view->m_nZonviewIndex < 0 || view->m_nZonviewIndex >= table.GetCount()) return FALSE;
    serviceId = ZonviewProgramTable::EntryServiceId(table.GetAt(view->m_nZonviewIndex));
  }
  const std::unique_ptr<CEpgEntry> event = RunningEvent(m_MorlControl.GetEpgList(), *program, serviceId, true);
  if (!event) return FALSE;
  // Not null, because RunningEvent was asked just for events with an advisory. The values are
  // copied into the view, as the event is released on return.
  const CEpgAtscCAEntry* advisory = event->GetFirstCAEntry();
  view->m_RatingPairs.assign(advisory->m_Pairs.begin(), advisory->m_Pairs.end());
  view->m_nRatingDescription = advisory->m_nPairCount;
  view->m_nRatingRegion = advisory->m_nRegion;
  return TRUE;
}

// On FALSE the caller's value is left untouched.
BOOL CMainFrame::GetCurrentDvbRating(int nIndex, int32_t* pnRating) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view || !pnRating) return FALSE;
  LONG rating = 0;
  const BOOL got = IsSub(view, m_bZonviewMode) ? m_MorlControl.GetCurDVBZonviewEPGRating(view->m_nDeviceId, view->m_nPartner, &rating)
                                               : m_MorlControl.GetCurDVBEPGRating(view->m_nDeviceId, &rating);
  if (got) {
    *pnRating = rating;
    return TRUE;
  }
  const ZANTITV::PROGRAM::BaseProgramInfo* program = GuideProgramOf(view, GetCurrentVideoWindow());
  if (!program) return FALSE;
  // Takes the running event whether or not it has an advisory, because the DVB rating is a field
  // of the event itself.
  const std::unique_ptr<CEpgEntry> event = RunningEvent(m_MorlControl.GetEpgList(), *program, program->GetServiceId(), false);
  if (!event) return FALSE;
  *pnRating = event->m_nRating;
  return TRUE;
}

// Needs the pairs and the region that GetEitRating stored. With the US table the pairs {0, 3} and
// {1, 1} become TV-14-D.
void CMainFrame::BuildRatingText(int nIndex) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view) return;
  const std::vector<RatingPair> pairs(view->m_RatingPairs.begin(), view->m_RatingPairs.end());
  view->m_strRatingText = pc::BuildRatingText(GetRatingRegionTable(view->m_nRatingRegion), view->m_nRatingRegion, pairs);
}

// --- the block ---

void CMainFrame::SetParentalBlock(int nIndex, BOOL bBlock, BOOL bTextChanged, BOOL bForce) {
  (void)bTextChanged;  // the message is built again either way
  (void)bForce;
  // Carries out a decision already made: the callers set m_bStatusText and the rating text
  // beforehand. It compares with the present mute and button states, so repeating a call does not
  // send the mute again.
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view || !view->GetSafeHwnd()) return;
  if (view->m_nSourceKind != SOURCE_ATSC && view->m_nSourceKind != SOURCE_ATSC_QAM && view->m_nSourceKind != SOURCE_DVBT)
    return;
  const int device = view->m_nDeviceId;
  // A sub-view is muted by device and partner, which leaves the main stream's mute alone.
  const bool sub = IsSub(view, m_bZonviewMode);
  LONG muted = 0;
  if (sub)
    m_MorlControl.DTVGetSubStreamMute(device, view->m_nPartner, &muted);
  else
    m_MorlControl.DTVGetStreamMute(device, &muted);
  auto setMute = [&](LONG on) {
    if (sub)
      m_MorlControl.DTVSetSubStreamMute(device, view->m_nPartner, on);
    else
      m_MorlControl.DTVSetStreamMute(device, on);
  };
  if (bBlock) {
    if (!muted) setMute(1);
    // Without a rating text the previous message stays.
    if (!view->m_strRatingText.IsEmpty())
      view->m_strStatusText =
          zanti::shell::FormatSkinText(SkinText(565, nullptr), {view->m_strRatingText.GetString()}, L"Blocked: %s");
    // The recording is ended through the active page's handler for the stop button, the way a
    // click on it would be.
    if (GetCurrentDeviceState() == vs::kRecord)
      if (CMorlPage* page = GetActivePage()) page->OnBtnClicked(ids::kBtnStop);
    // Bit 2 of the state means enabled: 3 becomes 1, visible but disabled, and a button already
    // disabled is left alone.
    if (GetToolButtonState(static_cast<UINT>(ids::kBtnRecord)) & 2) SetToolButtonState(ids::kBtnRecord, 1);
  } else {
    if (muted) setMute(0);
    // The button comes back in plain preview only; in another state or in the zonview mode a
    // release does not enable it.
    if (!(GetToolButtonState(static_cast<UINT>(ids::kBtnRecord)) & 2) && GetCurrentDeviceState() == vs::kPreview &&
        !m_bZonviewMode)
      SetToolButtonState(ids::kBtnRecord, 3);
  }
  // Last, so that the view is redrawn with the new message.
  view->UpdateVideoPosition();
  view->Invalidate(TRUE);
}

// --- the password ---

BOOL CMainFrame::UnlockParental(LPCWSTR pszPassword) {
  // An empty password is refused before the stored one is consulted, and a refusal changes
  // nothing.
  if (!pszPassword || !*pszPassword || !m_pConfigure || !m_pConfigure->CheckVChipPW(pszPassword)) return FALSE;
  // Must be set before the loop, since CheckParentalControl reads it to release each running view.
  m_bParentalUnlocked = TRUE;
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    CVideoWnd* view = m_VideoWnds[i];
    if (!view || view->m_nState <= 1) continue;
    CheckParentalControl(static_cast<int>(i));
    if (view->GetSafeHwnd()) view->UpdateVideoPosition();
  }
  // The page refreshes its buttons after the releases, so it sees their result.
  if (CMorlPage* page = GetActivePage()) page->UpdateButtonStates();
  return TRUE;
}

// Asks again after each wrong password; any answer other than OK ends the loop with the lock
// closed.
BOOL CMainFrame::AskParentalPassword() {
  for (;;) {
    const int answer = ShowMessageBox(SkinText(567, L"Enter the parental password"), L"ZantiQuorvane", MB_OKCANCEL,
                                      nullptr, TRUE);
    // The typed text lives only as long as the comparison.
    CString typed = m_strLastInput;
    // Emptied before the answer is looked at, so a cancelled box leaves no typed text either.
    m_strLastInput.Empty();
    if (answer != IDOK) return FALSE;
    const BOOL opened = UnlockParental(typed);
    typed.Empty();
    if (opened) return TRUE;
  }
}

// --- the rating-region tables ---

RatingRegionTable CMainFrame::GetRatingRegionTable(int nRegion) const {
  // Returns a copy, which stays valid when a later delivery replaces the table. Regions other than
  // 2 and 5 get slot 0, the US table.
  return m_RatingTables[nRegion == 2 ? 1 : nRegion == 5 ? 2 : 0];
}

void CMainFrame::ResetRatingRegionTables() {
  // Just the three numbers are cleared. A dimension count of 0 is what marks a table as absent in
  // CheckParentalControl; the files are not touched.
  for (RatingRegionTable& t : m_RatingTables) t.m_nRegion = t.m_nVersion = t.m_nDimensionCount = 0;
}

// An empty result means there is no user folder, and both callers then skip the file.
CString CMainFrame::RatingTablePath(int nSlot) const {
  CString folder;
  if (!m_pConfigure || m_pConfigure->GetUserPath(folder) != ERROR_SUCCESS || folder.IsEmpty()) return CString();
  if (folder[folder.GetLength() - 1] == L'/') folder = folder.Left(folder.GetLength() - 1);
  return folder + kTableSlots[nSlot].file;
}

// pRecord must hold a whole record, with the region in its first byte. A region without a slot is
// dropped.
void CMainFrame::StoreRatingRegionTable(const BYTE* pRecord) {
  if (!pRecord) return;
  const int slot = SlotOfRegion(pRecord[0]);
  if (slot < 0) return;
  // The table in memory is replaced first, so it is in use even if writing the file fails.
  m_RatingTables[static_cast<size_t>(slot)] = RatingRegionTable::FromRecord(pRecord);
  const CString path = RatingTablePath(slot);
  if (path.IsEmpty()) return;
  // Written through a temporary file: a failed write keeps the previous file whole.
  try {
    const RatingRegionTable& table = m_RatingTables[static_cast<size_t>(slot)];
    const std::string bytes = ZANTITV::PROGRAM::StoreToBytes([&table](CArchive& ar) { table.Store(ar); });
    if (!ZANTITV::PROGRAM::ReplaceFileAtomically(path, bytes))
      Logger::Error(m_pLogger, L"The rating table %s could not be written", path.GetString());
  } catch (CException* e) {
    // The exception is thrown by pointer, so the handler has to delete it.
    e->Delete();
  }
}

void CMainFrame::LoadRatingRegionTables() {
  for (int slot = 0; slot < 3; ++slot) {
    const CString path = RatingTablePath(slot);
    std::string bytes;
    // A file that does not exist is no damage: the slot is passed over without a log entry.
    if (path.IsEmpty() || ::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) continue;
    bool damaged = !ZANTITV::PROGRAM::ReadWholeFile(path, &bytes, kMaxTableFileBytes);
    // Loaded into a local table, so an archive that fails halfway leaves the slot whole.
    RatingRegionTable table;
    if (!damaged) {
      try {
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        table = RatingRegionTable::Load(ar);
        // A table of another region, or bytes after the table, is not this file's table.
        damaged = table.m_nRegion != kTableSlots[slot].region || ar.GetRemainingBytes() != 0;
      } catch (CException* e) {
        e->Delete();
        damaged = true;
      }
    }
    if (damaged) {
      // The table in memory stays as it was, and so does the file, for the next delivery to replace.
      Logger::Error(m_pLogger, L"The rating table %s is damaged and was not loaded", path.GetString());
      continue;
    }
    m_RatingTables[static_cast<size_t>(slot)] = std::move(table);
  }
}

// nRegion 0 takes every delivered table that has a slot; any other value takes that region alone.
void CMainFrame::FetchRatingTables(int nDevice, int nRegion) {
  ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
  LONG count = 0;
  if (!layer || !layer->GetRRTCount(nDevice, &count)) return;
  // Bounded: each region has one table and only a few regions exist.
  count = std::clamp<LONG>(count, 0, kMaxDeliveredTables);
  std::vector<BYTE> record(RatingRegionTable::kRecordSize);
  for (LONG i = 0; i < count; ++i) {
    // Cleared each time, so that nothing of the previous record shows through if the next one
    // fills less.
    std::fill(record.begin(), record.end(), BYTE{0});
    if (!layer->GetRRT(nDevice, i, record.data()) || (nRegion != 0 && record[0] != nRegion)) continue;
    // Compared before StoreRatingRegionTable replaces it, because its old dimension count tells
    // which settings to delete. From version 1 with 3 dimensions to version 2, settings 0, 1 and 2
    // go.
    const RatingRegionTable& stored = m_RatingTables[2];
    // A new version of the downloaded table: the settings of its old dimensions no longer fit.
    if (nRegion == 0 && record[0] == 5 && stored.m_nRegion == 5 && record[1] != stored.m_nVersion)
      for (int d = 0; d < stored.m_nDimensionCount; ++d) m_pConfigure->DeleteDownloadDim(d);
    StoreRatingRegionTable(record.data());
  }
}

void CMainFrame::UpdateRatingTables() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  // Region 0 also switches on the version comparison that drops settings of an outdated downloaded
  // table.
  FetchRatingTables(view->m_nDeviceId, 0);
  ShowMessageBox(SkinText(1057, nullptr), L"ZantiQuorvane", MB_OK, nullptr, FALSE);
}
