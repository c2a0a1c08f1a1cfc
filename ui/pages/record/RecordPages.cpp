// RecordPages.cpp: the recording page classes by page id; a class joins the family with one line.
#include "ui/pages/record/RecordPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/record/AviFormatPage.h"
#include "ui/pages/record/CaptureAudioPages.h"
#include "ui/pages/record/ColorPages.h"
#include "ui/pages/record/DigitalFormatPage.h"
#include "ui/pages/record/FormatChoicePage.h"
#include "ui/pages/record/H264FormatPage.h"
#include "ui/pages/record/HdCapturePages.h"
#include "ui/pages/record/LoopbackAudioPage.h"
#include "ui/pages/record/MpegFormatPage.h"
#include "ui/pages/record/NewSchedulePage.h"
#include "ui/pages/record/RadioFormatPage.h"
#include "ui/pages/record/RecordedPages.h"
#include "ui/pages/record/SchedulePage.h"
#include "ui/pages/record/SnapshotPage.h"
#include "ui/pages/record/StoragePage.h"
#include "ui/pages/record/WmfProfilePage.h"
#include "ui/pages/record/WmfRecordPage.h"

namespace zanti::pages {

// Builds the recording page whose id matches spec.nPageId and hands its ownership to the caller.
// Ids that stand alone take the short form: the page gets spec.nPageId and the linker. Classes
// that serve several ids are built from spec.nConstructId plus nArg1, so the spec and not the case
// label decides which variant comes out. The case labels are the page classes' own constants, so
// two classes claiming one id stop the build with a duplicate case. An id without a case yields
// null, which lets a caller tell "not of this family" from a built page. The linker is passed on
// without a check.
std::unique_ptr<CMorlPage> MakeRecordPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case CTvSchedulePage::kPageId: return std::make_unique<CTvSchedulePage>(spec.nPageId, linker);
    case CTvNewSchedulePage::kPageId: return std::make_unique<CTvNewSchedulePage>(spec.nPageId, linker);
    case CTvRecordPage::kPageId: return std::make_unique<CTvRecordPage>(spec.nPageId, linker);
    case CTvRecProgPage::kPageId: return std::make_unique<CTvRecProgPage>(spec.nPageId, linker);
    case CSettingStoragePage::kPageId: return std::make_unique<CSettingStoragePage>(spec.nPageId, linker);
    case CRadioNewSchedulePage::kPageId: return std::make_unique<CRadioNewSchedulePage>(spec.nPageId, linker);
    case CSettingAtvCfgRecordPageI::kPageId: return std::make_unique<CSettingAtvCfgRecordPageI>(spec.nPageId, linker);
    // Both ids build the same class. The switch looks at nPageId while the constructor receives
    // nConstructId, so the two fields of the spec may differ; nArg1 has to be filled in for these
    // ids, as it goes straight into the constructor.
    case CSettingAtvCfgRecordPageIIm::kPageId:
    case CSettingAtvCfgRecordPageIIm::kHdPageId:
      return std::make_unique<CSettingAtvCfgRecordPageIIm>(spec.nConstructId, linker, spec.nArg1);
    case CSettingAtvCfgRecordPageIIs::kPageId:
    case CSettingAtvCfgRecordPageIIs::kHdPageId:
      return std::make_unique<CSettingAtvCfgRecordPageIIs>(spec.nConstructId, linker, spec.nArg1);
    // Three ids share this class, and it is the one case that also reads nArg2, so a spec for any
    // of the three needs both arguments set.
    case CSettingAtvCfgH264RecordPage::kPageId:
    case CSettingAtvCfgH264RecordPage::kDigitalPageId:
    case CSettingAtvCfgH264RecordPage::kHdPageId:
      return std::make_unique<CSettingAtvCfgH264RecordPage>(spec.nConstructId, linker, spec.nArg1, spec.nArg2);
    case CSettingDtvCfgRecordPage::kPageId: return std::make_unique<CSettingDtvCfgRecordPage>(spec.nPageId, linker);
    case CSettingRadioCfgRecordPage::kFmPageId:
    case CSettingRadioCfgRecordPage::kDigitalPageId:
      return std::make_unique<CSettingRadioCfgRecordPage>(spec.nConstructId, linker, spec.nArg1);
    case CSettingRecordWmfPage::kPageId: return std::make_unique<CSettingRecordWmfPage>(spec.nPageId, linker);
    case CCfgWMVRecordPage::kVideoPageId:
    case CCfgWMVRecordPage::kAudioPageId:
      return std::make_unique<CCfgWMVRecordPage>(spec.nConstructId, linker, spec.nArg1);
    // Id 16 arrives here and gives the radio recordings list, whose constructor names 17 as the
    // page that opens a row. The next case has to stay for that reason: without it, id 17 would
    // fall through to null and a selected recording would have no page made here.
    case CRadioRecordPage::kPageId: return std::make_unique<CRadioRecordPage>(spec.nPageId, linker);
    case CRadioRecProgPage::kPageId: return std::make_unique<CRadioRecProgPage>(spec.nPageId, linker);
    case CRadioSchedulePage::kPageId: return std::make_unique<CRadioSchedulePage>(spec.nPageId, linker);
    case CSettingSnapshotPage::kPageId: return std::make_unique<CSettingSnapshotPage>(spec.nPageId, linker);
    case CSettingAtvCfgColorPage::kPageId:
    case CSettingAtvCfgColorPage::kHdPageId:
      return std::make_unique<CSettingAtvCfgColorPage>(spec.nConstructId, linker, spec.nArg1);
    case CSettingDtvCfgColorPage::kPageId: return std::make_unique<CSettingDtvCfgColorPage>(spec.nPageId, linker);
    case CSettingHDPage::kPageId: return std::make_unique<CSettingHDPage>(spec.nPageId, linker);
    case CSettingHDCfgRecordPage::kPageId: return std::make_unique<CSettingHDCfgRecordPage>(spec.nPageId, linker);
    case CSettingHdCfgTimeshiftPage::kPageId: return std::make_unique<CSettingHdCfgTimeshiftPage>(spec.nPageId, linker);
    case CSettingHDAudioPage::kPageId: return std::make_unique<CSettingHDAudioPage>(spec.nPageId, linker);
    case CSettingSDAudioPage::kPageId: return std::make_unique<CSettingSDAudioPage>(spec.nPageId, linker);
    case CSettingLoopbackAudioPage::kPageId: return std::make_unique<CSettingLoopbackAudioPage>(spec.nPageId, linker);
    default: return nullptr;
  }
}

}  // namespace zanti::pages
