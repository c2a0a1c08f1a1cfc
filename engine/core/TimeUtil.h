// TimeUtil.h: time-stamped names and the short-date format for the C time-format function.
#pragma once

#include <ctime>

#include "platform/base/CString.h"

// prefix + the current local time through wcsftime(format) + suffix. The time part holds at most
// 19 characters; a format that yields more gives an empty time part. Reads the clock once.
// "SI_" with "%H%M%d%Y%m%S" gives the timer-recording ids, "PI_" ... ".xml" new list names.
CString MakeTimeStampedName(const CString& prefix, const CString& format, const CString& suffix);
// The same for a given local time.
CString MakeTimeStampedName(const CString& prefix, const CString& format, const CString& suffix,
                            const std::tm& localTime);

// The wcsftime format of the system locale's short date (ShortDateFormatFromPicture), or
// "%Y/%m/%d" when the locale cannot tell.
CString GetShortDateFormat();
// A wcsftime format from a short-date picture such as "M/d/yyyy": lower-cased, the first letter
// of each of its three "/" fields after "%" ("%m/%d/%y"), so the year always has two digits.
// A picture with fewer than two "/" gives "%Y/%m/%d".
CString ShortDateFormatFromPicture(const CString& picture);
