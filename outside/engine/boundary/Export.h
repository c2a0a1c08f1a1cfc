// Export.h: the mark of the names zoutside exports; everything else in it stays hidden.
#pragma once

#define ZOUTSIDE_API __attribute__((visibility("default")))
