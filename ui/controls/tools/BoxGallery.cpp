// BoxGallery.cpp: the gallery's page of boxes and the placing of its parts.
#include "ui/controls/tools/BoxGallery.h"

#include <cstring>
#include <cwchar>

#include "app/config/CommandIds.h"

namespace {
// Builds two fixed demonstration pages out of real boxes and controls. Each Build first makes the
// page window, because the parts are created with the page as their parent, and then sets up and
// creates the parts in order. In CBoxGallery the result is carried in ok, so the first failure
// skips the later Create calls and the page reports FALSE. The parts are members and are not
// registered with AddControl, so the base's capture loop has no controls to visit here.
// CSettingsBoxGallery also answers the questions its two boxes ask about devices, with fixed
// values.
HBITMAP Take(CResHolder* res, const CString& key) { return res->LoadImageById(static_cast<int>(std::wcstol(key, nullptr, 10))); }
}  // namespace

// The box pages are plain: the page colour without the control pages' band.
static void PaintPlainPage(CWnd* page, CDC* dc) {
  // Fills the whole client area and takes any CDC, since the base calls PaintPage both for the
  // window and for its memory bitmap.
  CRect client;
  page->GetClientRect(&client);
  dc->FillSolidRect(&client, CGalleryPage::kPageColor);
}

// --- CBoxGallery ---

CBoxGallery::CBoxGallery(CResHolder* res, LPCWSTR skinFolder)
    : CGalleryPage(res), skinFolder_(skinFolder), message_(res), cica_(res) {}

void CBoxGallery::PaintPage(CDC* dc) { PaintPlainPage(this, dc); }

BOOL CBoxGallery::BuildTitle() {
  std::unique_ptr<CStyleInfo> style = CStyleInfo::Load(skinFolder_ + L"/Title.xml");
  // A style that does not load ends the title bar here, and through ok in Build the other parts
  // are not created either.
  if (!style) return FALSE;
  // As the frame does: an id per button, its four bitmaps from the skin, the images by name.
  int id = 3001;
  // The ids follow the order of the buttons in the style: the first gets 3001, the second 3002.
  // Each tooltip is simply the button's name.
  for (auto& b : style->m_Buttons) {
    b->m_nCtrlId = id++;
    b->m_strTooltip = b->m_strName;
    b->m_pButton = std::make_unique<CButtonEx>();
    // The bitmap names hold resource numbers as decimal text. Take turns "1020" into 1020, and
    // text without leading digits into 0.
    b->m_pButton->SetBitmaps(Take(res_, b->m_strUpBmp), Take(res_, b->m_strDownBmp), Take(res_, b->m_strFocusBmp),
                             Take(res_, b->m_strDisableBmp));
  }
  for (auto& image : style->m_Images)
    if (HBITMAP h = Take(res_, image->m_strName)) image->m_bitmap.Attach(h);
  // The move leaves style empty, so the buttons and images must be filled in before this line. The
  // window is created after it, with its style already in place.
  title_.SetStyle(std::move(style));
  return title_.CreateEx(0, nullptr, L"Title Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 52), this,
                         zanti::ids::kTitleBarWnd);
}

// Fills the grid with eight channels of eight programmes each, placed around 19:00 today. Titles
// and lengths come from the row and column numbers, so neighbouring rows differ but the pattern is
// the same on each run.
BOOL CBoxGallery::BuildGrid() {
  const CTime day = CTime::GetCurrentTime();
  const CTime start(day.GetYear(), day.GetMonth(), day.GetDay(), 19, 0, 0);
  const wchar_t* titles[] = {L"News", L"Weather", L"Evening film", L"Quiz night", L"Documentary", L"Sport"};
  for (int s = 0; s < 8; ++s) {
    auto list = std::make_unique<CEpgList>();
    // Rows start at 19:00, 18:30 or 18:00 in turn, so some programmes are already running at the
    // grid's start time.
    int64_t t = start.GetTime() - 30 * 60 * (s % 3);
    for (int n = 0; n < 8; ++n) {
      CEpgEntry e;
      e.m_nEventId = n;
      e.m_strTitle = titles[(s + n) % 6];
      e.m_tStart = t;
      // Lengths cycle through 30, 45, 60 and 75 minutes. Row 1 starts at 18:30 with "Weather" for
      // 45 minutes, to 19:15, and its next entry runs 60 minutes, to 20:15.
      e.m_tEnd = t + 60LL * (30 + 15 * ((s + n) % 4));
      // The next programme starts where this one ends, so a row has neither gaps nor overlaps.
      t = e.m_tEnd;
      list->AddEntry(e);
    }
    auto row = std::make_unique<CEpgCtrlData>();
    row->m_strName.Format(L"Channel %d", s + 1);
    // The row only points at the list, and guide_ owns it. The pointer must be taken before the
    // move below empties list. guide_ is declared before rows_ and grid_, so the lists are
    // destroyed last.
    row->m_pEpgList = list.get();
    rows_.push_back(std::move(row));
    guide_.push_back(std::move(list));
  }
  grid_.SetControlFont(&gridFont_);
  grid_.SetControlSize(1156, 540);
  grid_.SetChannelList(&rows_);
  grid_.SetStartTime(start);
  if (!grid_.Create(WS_CHILD | WS_VISIBLE, CRect(560, 80, 1240, 400), this, 4100)) return FALSE;
  grid_.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // a current cell
  return TRUE;
}

BOOL CBoxGallery::BuildPanel() {
  panel_.SetControlFont(&font_);
  // Each picture serves two neighbouring slots: slots 0 and 1 show 2112, slots 2 and 3 show 2114.
  // A picture that does not load leaves its slot unset.
  const int ids[8] = {2112, 2112, 2114, 2114, 2113, 2113, 2115, 2115};
  for (int i = 0; i < 8; ++i) {
    if (HBITMAP h = res_->LoadImageById(ids[i])) {
      auto* b = new CBitmap;
      b->Attach(h);
      panel_.SetImage(i, b);
    }
  }
  panel_.m_crBackground = kPageColor;
  panel_.SetControlSize(500, 300);
  if (!panel_.Create(WS_CHILD | WS_VISIBLE, CRect(560, 420, 860, 600), this, 3723)) return FALSE;
  panel_.SetTitle(L"DVD");
  panel_.AddItem(L"Audio");
  // The first argument is the position of the parent item in the order of the AddItem calls: 0 is
  // Audio, 1 is Subtitles. Putting another item in front means changing these numbers.
  for (LPCWSTR s : {L"English", L"German"}) panel_.AddSubItem(0, s);
  panel_.AddItem(L"Subtitles");
  for (LPCWSTR s : {L"Off", L"English"}) panel_.AddSubItem(1, s);
  panel_.AddItem(L"Angle");
  return TRUE;
}

BOOL CBoxGallery::Build() {
  if (!CreatePage(L"Box gallery", WS_CLIPCHILDREN)) return FALSE;
  MakeFont(font_, -18);
  // The guide page's own grid font, in the grid's design units.
  gridFont_.CreatePointFont(200, L"MS Shell Dlg");
  BOOL ok = BuildTitle();
  // The message box as the frame lays it out, at three quarters of its design size.
  auto* boxFont = new CFont;
  MakeFont(*boxFont, -20);
  message_.SetControlSize(640, 512);
  message_.SetControlFont(boxFont);
  // The font is made on the heap and not deleted here; this flag marks it as the box's own. The
  // page's font_ and gridFont_ are members instead.
  message_.m_bOwnFont = TRUE;
  // In design units of the 640 by 512 box. At three quarters the left edge 40 becomes 30, so the
  // caption starts at x = 70 on the page.
  message_.m_rcCaption = CRect(40, 9, 630, 64);
  message_.m_nButtonTop = 435;
  message_.m_crCaption = message_.m_crText = 0xFFFFFF;
  message_.m_crChildPressed = 0x282828;
  // A COLORREF holds blue, green and red from high to low, so this is red 0, green 98, blue 243.
  message_.m_crChildFocus = 0xF36200;
  message_.m_crChildDisabled = 0x8A8A8A;
  ok = ok && message_.Create(L"The recording of the film starts in five minutes. Switch to its channel now?",
                             L"Recording", WS_POPUP | WS_VISIBLE, MB_YESNO | MB_ICONQUESTION, CRect(40, 80, 520, 464),
                             this, zanti::ids::kMessageBoxWnd, &notAgain_, FALSE);
  // The CI box over a menu block of its own.
  std::vector<BYTE> block(zanti::controls::mmi::kBlockSize, 0);
  block[zanti::controls::mmi::kType] = zanti::controls::mmi::kMenu;
  block[zanti::controls::mmi::kHeaderCount] = 3;
  block[zanti::controls::mmi::kChoiceCount] = 3;
  // Copies the text without its terminator; the zeros the block was filled with end it. There is
  // no bounds check, so each text must be shorter than its field and end inside the block.
  auto put = [&](size_t at, const char* s) { std::memcpy(&block[at], s, std::strlen(s)); };
  put(zanti::controls::mmi::kTitle, "Card services");
  put(zanti::controls::mmi::kSubtitle, "Main menu");
  put(zanti::controls::mmi::kBottom, "Choose with OK");
  put(zanti::controls::mmi::kChoices, "Subscription");
  // Choices stand 256 bytes apart, and their number must agree with kChoiceCount above.
  put(zanti::controls::mmi::kChoices + 256, "Parental control");
  put(zanti::controls::mmi::kChoices + 512, "Card information");
  cica_.SetControlSize(640, 512);
  ok = ok && cica_.Create(block.data(), WS_POPUP | WS_VISIBLE, CRect(40, 480, 310, 696), this, zanti::ids::kCicaBoxWnd);
  // Needs the created window, and runs while block is still alive.
  if (ok) cica_.UpdateMmi();
  ok = ok && BuildGrid() && BuildPanel();
  return ok;
}

// --- CSettingsBoxGallery ---

CSettingsBoxGallery::CSettingsBoxGallery(CResHolder* res)
    : CGalleryPage(res), config_(res, &settings_), device_(res, &mode_, &choice_) {}

void CSettingsBoxGallery::PaintPage(CDC* dc) { PaintPlainPage(this, dc); }

BOOL CSettingsBoxGallery::GetCardInfo(int device, CardInfo* info, BOOL) {
  // The valid numbers match GetDeviceCount, which says 2. For any other number info stays
  // untouched.
  if (device < 0 || device > 1) return FALSE;
  *info = device == 0 ? CardInfo(0, L"Gallery card", L"Gallery card", L"Hybrid TV card", 0, 0)
                      : CardInfo(1, L"Cable box", L"Cable box", L"Capture card", 0, 0);
  // Must follow the assignment above, which replaces the whole record.
  info->SetCapabilityWordA(device == 0 ? 1u : 0u);  // analog television on the first
  return TRUE;
}

BOOL CSettingsBoxGallery::GetInSources(int device, std::vector<ZANTITV::DEVICE::InSourceEntry>* list, BOOL) {
  // Cleared first so that entries from an earlier call do not remain. Devices other than 0 succeed
  // with an empty list.
  list->clear();
  if (device == 0) list->emplace_back(L"Antenna", 1, 1);
  return TRUE;
}

BOOL CSettingsBoxGallery::Build() {
  if (!CreatePage(L"Settings box gallery", WS_CLIPCHILDREN)) return FALSE;
  // Gives a box its own heap font and the common colours; it must run before the box's Create.
  auto setUp = [](CMessageBox& box, int width, int height, int fontHeight) {
    auto* font = new CFont;
    LOGFONTW lf{};
    lf.lfHeight = fontHeight;
    std::wcscpy(lf.lfFaceName, L"Arial");
    font->CreateFontIndirect(&lf);
    box.SetControlSize(width, height);
    box.SetControlFont(font);
    box.m_bOwnFont = TRUE;
    box.m_rcCaption = CRect(40, 9, 630, 64);
    box.m_crCaption = box.m_crText = 0xFFFFFF;
    box.m_crChildPressed = 0x282828;
    box.m_crChildFocus = 0xF36200;
    box.m_crChildDisabled = 0x8A8A8A;
  };
  // 960 by 768 design units in a 720 by 576 window is three quarters. The box works on settings_,
  // which is declared before it and so outlives it.
  setUp(config_, 960, 768, -20);
  if (!config_.Create(L"3D settings", WS_POPUP | WS_VISIBLE, MB_OKCANCEL, CRect(20, 60, 740, 636), this, 5001))
    return FALSE;
  // 640 by 512 design units in a 500 by 400 window, a scale of about 0.78.
  setUp(device_, 640, 512, -18);
  return device_.Create(L"Device and input", WS_POPUP | WS_VISIBLE, MB_OKCANCEL, CRect(760, 120, 1260, 520), this,
                        5009);
}
