// CStringPrinter.h: lets test failures show a CString as text instead of its bytes.
#pragma once

#include <ostream>

#include "platform/base/CString.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << CStringA(s).GetString() << '"'; }
