// SettingsPages.cpp: the settings page classes by page id; a class joins the family with one line.
#include "ui/pages/settings/SettingsPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingAboutPage.h"
#include "ui/pages/settings/SettingCCPages.h"
#include "ui/pages/settings/SettingFmFreqScanPage.h"
#include "ui/pages/settings/SettingGenMorePage.h"
#include "ui/pages/settings/SettingImportExportPages.h"
#include "ui/pages/settings/SettingLatencyPages.h"
#include "ui/pages/settings/SettingChangeDevicePage.h"
#include "ui/pages/settings/SettingDtvCamModulePage.h"
#include "ui/pages/settings/SettingMediaOptionPages.h"
#include "ui/pages/settings/SettingMenuPages.h"
#include "ui/pages/settings/SettingParentalAdvPage.h"
#include "ui/pages/settings/SettingParentalControlPage.h"
#include "ui/pages/settings/SettingParentalDownloadPage.h"
#include "ui/pages/settings/SettingParentalItemsPage.h"
#include "ui/pages/settings/SettingParentalPwPage.h"
#include "ui/pages/settings/SettingRadioPages.h"
#include "ui/pages/settings/SettingTvMenuPages.h"
#include "ui/pages/settings/SettingTvMorePage.h"
#include "ui/pages/settings/SettingProgramGroupNamePage.h"
#include "ui/pages/settings/SettingProgramGroupPage.h"
#include "ui/pages/settings/SettingPicPage.h"

namespace zanti::pages {

// Makes the page object for one entry of a page table. The entry's nPageId is looked up first, and
// a matching case builds the class whose constant it is, handing on the entry's id and the linker.
// An id without a case gets a second chance through nConstructId, which leads to the one class
// that also takes the entry's nArg1. If that does not match either, the result is null, so a
// caller has to test it before use. The caller owns the page through the returned pointer; the
// linker is passed on as a plain pointer.
std::unique_ptr<CMorlPage> MakeSettingsPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    // Case labels must be distinct constants, so two page classes with the same kPageId stop the
    // build here instead of one silently hiding the other. A new class needs its header included
    // above as well, because make_unique needs the complete type.
    case CSettingMainPage::kPageId: return std::make_unique<CSettingMainPage>(spec.nPageId, linker);
    case CSettingGeneralPage::kPageId: return std::make_unique<CSettingGeneralPage>(spec.nPageId, linker);
    case CSettingTvPage::kPageId: return std::make_unique<CSettingTvPage>(spec.nPageId, linker);
    case CSettingChangeDevicePage::kPageId: return std::make_unique<CSettingChangeDevicePage>(spec.nPageId, linker);
    case CSettingTvMorePage::kPageId: return std::make_unique<CSettingTvMorePage>(spec.nPageId, linker);
    case CSettingCCPage::kPageId: return std::make_unique<CSettingCCPage>(spec.nPageId, linker);
    case CSettingCCAdvPage::kPageId: return std::make_unique<CSettingCCAdvPage>(spec.nPageId, linker);
    case CSettingCapturePage::kPageId: return std::make_unique<CSettingCapturePage>(spec.nPageId, linker);
    case CSettingParentalPwPage::kPageId: return std::make_unique<CSettingParentalPwPage>(spec.nPageId, linker);
    case CSettingParentalControlItemsPage::kPageId:
      return std::make_unique<CSettingParentalControlItemsPage>(spec.nPageId, linker);
    case CSettingParentalControlAdvPage::kPageId: return std::make_unique<CSettingParentalControlAdvPage>(spec.nPageId, linker);
    case CSettingParentalControlDownloadRRTPage::kPageId:
      return std::make_unique<CSettingParentalControlDownloadRRTPage>(spec.nPageId, linker);
    case CSettingRadioMainPage::kPageId: return std::make_unique<CSettingRadioMainPage>(spec.nPageId, linker);
    case CSettingRadioPage::kPageId: return std::make_unique<CSettingRadioPage>(spec.nPageId, linker);
    case CSettingCfgFMPage::kPageId: return std::make_unique<CSettingCfgFMPage>(spec.nPageId, linker);
    case CSettingCfgDigitalRadioPage::kPageId: return std::make_unique<CSettingCfgDigitalRadioPage>(spec.nPageId, linker);
    case CSettingFmAuModePage::kPageId: return std::make_unique<CSettingFmAuModePage>(spec.nPageId, linker);
    case CSettingFmFreqScanPage::kPageId: return std::make_unique<CSettingFmFreqScanPage>(spec.nPageId, linker);
    case CSettingAtvPage::kPageId: return std::make_unique<CSettingAtvPage>(spec.nPageId, linker);
    case CSettingDtvPage::kPageId: return std::make_unique<CSettingDtvPage>(spec.nPageId, linker);
    case CSettingAtvLatencyTimePage::kPageId: return std::make_unique<CSettingAtvLatencyTimePage>(spec.nPageId, linker);
    case CSettingCfgTimeshiftPage::kPageId: return std::make_unique<CSettingCfgTimeshiftPage>(spec.nPageId, linker);
    // Two ids lead to this one class. The constructor gets spec.nPageId and not a fixed constant,
    // so the object is made with the id that was asked for: an entry with kOtherPageId yields a
    // page carrying kOtherPageId.
    case CSettingDtvCamModulePage::kPageId:
    case CSettingDtvCamModulePage::kOtherPageId: return std::make_unique<CSettingDtvCamModulePage>(spec.nPageId, linker);
    case CSettingImportExportPage::kPageId: return std::make_unique<CSettingImportExportPage>(spec.nPageId, linker);
    case CSettingExportPage::kPageId: return std::make_unique<CSettingExportPage>(spec.nPageId, linker);
    case CSettingImportPage::kPageId: return std::make_unique<CSettingImportPage>(spec.nPageId, linker);
    case CSettingVideoPage::kPageId: return std::make_unique<CSettingVideoPage>(spec.nPageId, linker);
    case CSettingDvdPage::kPageId: return std::make_unique<CSettingDvdPage>(spec.nPageId, linker);
    case CSettingProgramGroupNamePage::kPageId: return std::make_unique<CSettingProgramGroupNamePage>(spec.nPageId, linker);
    case CSettingProgramGroupPage::kPageId: return std::make_unique<CSettingProgramGroupPage>(spec.nPageId, linker);
    case CSettingPicPage::kPageId: return std::make_unique<CSettingPicPage>(spec.nPageId, linker);
    case CSettingAboutPage::kPageId: return std::make_unique<CSettingAboutPage>(spec.nPageId, linker);
    case CSettingGenMorePage::kPageId: return std::make_unique<CSettingGenMorePage>(spec.nPageId, linker);
    // Reached only when no case matches nPageId, so an entry whose nPageId has its own case gets
    // that class even if its nConstructId names the rating page.
    default:
      // Every rating system is the rating page, its mode the table's argument.
      if (spec.nConstructId == CSettingParentalControlPage::kPageId) {
        // This page is built with nConstructId where the cases above use nPageId. Several entries
        // with different page ids can therefore share the class, all made with the same id and
        // told apart here only by nArg1.
        return std::make_unique<CSettingParentalControlPage>(spec.nConstructId, linker, spec.nArg1);
      }
      // Neither id is known to this family. Null is the answer for that, not an exception.
      return nullptr;
  }
}

}  // namespace zanti::pages
