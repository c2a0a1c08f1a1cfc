// SatellitePages.cpp: the satellite setup and wizard page classes by page id; a class joins the family with one line.
#include "ui/pages/satellite/SatellitePages.h"

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/satellite/DvbsFreqScanPage.h"
#include "ui/pages/satellite/DvbsImportPage.h"
#include "ui/pages/satellite/DvbsInputSourcePage.h"
#include "ui/pages/satellite/DvbsLnbPage.h"
#include "ui/pages/satellite/DvbsMotorPage.h"
#include "ui/pages/satellite/DvbsMotorSelectPage.h"
#include "ui/pages/satellite/DvbsSignalPage.h"
#include "ui/pages/satellite/SatelliteDataPage.h"
#include "ui/pages/satellite/SatelliteFrequencyPage.h"
#include "ui/pages/satellite/SatelliteListPage.h"
#include "ui/pages/satellite/WizardConnectTypePage.h"
#include "ui/pages/satellite/WizardLnbPage.h"
#include "ui/pages/satellite/WizardSatellitePages.h"
#include "ui/pages/satellite/WizardSourcePage.h"
#include "ui/pages/satellite/WizardImportPages.h"
#include "ui/pages/satellite/WizardStepPages.h"
#include "ui/pages/satellite/WizardSwitchTypePage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

std::unique_ptr<CMorlPage> MakeSatellitePage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case 68: return std::make_unique<CSettingDvbsFreqScanPage>(spec.nPageId, linker);
    case 69: return std::make_unique<CSettingDvbsSignalPage>(spec.nPageId, linker);
    case 70: return std::make_unique<CSettingDvbsInputSourcePageEX>(spec.nPageId, linker);
    case 71: return std::make_unique<CSettingDvbsSatelliteListPage>(spec.nPageId, linker);
    case 72: return std::make_unique<CSettingDvbsSatelliteDataPage>(spec.nPageId, linker);
    case 73: return std::make_unique<CSettingDvbsSatelliteFrequencyPage>(spec.nPageId, linker);
    case 74: return std::make_unique<CSettingDvbsLNBPage>(spec.nPageId, linker);
    case 75: return std::make_unique<CSettingDvbsImportTvPage>(spec.nPageId, linker);
    case 76: return std::make_unique<CSettingDvbsImportRadioPage>(spec.nPageId, linker);
    case 77: return std::make_unique<CSettingDvbsImportFreqPage>(spec.nPageId, linker);
    case 79: return std::make_unique<CSettingDvbsRadioFreqScanPage>(spec.nPageId, linker);
    case 164: return std::make_unique<CSettingDvbsMotorPage>(spec.nPageId, linker);
    case 167: return std::make_unique<CSettingDvbsMotorSelectSatellitePage>(spec.nPageId, linker, false);
    case 170: return std::make_unique<CSettingDvbsMotorSelectSatellitePage>(spec.nPageId, linker, true);
    case 166: return std::make_unique<CSettingWizardDvbsConnectTypePage>(spec.nPageId, linker);
    case 89: case 90: case 91: case 92: case 93: case 94: case 104: case 105: case 106: case 117: case 118: case 160:
    case 161:
      return std::make_unique<CSettingWizardSourcePage>(linker, spec.nArg1, spec.nArg2 != 0);
    case 95: return std::make_unique<CSettingWizardDevicePage>(spec.nPageId, linker);
    case 96: return std::make_unique<CSettingWizardDvbsSwitchTypePage>(spec.nPageId, linker);
    case 97: return std::make_unique<CSettingWizardDvbsSelectSatellitePage>(spec.nPageId, linker);
    case 99: return std::make_unique<CSettingWizardDvbsSatelliteInfoPage>(spec.nPageId, linker);
    case 100: return std::make_unique<CSettingWizardDvbsSatelliteDataPage>(spec.nPageId, linker);
    case 103: return std::make_unique<CSettingWizardDvbsLNBPage>(spec.nPageId, linker);
    case 98: return std::make_unique<CSettingWizardDvbsUserOptionPage>(spec.nPageId, linker);
    case 101: return std::make_unique<CSettingWizardDvbsImportOptionPage>(spec.nPageId, linker);
    case 102: return std::make_unique<CSettingWizardDvbsImportFilePage>(spec.nPageId, linker);
    case 165: return std::make_unique<CSettingWizardContinueNextPage>(spec.nPageId, linker, 6);
    default: return nullptr;
  }
}

}  // namespace zanti::pages
