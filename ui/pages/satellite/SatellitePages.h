// SatellitePages.h: the satellite setup and wizard pages' maker, the one line by which the program registers this family.
#pragma once

#include <memory>

class CMorlPage;
class CPageLinker;
struct PageClassSpec;

namespace zanti::pages {

// The page of spec when this family has its class; null for any other id.
std::unique_ptr<CMorlPage> MakeSatellitePage(const PageClassSpec& spec, CPageLinker* linker);

}  // namespace zanti::pages
