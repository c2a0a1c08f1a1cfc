// SignalKeys.cpp: the arrow-key focus rules of the signal and service properties pages.
#include "ui/pages/channels/SignalKeys.h"

#include "app/config/CommandIds.h"

namespace zanti::channels {

namespace {

// Decides where an arrow key sends the focus on three pages. Each rule takes the key and the
// focus, tests for no focus first, then picks a move by key and control id; nothing is stored and
// no window is touched, so the caller has to carry the move out. kBase leaves the key to the
// ordinary stepping through the controls, while kStay keeps the focus where it is. Within a key
// the tests run in order and the first match wins.
constexpr UINT kBack = ids::kWizardBack, kNext = ids::kWizardNext, kSlot = ids::kWizardSlot;

const ArrowMove kBaseMove{ArrowMove::kBase, 0};
const ArrowMove kStayMove{ArrowMove::kStay, 0};
const ArrowMove kVideoMove{ArrowMove::kVideo, 0};

// The wizard's step button below the page: Next on the first step (Back is off there), else Back.
UINT WizardStep(const ArrowPage& page) { return page.first ? kNext : kBack; }

// The picture when the device shows one, else the control.
ArrowMove VideoOr(const ArrowPage& page, UINT ctrl) { return page.idle ? ArrowMove::To(ctrl) : kVideoMove; }

// The row of the wizard buttons reached from the video, or the picture when there is one.
ArrowMove VideoOrWizardStep(const ArrowPage& page) { return VideoOr(page, WizardStep(page)); }

}  // namespace

// Up and Down run in a ring through the buttons and the picture. In a later wizard step with a
// picture, Up goes from Next to Back, to the video, to the slot button; without a picture, Back
// leads straight to the slot button.
ArrowMove DtvSignalArrowMove(UINT key, const ArrowFocus& at, const ArrowPage& page) {
  constexpr UINT kOk = 3260, kCancel = 3261, kCustom = 3262, kField = 3263, kUp = 3264, kDown = 3265,
                 kShared = 3565, kSource = 3885;
  if (at.none) return kStayMove;
  // The id is 0 on the video, so a control id left in the focus record cannot match one of the
  // tests below.
  const UINT id = at.onVideo ? 0 : at.id;
  const ArrowMove fieldOrStay = page.fieldEnabled ? ArrowMove::To(kField) : kStayMove;
  switch (key) {
    case VK_UP:
      if (at.onVideo) return ArrowMove::To(page.wizard ? kSlot : kCancel);
      if (id == kOk) return VideoOr(page, kCancel);
      if (id == kBack) return VideoOr(page, kSlot);
      // Back is off on the first step, so Next takes over Back's upward move there.
      if (id == kNext) return page.first ? VideoOr(page, kSlot) : ArrowMove::To(kBack);
      if (id == kSource) return ArrowMove::To(kField);
      if (id == kShared) return fieldOrStay;
      return kBaseMove;
    case VK_DOWN:
      if (at.onVideo) return ArrowMove::To(page.wizard ? WizardStep(page) : kOk);
      if (id == kField || id == kUp || id == kDown) return ArrowMove::To(kShared);
      if (id == kCancel) return VideoOr(page, kOk);
      if (id == kCustom) return fieldOrStay;
      if (id == kShared) return ArrowMove::To(kCustom);
      if (id == kSlot) return page.idle ? ArrowMove::To(WizardStep(page)) : kVideoMove;
      return kBaseMove;
    case VK_LEFT:
      if (at.onVideo || id == kOk || id == kCancel) return ArrowMove::To(kShared);
      // Left walks the size controls from kUp to kDown to the field, and from there to OK.
      if (id == kDown) return ArrowMove::To(kField);
      if (id == kUp) return ArrowMove::To(kDown);
      return ArrowMove::To(kOk);
    case VK_RIGHT:
      if (at.onVideo || id == kBack || id == kNext || id == kSlot || id == kOk || id == kCancel)
        return ArrowMove::To(kShared);
      // Has to come before the size controls: in a wizard, Right from the field leaves for the
      // step button, while elsewhere it goes to kDown, then kUp, then OK.
      if (page.wizard) return ArrowMove::To(WizardStep(page));
      if (id == kField) return ArrowMove::To(kDown);
      if (id == kDown) return ArrowMove::To(kUp);
      return ArrowMove::To(kOk);
    default: return kBaseMove;
  }
}

// Unlike on the digital signal page, Left and Right do the same here, and the size buttons are not
// walked one by one.
ArrowMove AtscSignalArrowMove(UINT key, const ArrowFocus& at, const ArrowPage& page) {
  constexpr UINT kOk = 3706, kCancel = 3707, kSource = 3709, kCustom = 3710, kField = 3711, kMinus = 3712,
                 kPlus = 3713;
  if (at.none) return kStayMove;
  const UINT id = at.onVideo ? 0 : at.id;
  const bool button = at.onVideo || id == kOk || id == kCancel || id == kBack || id == kNext || id == kSlot;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      // From the buttons into the source list; from the rest back to the page's leaving button.
      if (button) return ArrowMove::To(kSource);
      return ArrowMove::To(page.wizard ? WizardStep(page) : kOk);
    case VK_UP:
      if (at.onVideo) return ArrowMove::To(page.wizard ? kSlot : kCancel);
      if (id == kOk) return VideoOr(page, kCancel);
      if (id == kSource) return ArrowMove::To(kField);
      // The first-step test on Next must precede the plain one below, which would send the focus
      // to Back while that is off.
      if (id == kBack || (id == kNext && page.first)) return VideoOr(page, kSlot);
      if (id == kNext) return ArrowMove::To(kBack);
      return kBaseMove;
    case VK_DOWN:
      if (at.onVideo) return ArrowMove::To(page.wizard ? WizardStep(page) : kOk);
      if (id == kCancel) return VideoOr(page, kOk);
      if (id == kCustom) return page.fieldEnabled ? ArrowMove::To(kField) : kStayMove;
      if (id == kField || id == kMinus || id == kPlus) return ArrowMove::To(kSource);
      if (id == kSlot) return VideoOrWizardStep(page);
      return kBaseMove;
    default: return kBaseMove;
  }
}

// With nothing focused an arrow key goes to kDefault here, where the two signal pages stay put.
ArrowMove DtvServiceArrowMove(UINT key, const ServiceArrowFocus& focus) {
  constexpr UINT kDefault = 3514, kOk = 3515, kCancel = 3516, kNumber = 3518;
  const ArrowFocus& at = focus.at;
  if (at.none) return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ? ArrowMove::To(kDefault)
                                                                                          : kBaseMove;
  const UINT id = at.onVideo ? 0 : at.id;
  const bool button = at.onVideo || id == kDefault || id == kOk || id == kCancel;
  switch (key) {
    case VK_LEFT:
      if (button) return kStayMove;
      return focus.rowControl ? ArrowMove::To(kDefault) : kBaseMove;
    // The move carries kNumber as its id, though its kind is not kControl, so the caller knows
    // which control gets the focus.
    case VK_RIGHT: return button ? ArrowMove{ArrowMove::kFirstRow, kNumber} : kStayMove;
    case VK_UP:
      if (at.onVideo) return ArrowMove::To(kCancel);
      if (id == kDefault) return kVideoMove;
      if (id == kOk || id == kCancel) return kBaseMove;
      // The number field can also be flagged as a row control, so it is caught before the row
      // test; otherwise Up would look for a row before it.
      if (id == kNumber) return kStayMove;
      return focus.rowControl ? ArrowMove{ArrowMove::kRowBefore, 0} : kBaseMove;
    case VK_DOWN:
      if (at.onVideo) return ArrowMove::To(kDefault);
      if (id == kCancel) return kVideoMove;
      if (id == kDefault || id == kOk) return kBaseMove;
      // Tested before rowControl because the last row can have both flags set; it stays put
      // instead of looking for a row after it.
      if (focus.beforeVideo) return kStayMove;
      return focus.rowControl ? ArrowMove{ArrowMove::kRowAfter, 0} : kBaseMove;
    default: return kBaseMove;
  }
}

}  // namespace zanti::channels
