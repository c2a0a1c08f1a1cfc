// PageFactory.h: the page classes of the program, made by the page families it registers.
#pragma once

#include <memory>

class CMorlPage;
class CPageLinker;
struct PageClassSpec;

// The page of the class spec names, from the first registered family that has it; null when no
// family has the class. The frame hands it to the page linker it creates.
std::unique_ptr<CMorlPage> MakeBuiltPage(const PageClassSpec& spec, CPageLinker* linker);
