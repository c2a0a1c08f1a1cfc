// ChangeTitlePage.cpp: the text-entry page.
#include "ui/pages/media/ChangeTitlePage.h"

#include <iterator>

#include "app/config/CommandIds.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/KeyboardCtrl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// Runs a text-entry page whose result goes straight into a string borrowed from the page below it
// on the linker's stack. Activation drops a binding that another caller made, shows the bound text
// and builds the on-screen keyboard; SetEditText must follow it, because both the binding check
// and the binding itself look at the page below at that moment. Leave is the common way out: it
// writes the result first and only then returns to the caller. Deactivation takes the keyboard
// down again.
constexpr int kProgramGroupPage = 83, kGroupOkText = 331;
constexpr int kLogo = 2010, kTitle = 101, kCaptureLogo = 2528, kCaptureTitle = 641;
constexpr DWORD kArabic = 1025;

struct KeyboardRow {
  int top, bottom, fontSize;
};
// By aspect class 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr KeyboardRow kKeyboardRows[4] = {{360, 970, 400}, {341, 909, 375}, {271, 700, 281}, {294, 771, 312}};

// The keyboard's images by its image index; the 32-bit ones with alpha are marked.
struct KeyImage {
  int id;
  bool alpha;
};
// The position is the slot handed to SetImage, so the order matters. The ids come in five groups
// of four running n, n+2, n+3, n+1, and the third of each group has alpha: 2275, 2277, 2278
// (alpha), 2276.
constexpr KeyImage kKeyImages[20] = {
    {2275, false}, {2277, false}, {2278, true}, {2276, false}, {2279, false}, {2281, false}, {2282, true},
    {2280, false}, {2283, false}, {2285, false}, {2286, true}, {2284, false}, {2287, false}, {2289, false},
    {2290, true},  {2288, false}, {2291, false}, {2293, false}, {2294, true}, {2292, false},
};

bool IsModifierKey(UINT key) { return key == VK_SHIFT || key == VK_MENU || key == VK_CAPITAL; }

}  // namespace

CChangeTitlePage::CChangeTitlePage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

// Called explicitly because member destruction alone would free the font before the keyboard that
// uses it.
CChangeTitlePage::~CChangeTitlePage() { DestroyKeyboard(); }

void CChangeTitlePage::InitLayout() {
  CMorlPage::InitLayout();
  // The aspect index is used directly and has to be 0 to 3.
  const KeyboardRow& row = kKeyboardRows[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // Arabic moves the keyboard to the left but keeps its width: 848 - 54 and 1206 - 412 are both
  // 794.
  m_rcKeyboard.SetRect(rtl ? 54 : 412, row.top, rtl ? 848 : 1206, row.bottom);
  m_nFontSize = row.fontSize;
}

// Null when the control is absent or of another type, so callers test the result.
CEditControl* CChangeTitlePage::EditField() const { return dynamic_cast<CEditControl*>(GetCtrl(kEditField)); }

BOOL CChangeTitlePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const bool onlyCapture = Host() != nullptr && Host()->views.IsOnlyCaptureDevice();
  const int title = onlyCapture ? kCaptureTitle : kTitle;
  zanti::pages::ShowBackdrop(*this, onlyCapture ? kCaptureLogo : kLogo, title, title);
  // A binding belongs to the caller that made it: under another page it would write into a
  // string that caller never offered.
  if (!m_Binding.Holds(*this)) {
    m_pText = nullptr;
    m_pAccepted = nullptr;
  }
  // Coming back from a page above shows the caller's string again, not text typed but never
  // accepted.
  if (CEditControl* edit = EditField(); edit != nullptr && m_pText != nullptr) edit->SetText(*m_pText);
  CreateKeyboard();
  // Depends on the page below and not on the binding, since a new caller binds only after
  // activation.
  if (CMorlPage* caller = zanti::pages::PageBelow(*this); caller != nullptr && caller->GetPageId() == kProgramGroupPage)
    SetCtrlText(kOkButton, kGroupOkText);
  return TRUE;
}

void CChangeTitlePage::CreateKeyboard() {
  DestroyKeyboard();
  CEditControl* edit = EditField();
  CWnd* frame = GetFrameWnd();
  if (frame == nullptr) return;
  auto font = std::make_unique<CFont>();
  // The size is in tenths of a point: 281 asks for 28.1 points.
  font->CreatePointFont(m_nFontSize, L"MS Shell Dlg");
  auto keyboard = std::make_unique<CKeyboardCtrl>(edit);
  CDC* dc = GetFrameDC();
  for (int i = 0; i < static_cast<int>(std::size(kKeyImages)); ++i) {
    std::unique_ptr<CBitmap> image = kKeyImages[i].alpha ? LoadAlphaBitmapById(dc, kKeyImages[i].id)
                                                         : LoadBitmapById(dc, kKeyImages[i].id);
    // The slot takes over the new bitmap, and the one it gives back is deleted here. An image that
    // fails to load leaves its slot as it was.
    if (image) delete keyboard->SetImage(i, image.release());
  }
  ReleaseFrameDC(dc);
  // The control gets the unscaled layout size, 794 by 429 at 16:9, while its window below gets the
  // scaled rectangle.
  keyboard->SetControlSize(m_rcKeyboard.Width(), m_rcKeyboard.Height());
  keyboard->SetControlFont(font.get());
  keyboard->m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const COLORREF grey = RGB(150, 150, 150);
  const COLORREF captions[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 90, 0), grey};
  std::copy(std::begin(captions), std::end(captions), keyboard->m_crKeyText);
  keyboard->m_crLabels = grey;
  CRect window;
  ScaleRect(m_rcKeyboard, window);
  // Without its window the page still edits through the field and the real keyboard.
  if (!keyboard->Create(L"Keyboard", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, frame, kKeyboard)) return;
  // The members are set only once the window exists, so a non-null m_pKeyboard means creation
  // succeeded. On the early return the locals go in reverse order, keyboard before font.
  m_pKeyboard = std::move(keyboard);
  m_pKeyboardFont = std::move(font);
}

void CChangeTitlePage::DestroyKeyboard() {
  // The window goes first, then the control, then the font, because the control holds only a plain
  // pointer to the font.
  if (m_pKeyboard && m_pKeyboard->GetSafeHwnd() != nullptr) m_pKeyboard->DestroyWindow();
  m_pKeyboard.reset();
  m_pKeyboardFont.reset();
}

// Undoes Activated in reverse order: keyboard, backdrop, base.
void CChangeTitlePage::Deactivated() {
  DestroyKeyboard();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Call it while this page is the current one, as Bind records the entry below the linker's current
// index. The string has to live as long as the binding can be used, since a later activation reads
// it and OK writes it. A null text empties the field and makes OK write nothing.
void CChangeTitlePage::SetEditText(CString* text, int* accepted) {
  m_pText = text;
  m_pAccepted = accepted;
  m_Binding.Bind(*this);
  CEditControl* edit = EditField();
  if (edit == nullptr) return;
  edit->SetText(text != nullptr ? *text : CString());
  edit->Invalidate(FALSE);
}

// Accepting leaves the flag untouched, so the caller sets it to nonzero beforehand and reads 0 as
// cancelled. An empty field is accepted like any other text.
void CChangeTitlePage::Leave(bool accepted) {
  if (accepted) {
    if (CEditControl* edit = EditField(); edit != nullptr && m_pText != nullptr) edit->GetWindowText(*m_pText);
  } else if (m_pAccepted != nullptr) {
    *m_pAccepted = 0;
  }
  if (CPageLinker* linker = GetLinker()) linker->ActivatePreviousPage();
}

BOOL CChangeTitlePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOkButton: Leave(true); return TRUE;
    case kCancelButton:
    case ids::kBtnBack: Leave(false); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CChangeTitlePage::OnCommand(UINT id) {
  if (id == ids::kCmdBack) {
    Leave(false);
    return TRUE;
  }
  return CMorlPage::OnCommand(id);
}

void CChangeTitlePage::RefreshKeyCaps() {
  if (!m_pKeyboard) return;
  m_pKeyboard->UpdateKeyCaps();
  if (m_pKeyboard->GetSafeHwnd() != nullptr) m_pKeyboard->Invalidate(FALSE);
}

bool CChangeTitlePage::VideoTakesFocus() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentVideoWindow() != nullptr && host->views.GetCurrentDeviceState() != 1 &&
         !host->views.IsRadioMode();
}

// Left and Right go from the field or keyboard to OK, and from anywhere else to the field. Up and
// Down move between keyboard and field, and between Cancel and OK with the video window as a stop
// in the middle when it can take focus. Other keys go to the base.
BOOL CChangeTitlePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (IsModifierKey(key)) {
    RefreshKeyCaps();
    return CMorlPage::OnKeyDown(key, repeat, flags);
  }
  CWnd* focus = CWnd::GetFocus();
  CWnd* edit = GetCtrl(kEditField);
  CWnd* keyboard = m_pKeyboard ? static_cast<CWnd*>(m_pKeyboard.get()) : nullptr;
  CWnd* video = Host() != nullptr ? Host()->views.GetCurrentVideoWindow() : nullptr;
  auto focusOn = [](CWnd* wnd) {
    // The key counts as handled even when the target has no window; focus then stays where it was.
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->SetFocus();
    return TRUE;
  };
  // The null test matters: the field, keyboard or video may be null too, and two nulls would
  // otherwise match.
  const bool onEdit = focus != nullptr && focus == edit;
  const bool onKeyboard = focus != nullptr && focus == keyboard;
  const bool onVideo = focus != nullptr && focus == video;
  const int focusId = focus != nullptr ? focus->GetDlgCtrlID() : 0;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: return focusOn(onEdit || onKeyboard ? GetCtrl(kOkButton) : edit);
    case VK_UP:
      if (focus == nullptr) return TRUE;
      if (!onVideo && focusId == static_cast<int>(kOkButton))
        return focusOn(VideoTakesFocus() ? video : GetCtrl(kCancelButton));
      if (onVideo) return focusOn(GetCtrl(kCancelButton));
      if (onEdit) return focusOn(keyboard);
      return CMorlPage::OnKeyDown(key, repeat, flags);
    case VK_DOWN:
      if (focus == nullptr) return TRUE;
      if (!onVideo && focusId == static_cast<int>(kCancelButton))
        return focusOn(VideoTakesFocus() ? video : GetCtrl(kOkButton));
      if (onVideo) return focusOn(GetCtrl(kOkButton));
      if (onKeyboard) return focusOn(edit);
      return CMorlPage::OnKeyDown(key, repeat, flags);
    default: return CMorlPage::OnKeyDown(key, repeat, flags);
  }
}

void CChangeTitlePage::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  // Caps Lock is absent here because it toggles on the press, which OnKeyDown already covers.
  if (key == VK_SHIFT || key == VK_MENU) RefreshKeyCaps();
  CMorlPage::OnKeyUp(key, repeat, flags);
}

void CChangeTitlePage::Draw(CDC* dc, const CRect& rect) {
  // The base has to draw first, because the keyboard copies its background from this DC below.
  CMorlPage::Draw(dc, rect);
  if (!m_pKeyboard || m_pKeyboard->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_rcKeyboard, window);
  CRect overlap;
  if (!overlap.IntersectRect(&rect, &window)) return;
  const CPoint at(m_rcKeyboard.left, m_rcKeyboard.top);
  m_pKeyboard->CaptureBackground(dc, &at);
  m_pKeyboard->Invalidate(FALSE);
}

void CChangeTitlePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pKeyboard || m_pKeyboard->GetSafeHwnd() == nullptr) return;
  CRect window;
  // Scaled anew from the layout rectangle each time, so rounding does not add up over repeated
  // resizes.
  ScaleRect(m_rcKeyboard, window);
  m_pKeyboard->MoveWindow(&window, TRUE);
}
