// InputGallery.h: CInputGallery, the gallery's second page: the combo boxes, edit fields, tab
// bar, on-screen keyboard and calendars with the default skin.
#pragma once

#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CalendarCtrl.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/KeyboardCtrl.h"
#include "ui/controls/MorlComboBox.h"
#include "ui/controls/TabBar.h"
#include "ui/controls/tools/GalleryPage.h"

// CInputGallery: owns one of each entry control. Borrows the resource holder, which must
// outlive it. User-interface thread only.
class CInputGallery : public CGalleryPage {
 public:
  explicit CInputGallery(CResHolder* res);
  // Makes the page and its controls at the screen's top-left; FALSE when a control fails.
  BOOL Build() override;

 protected:
  void CaptureOthers(CDC* page) override;

 private:
  void MakeCombo(CBitmapComboBox& combo);

  CFont font_;
  CFont smallFont_;
  CFont guideFont_;
  CBitmapComboBox combo_;
  CBitmapComboBox editCombo_;
  CEditControl edit_;
  CEditControl hintEdit_;
  CMorlComboBox guideCombo_;
  CTabBar tabs_;
  CEditControl keyTarget_;
  CKeyboardCtrl keyboard_{&keyTarget_};
  CCalendarCtrl month_;
  CWeekCalendarCtrl week_;
};
