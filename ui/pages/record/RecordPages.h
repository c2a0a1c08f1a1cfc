// RecordPages.h: the recording pages' maker, the one line by which the program registers this family.
#pragma once

#include <memory>

class CMorlPage;
class CPageLinker;
struct PageClassSpec;

namespace zanti::pages {

// The page of spec when this family has its class; null for any other id.
std::unique_ptr<CMorlPage> MakeRecordPage(const PageClassSpec& spec, CPageLinker* linker);

}  // namespace zanti::pages
