// ControlGallery.h: CControlGallery, one page that shows every control of the toolkit with the
// default skin, for people to look at and for a screenshot in the tests.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/ButtonEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/EffectSlider.h"
#include "ui/controls/FadeList.h"
#include "ui/controls/FileListLabel.h"
#include "ui/controls/IconCtrl.h"
#include "ui/controls/Label.h"
#include "ui/controls/LoadingWnd.h"
#include "ui/controls/MonthLabel.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/controls/SlideButton.h"
#include "ui/controls/SlideCheckBox.h"
#include "ui/controls/TimeSlider.h"
#include "ui/controls/tools/GalleryPage.h"

// CControlGallery: the first gallery page, owning one of each button, label, slider, list and
// indicator. Borrows the resource holder, which must outlive it. User-interface thread only.
class CControlGallery : public CGalleryPage {
 public:
  explicit CControlGallery(CResHolder* res);
  // Makes the page and its controls at the screen's top-left; FALSE when a control fails.
  BOOL Build() override;

 private:
  CFont font_;
  CFont smallFont_;
  CFont sliderFont_;
  CEffectButton button_;
  CEffectButton disabledButton_;
  CCheckBox check_{FALSE, TRUE};
  CCheckBox radio1_{TRUE, TRUE};
  CCheckBox radio2_{TRUE, TRUE};
  CSlideButton slide_;
  CSlideCheckBox slideSwitch_{FALSE, TRUE};
  CButtonEx bitmapButton_;
  CLabel label_;
  CFileListLabel fileList_;
  CMonthLabel month_;
  CEffectProgress progress_;
  CEffectSlider slider_{nullptr};
  CTimeSlider timeSlider_{nullptr, FALSE};
  CIconCtrl icon_;
  CLoadingWnd loading_;
  CFadeList list_;
  CMorlScrollCtrl scroll_;
};
