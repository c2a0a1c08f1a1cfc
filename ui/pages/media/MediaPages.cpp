// MediaPages.cpp: the media page classes by page id; a class joins the family with one line.
#include "ui/pages/media/MediaPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/ChangeTitlePage.h"
#include "ui/pages/media/DvdFsPathPage.h"
#include "ui/pages/media/DvdMainPage.h"
#include "ui/pages/media/FolderPage.h"
#include "ui/pages/media/ImportFilePage.h"
#include "ui/pages/media/MainPage.h"
#include "ui/pages/media/MusicFsPathPage.h"
#include "ui/pages/media/MusicMainPage.h"
#include "ui/pages/media/PicFsPathPage.h"
#include "ui/pages/media/PicLivePage.h"
#include "ui/pages/media/PicMainPage.h"
#include "ui/pages/media/RadioAddProgPage.h"
#include "ui/pages/media/RadioFmRdsPage.h"
#include "ui/pages/media/RadioMainPage.h"
#include "ui/pages/media/RadioProgInfoPage.h"
#include "ui/pages/media/VideoFsPathPage.h"
#include "ui/pages/media/VideoMainPage.h"
#include "ui/pages/media/VideoLivePage.h"

namespace zanti::pages {

// Builds the page object for a page id, choosing the class in a switch and handing the new object
// to the caller, who owns it. The linker pointer is passed on to the constructor as it is. Only
// the id in the spec is looked at, and nothing is cached here, so a second call with the same id
// builds a second object; keeping a page alive between visits is up to the caller. Two classes
// with the same kPageId stop the build, since a switch cannot hold duplicate case values.
std::unique_ptr<CMorlPage> MakeMediaPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    // CMainPage declares no kPageId, so its number stands here as a literal. It has to agree with
    // the id under which the linker activates the home page.
    case 1: return std::make_unique<CMainPage>(linker);
    case CChangeTitlePage::kPageId: return std::make_unique<CChangeTitlePage>(linker);
    case CFolderPage::kPageId: return std::make_unique<CFolderPage>(linker);
    case CImportFilePage::kPageId: return std::make_unique<CImportFilePage>(linker);
    case CVideoLivePage::kPageId: return std::make_unique<CVideoLivePage>(linker);
    case CVideoFsPathPage::kPageId: return std::make_unique<CVideoFsPathPage>(linker);
    case CVideoMainPage::kPageId: return std::make_unique<CVideoMainPage>(linker);
    case CMusicMainPage::kPageId: return std::make_unique<CMusicMainPage>(linker);
    case CMusicFsPathPage::kPageId: return std::make_unique<CMusicFsPathPage>(linker);
    case CPicMainPage::kPageId: return std::make_unique<CPicMainPage>(linker);
    case CPicFsPathPage::kPageId: return std::make_unique<CPicFsPathPage>(linker);
    case CPicLivePage::kPageId: return std::make_unique<CPicLivePage>(linker);
    case CRadioMainPage::kPageId: return std::make_unique<CRadioMainPage>(linker);
    case CRadioProgInfoPage::kPageId: return std::make_unique<CRadioProgInfoPage>(linker);
    case CRadioAddProgPage::kPageId: return std::make_unique<CRadioAddProgPage>(linker);
    case CRadioFmRdsPage::kPageId: return std::make_unique<CRadioFmRdsPage>(linker);
    case CDvdMainPage::kPageId: return std::make_unique<CDvdMainPage>(linker);
    case CDvdFsPathPage::kPageId: return std::make_unique<CDvdFsPathPage>(linker);
    // An id outside this family yields null, which the caller has to check before using the page.
    default: return nullptr;
  }
}

}  // namespace zanti::pages
