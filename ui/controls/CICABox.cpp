// CICABox.cpp: showing MMI objects, answering the module and drawing of the CI menu box.
#include "ui/controls/CICABox.h"

#include <cstring>

#include "app/skin/ResHolder.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/ControlMessages.h"

using namespace zanti::controls;

namespace {
// Child window ids. The button ids also come back in OnCommand, and two of them double as results
// posted to the parent: kClose from the close button and kOk after an answer text.
constexpr int kListId = 100;
constexpr int kEditId = 101;
constexpr UINT kClose = 102, kUp = 103, kDown = 104, kOk = 105, kBack = 106;
constexpr int kOkTextId = 253;
// The headings and the position are dark texts; the background is shared with the message box,
// whose texts are white: a light plate of the skin's own goes behind them, where a skin has one.
constexpr int kPlateIndex = 13;
constexpr int kPlateId = 2690;
constexpr RECT kHeadingPlate{12, 68, 628, 152};
constexpr UINT kRtlTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Table index of each button's first image, and the image ids in state order.
struct ButtonImages {
  UINT id;
  int first;
  int ids[4];
};
// The row order is the order of m_Buttons, which other methods index by number: 1 is up, 2 down
// and 3 OK. Slots 12 and 13 are skipped because the background and the plate sit there; the last
// row ends at 18 + 3 = 21, which makes 22 slots.
constexpr ButtonImages kButtonImages[5] = {{kClose, 0, {2474, 2475, 2477, 2476}},
                                           {kUp, 4, {2121, 2123, 2124, 2122}},
                                           {kDown, 8, {2125, 2127, 2128, 2126}},
                                           {kOk, 14, {2254, 2256, 2257, 2255}},
                                           {kBack, 18, {2515, 2516, 2518, 2517}}};

// A narrow text field, up to its first zero byte.
CString Narrow(const BYTE* p, size_t size) {
  // A text that fills the whole field has no zero byte, so the size bound is what ends the scan.
  size_t n = 0;
  while (n < size && p[n]) ++n;
  return CString(CStringA(reinterpret_cast<const char*>(p), static_cast<int>(n)));
}

// Reads the least significant byte first and works at any alignment: bytes 01 02 00 00 give 0x201,
// or 513.
uint32_t Le32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// CreatePointFont counts in tenths of a point, so 120 is a 12-point font.
void MakeFont(CFont& font, int tenths) { font.CreatePointFont(tenths, L"MS Shell Dlg"); }
}  // namespace

ControlClass CCICABox::s_class{L"MorlCICABox", CS_HREDRAW | CS_VREDRAW, true};

CCICABox::CCICABox(CResHolder* res) : CCICABox(res, 0, 0, nullptr) {}

CCICABox::CCICABox(CResHolder* res, int device, BYTE slot, CCicaBoxOwner* owner)
    : CCommonControl(WM_CTLCOLORDLG), m_pRes(res), m_pOwner(owner), m_nDevice(device), m_nSlot(slot) {
  m_bCacheBackground = false;
  m_bDimWhenModal = false;
  m_Images.resize(22, nullptr);
  SetFamilyClass(&s_class);
}

CCICABox::~CCICABox() {
  // The window must go while the members still exist, since OnDestroy works on the list, the edit
  // field and the buttons.
  if (m_hWnd) DestroyWindow();
}

CEffectButton* CCICABox::GetButton(int id) const {
  for (const Button& b : m_Buttons)
    if (static_cast<int>(b.id) == id) return b.wnd.get();
  return nullptr;
}

void CCICABox::OnImageSet(int nIndex, CBitmap* pBitmap) {
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    // The first image of a button sets its size for all four states. Create reads these sizes for
    // its layout, so the images have to be loaded before the positions are worked out.
    if (kButtonImages[i].first != nIndex || !pBitmap || !pBitmap->GetSafeHandle()) continue;
    BITMAP bm{};
    pBitmap->GetBitmap(&bm);
    m_szButtons[i] = CSize(bm.bmWidth, bm.bmHeight);
  }
}

bool CCICABox::LoadImages() {
  if (!m_pRes) return false;
  auto load = [&](int index, int id) {
    HBITMAP h = m_pRes->LoadImageById(id);
    if (!h) return false;
    auto* b = new CBitmap;
    b->Attach(h);
    // SetImage hands back the picture that was in the slot; deleting it here keeps a second load
    // from leaking the first.
    delete SetImage(index, b);
    return true;
  };
  if (!load(12, 2253)) return false;
  // The result is ignored because the plate is optional: DrawControl skips an empty slot. A
  // missing background or button image makes the load fail, and Create then returns 0 without a
  // window.
  load(kPlateIndex, kPlateId);
  for (const ButtonImages& bi : kButtonImages)
    for (int k = 0; k < 4; ++k)
      if (!load(bi.first + k, bi.ids[k])) return false;
  return true;
}

int CCICABox::Create(const BYTE* mmiBlock, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_nBoxId = id;
  m_bOwnFont = TRUE;
  // The block has to be in place before CreateEx, because OnCreate reads it both for the password
  // style and to fill the list. With a null block m_Mmi stays as it is.
  if (mmiBlock) std::memcpy(m_Mmi.data(), mmiBlock, m_Mmi.size());
  MakeFont(m_fontList, 120);
  MakeFont(m_fontCaption, 200);
  MakeFont(m_fontText, 140);
  MakeFont(m_fontUnused, 140);
  MakeFont(m_fontPosition, 130);
  MakeFont(m_fontBottom, 150);
  auto* control = new CFont;
  MakeFont(*control, 200);
  if (m_bOwnFont) delete SetControlFont(control);
  if (m_pRes) m_pRes->LoadStrById(kOkTextId, &m_strOk);
  if (!LoadImages()) return 0;
  const CSize w1 = m_szButtons[1];
  // Positions are in the unscaled 640-wide layout and in m_Buttons order. With an up image of 40
  // by 40, up goes to x = 570 - 40 = 530, down to 570 - 80 = 490, and both to y = 400 + 10 = 410.
  // An OK image 100 wide is centred at (640 - 100) / 2 = 270.
  const CPoint at[5] = {{585, 18}, {570 - w1.cx, 400 + w1.cy / 4}, {570 - 2 * w1.cx, 400 + w1.cy / 4},
                        {(640 - m_szButtons[3].cx) / 2, 380}, {548, 18}};
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    m_Buttons[i].id = kButtonImages[i].id;
    m_Buttons[i].rc = CRect(at[i], m_szButtons[i]);
  }
  return CreateEx(0, nullptr, m_strCaption, style, rect, parent, id) ? 1 : 0;
}

BOOL CCICABox::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CCommonControl::PreCreateWindow(cs);
  if (!CCommonControl::PreCreateWindow(cs)) return FALSE;
  // Windows would take the id of a popup for a menu handle. Answer uses the copy in m_nBoxId
  // instead.
  cs.hMenu = nullptr;  // the id stays out of the popup's menu handle
  return TRUE;
}

int CCICABox::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  // The test guards the divisions against a zero control size. A window 800 wide over a control
  // size of 640 gives a horizontal scale of 1.25.
  if (m_szControl.cx > 0 && m_szControl.cy > 0) {
    m_fScaleX = static_cast<float>(cs->cx) / static_cast<float>(m_szControl.cx);
    m_fScaleY = static_cast<float>(cs->cy) / static_cast<float>(m_szControl.cy);
  }
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  m_pList = std::make_unique<CFadeList>();
  m_pList->SetControlFont(&m_fontList);
  m_pList->SetControlSize(m_rcList.Size());
  m_pList->ShowHeader(FALSE);
  m_pList->SetBackgroundColor(RGB(49, 49, 49));
  m_pList->SetHeaderTextColor(RGB(255, 255, 255));
  m_pList->SetTextColor(RGB(0, 0, 0));
  m_pList->SetBkColor(1, RGB(200, 200, 200));
  m_pList->SetBkColor(2, RGB(238, 238, 238));
  m_pList->SetBkColor(3, RGB(219, 72, 0));
  // The list's default white would read at 4.2:1 on that orange; its dark row text reads at 4.9:1.
  m_pList->SetSelectedTextColor(RGB(0, 0, 0));
  m_pList->SetColumnCount(1);
  m_pList->SetColumn(0, L"Name", 800);
  m_pEdit = std::make_unique<CEditControl>();
  m_pEdit->SetControlFont(&m_fontText);
  m_pEdit->SetControlSize(m_rcEdit.Size());
  if (m_bRightToLeft) {
    // Direction and text format are set before either window is created, so both start out right
    // to left.
    for (CCommonControl* c : {static_cast<CCommonControl*>(m_pList.get()), static_cast<CCommonControl*>(m_pEdit.get())}) {
      c->m_bRightToLeft = TRUE;
      c->m_nTextFormat = kRtlTextFormat;
    }
  }
  m_pList->Create(nullptr, L"List", child, ToWindow(m_rcList), this, kListId);
  // The top bit of the header count byte asks for hidden input: 0x81 gives a password field, 0x01
  // a plain one. It is read once, when the edit field is created.
  const bool hidden = (m_Mmi[mmi::kHeaderCount] & 0x80) != 0;
  m_pEdit->Create(child | (hidden ? ES_PASSWORD : 0), ToWindow(m_rcEdit), this, kEditId);
  // The edit field and the OK button start hidden; ShowEnquiry reveals them and hides the list
  // with its scroll buttons.
  m_pEdit->ShowWindow(SW_HIDE);
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    Button& b = m_Buttons[i];
    b.wnd = b.id == kOk ? std::make_unique<CSlideButton>() : std::make_unique<CEffectButton>();
    // The pictures stay the property of m_Images and the buttons merely borrow them; a button that
    // owned them would delete them a second time.
    b.wnd->m_bOwnImages = FALSE;
    const size_t first = static_cast<size_t>(kButtonImages[i].first);
    // A button's own image k is slot first + k of the box, so image 2 of the back button is slot
    // 18 + 2 = 20.
    for (int k = 0; k < 4; ++k) b.wnd->SetImage(k, m_Images[first + static_cast<size_t>(k)]);
    b.wnd->SetControlSize(b.rc.Size());
    if (b.id == kOk) {
      b.wnd->m_nTextFormat |= DT_CENTER;
      b.wnd->SetControlFont(m_pFont);
    }
    b.wnd->Create(b.id == kOk ? m_strOk.GetString() : L"", child, ToWindow(b.rc), this, b.id);
    if (b.id == kOk) b.wnd->ShowWindow(SW_HIDE);
  }
  if (Maker()) {
    UpdateMmi();
  } else {
    // Outside maker mode the object comes from the owner and is copied into m_Pavo. Without an
    // owner, without a block, or with a kind of 128 or more, nothing is loaded and the position
    // reads "0 / 0".
    const BYTE* pavo = m_pOwner ? m_pOwner->GetPavoMmiBlock() : nullptr;
    if (pavo) {
      std::memcpy(m_Pavo.data(), pavo, m_Pavo.size());
      if (Le32(&m_Pavo[mmi::kPavoKind]) < 128) LoadMmi();
    }
    UpdatePosition(false);
  }
  return 0;
}

void CCICABox::OnSize(UINT type, int cx, int cy) {
  CCommonControl::OnSize(type, cx, cy);
  // A size message can find the children not yet made or already gone, so each one is tested for
  // its object and its window.
  if (m_pList && m_pList->m_hWnd) m_pList->MoveWindow(ToWindow(m_rcList), TRUE);
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->MoveWindow(ToWindow(m_rcEdit), TRUE);
  for (Button& b : m_Buttons)
    if (b.wnd && b.wnd->m_hWnd) b.wnd->MoveWindow(ToWindow(b.rc), TRUE);
}

void CCICABox::OnDestroy() {
  CCommonControl::OnDestroy();
  if (m_pList) m_pList->DestroyWindow();
  if (m_pEdit) m_pEdit->DestroyWindow();
  for (Button& b : m_Buttons)
    if (b.wnd && b.wnd->m_hWnd) b.wnd->DestroyWindow();
  m_pList.reset();
  m_pEdit.reset();
  // From here on the answering methods have nobody to call, and OnKeyDown ignores every key.
  m_pOwner = nullptr;
}

// --- showing objects ---

void CCICABox::SetMmiData(const BYTE* block) {
  // Copies m_Mmi.size() bytes, so the block must be at least that long. The display does not
  // change until UpdateMmi runs.
  if (block) std::memcpy(m_Mmi.data(), block, m_Mmi.size());
}

BYTE CCICABox::Kind() const {
  // Puts both block formats on one scale: for a PAVO object, kind 1 is an enquiry and any other
  // kind counts as a menu.
  if (m_bPavoShown) return Le32(&m_Pavo[mmi::kPavoKind]) == 1 ? mmi::kEnquiry : mmi::kMenu;
  return m_Mmi[mmi::kType];
}

bool CCICABox::IsEnquiry() const { return Kind() == mmi::kEnquiry; }

// Texts lie back to back, kTextSize bytes each, so item i starts at i * kTextSize. The callers cap
// count at kMaxChoices, which keeps the reads inside the block.
void CCICABox::FillItems(const BYTE* first, int count) {
  for (int i = 0; i < count; ++i)
    m_pList->InsertItem(i, Narrow(first + static_cast<size_t>(i) * mmi::kTextSize, mmi::kTextSize));
}

void CCICABox::ShowEnquiry(const CString& prompt) {
  m_strSubtitle = prompt;
  m_pEdit->ShowWindow(SW_SHOW);
  m_Buttons[3].wnd->ShowWindow(SW_SHOW);
  m_pList->ShowWindow(SW_HIDE);
  m_Buttons[1].wnd->ShowWindow(SW_HIDE);
  m_Buttons[2].wnd->ShowWindow(SW_HIDE);
  // The focus moves last, once the edit field is visible and the list that may have held it is
  // hidden.
  m_pEdit->SetFocus();
}

void CCICABox::UpdateMmi() {
  if (!m_pList) return;
  // Cleared first, since Kind, and through it UpdatePosition and DrawControl, would otherwise go
  // on describing the PAVO block.
  m_bPavoShown = false;
  m_pList->DeleteAllItems();
  const BYTE type = m_Mmi[mmi::kType];
  if (type == mmi::kMenu || type == mmi::kList) {
    const BYTE headers = m_Mmi[mmi::kHeaderCount];
    // The count says how many headings the block fills, from the top: 2 sets the title and
    // subtitle and leaves the bottom line alone.
    if (headers > 0) m_strTitle = Narrow(&m_Mmi[mmi::kTitle], mmi::kTextSize);
    if (headers > 1) m_strSubtitle = Narrow(&m_Mmi[mmi::kSubtitle], mmi::kTextSize);
    if (headers > 2) m_strBottom = Narrow(&m_Mmi[mmi::kBottom], mmi::kTextSize);
    // The block holds room for 125 choices; a larger count reads no further.
    const int count = std::min<int>(m_Mmi[mmi::kChoiceCount], static_cast<int>(mmi::kMaxChoices));
    FillItems(&m_Mmi[mmi::kChoices], count);
    if (type == mmi::kMenu) {
      // The row must be selected before UpdatePosition, which reads it: a menu of five starts at
      // "1 / 5", an empty one at "0 / 0".
      m_pList->SetCurSel(count > 0 ? 0 : -1);
      UpdatePosition(false);
      Invalidate(FALSE);
      m_pList->SetFocus();
    } else {
      // A list of this type is for reading: no row is selected, and the list and its scroll
      // buttons are disabled.
      m_pList->SetCurSel(-1);
      m_pList->EnableWindow(FALSE);
      m_Buttons[1].wnd->EnableWindow(FALSE);
      m_Buttons[2].wnd->EnableWindow(FALSE);
      Invalidate(FALSE);
    }
  } else if (type == mmi::kEnquiry) {
    ShowEnquiry(Narrow(&m_Mmi[mmi::kTitle], mmi::kTextSize));
    Invalidate(FALSE);
  }
}

void CCICABox::LoadMmi() {
  if (!m_pList) return;
  m_bPavoShown = true;
  m_pList->DeleteAllItems();
  m_strPosition.Empty();
  const uint32_t kind = Le32(&m_Pavo[mmi::kPavoKind]);
  if (kind == 1) {
    ShowEnquiry(Narrow(&m_Pavo[mmi::kPavoTitle], mmi::kTextSize));
  } else if (kind != 0) {
    m_strTitle = Narrow(&m_Pavo[mmi::kPavoTitle], mmi::kTextSize);
    m_strSubtitle = Narrow(&m_Pavo[mmi::kPavoSubtitle], mmi::kTextSize);
    m_strBottom = Narrow(&m_Pavo[mmi::kPavoBottom], mmi::kTextSize);
  }
  // The cap is applied while the count is still unsigned, so 0xFFFFFFFF becomes 125 and not a
  // negative number.
  const int count = static_cast<int>(std::min<uint32_t>(Le32(&m_Pavo[mmi::kPavoCount]), mmi::kMaxChoices));
  FillItems(&m_Pavo[mmi::kPavoItems], count);
  m_pList->SetCurSel(count > 0 ? 0 : -1);
  if (kind == 1) m_strPosition.Empty();
  else UpdatePosition(false);
  Invalidate(FALSE);
}

void CCICABox::UpdatePosition(bool repaint) {
  // A PAVO enquiry has no position; LoadMmi has emptied the text and it stays that way.
  if (m_bPavoShown && IsEnquiry()) return;
  const int count = m_pList ? m_pList->GetItemCount() : 0;
  // Rows count from zero, so row 2 of 5 reads "3 / 5", and no selection (-1) reads "0 / 5".
  if (count > 0) m_strPosition.Format(L"%d / %d", m_pList->GetCurSel() + 1, count);
  else m_strPosition = L"0 / 0";
  if (repaint && m_hWnd) {
    // Invalidating just this rectangle lets DrawControl stop after the position text instead of
    // redrawing the headings.
    CRect r = ToWindow(m_rcPosition);
    InvalidateRect(&r, FALSE);
  }
}

// --- answers ---

void CCICABox::Answer(LPARAM result) {
  // Close, Choose, Back and SendAnswerText all test this flag first, so a double click or a key
  // after a click cannot send a second reply. The message is posted, so the running handler does
  // not wait for the parent.
  m_bAnswered = true;
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CICA_COMMAND, LOWORD(m_nBoxId), result);
}

void CCICABox::Close(LPARAM result) {
  if (m_bAnswered) return;
  if (m_pOwner) {
    if (Maker()) m_pOwner->ZantiCaCloseMenu(m_nDevice, m_nSlot);
    else m_pOwner->PavoCaCloseMmi(m_nDevice);
  }
  Answer(result);
}

void CCICABox::Choose() {
  if (m_bAnswered) return;
  const int sel = m_pList ? m_pList->GetCurSel() : -1;
  if (m_pOwner && sel >= 0) {
    // Choices are sent counting from one, because Back uses 0: row 0 goes out as 1. With no row
    // selected nothing is sent to the owner, but the box still answers its parent.
    const BYTE choice = static_cast<BYTE>(sel + 1);
    if (Maker()) m_pOwner->ZantiCaSendSelectedChoice(m_nDevice, m_nSlot, choice);
    else m_pOwner->PavoCaSendSelectedChoice(m_nDevice, choice);
  }
  Answer(0);
}

void CCICABox::Back() {
  if (m_bAnswered) return;
  if (m_pOwner) {
    if (Maker()) m_pOwner->ZantiCaSendSelectedChoice(m_nDevice, m_nSlot, 0);
    else m_pOwner->PavoCaSendSelectedChoice(m_nDevice, 0);
  }
  Answer(0);
}

void CCICABox::SendAnswerText() {
  if (m_bAnswered) return;
  const bool maker = Maker();
  // When the object expects no text, the owner gets none, yet the parent is still told kOk.
  const bool expected = maker ? m_Mmi[mmi::kChoiceCount] != 0 : m_Pavo[mmi::kPavoExpected] != 0;
  if (m_pEdit) m_pEdit->GetWindowText(m_strAnswer);
  m_nAnswerLength = static_cast<BYTE>(m_strAnswer.GetLength());
  if (expected && m_pOwner) {
    // At most 127 bytes and a zero; the length sent never counts past what is in the buffer.
    char buffer[mmi::kAnswerBuffer] = {};
    CStringA narrow(m_strAnswer);
    size_t n = std::min<size_t>(static_cast<size_t>(narrow.GetLength()), sizeof buffer - 1);
    // Runs only when the text was cut, and looks at the first byte left out. For 130 bytes of
    // two-byte UTF-8 characters n starts at 127; byte 127 is the second half of a character, so n
    // drops to 126.
    while (n > 0 && n < static_cast<size_t>(narrow.GetLength()) && (static_cast<BYTE>(narrow[static_cast<int>(n)]) & 0xC0) == 0x80)
      --n;  // no character cut in half
    std::memcpy(buffer, narrow.GetString(), n);
    const BYTE length = static_cast<BYTE>(std::min<size_t>(m_nAnswerLength, n));
    if (maker) m_pOwner->ZantiCaSendCurrentAnswerText(m_nDevice, m_nSlot, buffer, length);
    else m_pOwner->PavoCaSendCurrentAnswerText(m_nDevice, buffer, length);
  }
  m_nAnswerLength = 0;
  Answer(kOk);
}

// --- input ---

BOOL CCICABox::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kClose: Close(kClose); return TRUE;
    case kUp:
    case kDown:
      if (m_pList) m_pList->Scroll(LOWORD(wParam) == kUp ? -1 : 1);
      // Comes after the scroll, since the position is read from the list's current row.
      UpdatePosition(true);
      return TRUE;
    case kOk: SendAnswerText(); return TRUE;
    case kBack: Back(); return TRUE;
    default: return CCommonControl::OnCommand(wParam, lParam);
  }
}

BOOL CCICABox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && wParam == kListId) {
    // One click on the list is already the answer; a mere change of row refreshes the position.
    if (hdr->code == static_cast<UINT>(NM_CLICK)) {
      Choose();
      *result = 0;
      return TRUE;
    }
    if (hdr->code == static_cast<UINT>(LVN_ITEMCHANGED)) {
      UpdatePosition(true);
      *result = 0;
      return TRUE;
    }
  }
  return CCommonControl::OnNotify(wParam, lParam, result);
}

void CCICABox::Select(int row) {
  m_pList->SetCurSel(row);
  // The row chosen by key may lie outside the visible part of the list, so it is scrolled into
  // view.
  m_pList->EnsureVisible(row);
  m_pList->Invalidate(FALSE);
  UpdatePosition(true);
}

void CCICABox::ToggleEnquiryFocus() {
  CWnd* ok = m_Buttons[3].wnd.get();
  if (CWnd::GetFocus() == m_pEdit.get()) ok->SetFocus();
  else m_pEdit->SetFocus();
}

void CCICABox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_pOwner || !m_pList) return;  // a box without its frame ignores every key
  const bool maker = Maker();
  const int count = m_pList->GetItemCount();
  const int sel = m_pList->GetCurSel();
  switch (key) {
    case VK_ESCAPE: Close(0); return;
    case VK_BACK: Back(); return;
    case VK_LEFT:
      // Left and right act as back and choose only outside maker mode; a maker box swallows both.
      if (!maker) Back();
      return;
    case VK_RIGHT:
      if (maker) return;
      [[fallthrough]];
    case VK_RETURN:
    case VK_SPACE:
      m_pList->SetFocus();
      // With no rows there is nothing to choose, so the key goes to the base and the box stays
      // unanswered.
      if (count > 0) Choose();
      else CCommonControl::OnKeyDown(key, repeat, flags);
      return;
    case VK_UP:
    case VK_DOWN:
      if (IsEnquiry()) {
        ToggleEnquiryFocus();
      } else if (count > 0 && (!maker || Kind() == mmi::kMenu)) {
        // Up wraps from the first row to the last, and no selection (-1) goes there too: with five
        // rows, 0 and -1 both give 4. In maker mode down wraps the other way, from 4 to 0.
        if (key == VK_UP) Select(sel <= 0 ? count - 1 : sel - 1);
        else if (maker) Select(sel + 1 >= count ? 0 : sel + 1);
        else Select(sel == 0 && count > 1 ? 1 : 0);
      }
      return;
    default:
      CCommonControl::OnKeyDown(key, repeat, flags);
  }
}

LRESULT CCICABox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys are the box's own: they never go on to the frame through the base.
  if (message == WM_KEYDOWN) {
    OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  // A new object from the module arrives on the box's own thread.
  if (message == WM_CICA_MMI_DATA) {
    // The pointer is used only during this call, as SetMmiData copies the block; the sender must
    // keep it valid until the message returns.
    SetMmiData(reinterpret_cast<const BYTE*>(lParam));
    UpdateMmi();
    return 1;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

BOOL CCICABox::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Pointing at a direct child is enough to give it the focus. The index of a button is remembered
  // so that OnSetFocus can return the focus to it when the box gets it back.
  if (wnd && wnd != this && ::GetParent(wnd->m_hWnd) == m_hWnd) {
    if (CWnd::GetFocus() != wnd) wnd->SetFocus();
    for (size_t i = 0; i < m_Buttons.size(); ++i)
      if (m_Buttons[i].wnd && m_Buttons[i].wnd->m_hWnd == wnd->m_hWnd) m_nFocusButton = static_cast<int>(i);
  }
  return CCommonControl::OnSetCursor(wnd, hitTest, message);
}

void CCICABox::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  // A negative index means no button has been pointed at yet, and the box keeps the focus itself.
  if (m_nFocusButton >= 0 && m_Buttons[static_cast<size_t>(m_nFocusButton)].wnd)
    m_Buttons[static_cast<size_t>(m_nFocusButton)].wnd->SetFocus();
}

HBRUSH CCICABox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
  HBRUSH brush = CCommonControl::OnCtlColor(dc, wnd, ctlType);
  if (wnd && m_pEdit && wnd->m_hWnd == m_pEdit->m_hWnd) {
    // Lets the brush from the base show behind the letters. The text is grey when disabled, white
    // with the focus and black without it.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(!wnd->IsWindowEnabled() ? RGB(170, 170, 170)
                     : CWnd::GetFocus() == wnd ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
  return brush;
}

// --- drawing ---

void CCICABox::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  const CRect whole(0, 0, m_szControl.cx, m_szControl.cy);
  if (CBitmap* bg = m_Images[12]) {
    BITMAP bm{};
    bg->GetBitmap(&bm);
    pScratchDC->SelectObject(bg);
    pDC->TransparentBlt(0, 0, whole.Width(), whole.Height(), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  }
  auto plate = [&](const CRect& r) {
    CBitmap* picture = m_Images[kPlateIndex];
    if (!picture || !picture->GetSafeHandle()) return;
    BITMAP bm{};
    picture->GetBitmap(&bm);
    pScratchDC->SelectObject(picture);  // a mirrored DC places it where the mirrored text goes
    pDC->TransparentBlt(r.left, r.top, r.Width(), r.Height(), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  };
  // Plates go over the background and under the text, so each one must be drawn before the text it
  // carries.
  plate(m_rcPosition);
  pDC->SetBkMode(TRANSPARENT);
  auto text = [&](CFont& font, const CString& s, CRect r, UINT format, COLORREF colour) {
    CFont* old = pDC->SelectObject(&font);
    pDC->SetTextColor(colour);
    BeginUnmirroredText(pDC);
    // Mirroring is off while the text is drawn, so the rectangle is flipped by hand: in a box 640
    // wide, 20 to 630 becomes 10 to 620.
    if (m_bRightToLeft) r = CRect(whole.right - r.right, r.top, whole.right - r.left, r.bottom);
    pDC->DrawText(s, &r, format);
    EndUnmirroredText(pDC);
    // The font is a member of the box and must not stay selected in a DC that others go on using.
    pDC->SelectObject(old);
  };
  text(m_fontPosition, m_strPosition, m_rcPosition, DT_CENTER | DT_VCENTER | DT_SINGLELINE, m_crText);
  // A repaint of part of the box after a selection change shows only the position again.
  if (area != whole) return;
  plate(kHeadingPlate);
  text(m_fontCaption, m_strCaption, m_rcTitle, m_nTextFormat | (m_bRightToLeft ? DT_RIGHT : 0), m_crCaption);
  // An enquiry centres its prompt, which ShowEnquiry keeps in m_strSubtitle; menus start their
  // headings at the side.
  const UINT centre = IsEnquiry() ? DT_CENTER : 0;
  text(m_fontText, m_strTitle, CRect(20, 74, 630, 194), DT_WORDBREAK | centre, m_crText);
  text(m_fontText, m_strSubtitle, CRect(20, 104, 630, 164), DT_WORDBREAK | centre, m_crText);
  // The grey bar covers y 460 to 502 and has to precede the bottom text, which begins at 470
  // within it.
  pDC->FillSolidRect(9, 460, 620, 42, RGB(192, 192, 192));
  text(m_fontBottom, m_strBottom, CRect(40, 470, 630, 502), DT_WORDBREAK, m_crText);
}
