// ChannelPages.cpp: the channel setup page classes by page id; a class joins the family with one line.
#include "ui/pages/channels/ChannelPages.h"

#include "ui/pages/channels/SettingAtscFreqScanPage.h"
#include "ui/pages/channels/SettingAtvFreqScanPage.h"
#include "ui/pages/channels/SettingAtvProgInfoPage.h"
#include "ui/pages/channels/SettingAtvSignalPage.h"
#include "ui/pages/channels/SettingDtvFreqScanPage.h"
#include "ui/pages/channels/SettingDtvProgInfoPage.h"
#include "ui/pages/channels/SettingDtvRadioFreqScanPage.h"
#include "ui/pages/channels/SettingAtscSignalPage.h"
#include "ui/pages/channels/SettingDtvSignalPage.h"
#include "ui/pages/channels/SettingDtvSystemsPage.h"
#include "ui/pages/channels/SettingDvbcFreqScanPage.h"
#include "ui/pages/channels/SettingDvbcSignalPage.h"
#include "ui/pages/channels/SettingDvbcScanSettingPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

// The caller owns the returned page, and an id outside this family yields null. The switch looks
// at nPageId only; the other fields of spec are just passed on to the constructors.
std::unique_ptr<CMorlPage> MakeChannelPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case 40: return std::make_unique<CSettingAtvSignalPage>(spec.nPageId, linker);
    case 41: return std::make_unique<CSettingAtvFreqScanPage>(spec.nPageId, linker);
    case 60: return std::make_unique<CSettingAtvProgInfoPage>(spec.nPageId, linker);
    case 63: return std::make_unique<CSettingAtscRadioFreqScanPage>(spec.nPageId, linker);
    case 54:
    // This class is built with nConstructId instead of the page id that selected it, so both
    // fields of the spec must be filled in for 54 and 116.
    case 116: return std::make_unique<CSettingDtvRadioFreqScanPage>(spec.nConstructId, linker, spec.nArg1);
    case 158:
    // Both ids share one class, and nArg1 reaches it as a flag: zero is false and any other value
    // is true.
    case 159: return std::make_unique<CSettingDtvSystemsPage>(spec.nPageId, linker, spec.nArg1 != 0);
    case 172: return std::make_unique<CSettingDvbcSignalPage>(spec.nPageId, linker);
    case 47: return std::make_unique<CSettingDtvSignalPage>(spec.nPageId, linker);
    // The label is a constant of the page class. It has to stay different from the other ids here,
    // since a duplicate case label does not compile.
    case CSettingAtscSignalPage::kAtscPageId: return std::make_unique<CSettingAtscSignalPage>(spec.nPageId, linker);
    case 61: return std::make_unique<CSettingDtvProgInfoPage>(spec.nPageId, linker);
    case 62: return std::make_unique<CSettingAtscFreqScanPage>(spec.nPageId, linker);
    case 162:
    // Here nArg1 is passed as a number and only nArg2 is reduced to a flag.
    case 163: return std::make_unique<CSettingDvbcFreqScanPage>(spec.nPageId, linker, spec.nArg1, spec.nArg2 != 0);
    case 171: return std::make_unique<CSettingDVBCFreqScanSettingPage>(spec.nPageId, linker);
    case 48:
    // Like 54 and 116, these ids select the class while nConstructId is the id the page is given.
    case 115: return std::make_unique<CSettingDtvFreqScanPage>(spec.nConstructId, linker, spec.nArg1);
    // Null tells the caller that the id belongs to no class here, so the result must be checked
    // before use.
    default: return nullptr;
  }
}

}  // namespace zanti::pages
