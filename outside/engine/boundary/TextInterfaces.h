// TextInterfaces.h: the text services a graph answers by IID: DVB subtitles, teletext on/off,
// MHEG-5, captions (state, file, service), RDS, and the teletext pages and country.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

// The three rows each text service starts with: supported (out), enabled (out), enable.
#define ZE_SUPPORTED_ENABLED_ENABLE(M, I)                  \
  M(I, 3, IsSupported, (LONG * supported), (supported)) \
  M(I, 4, IsEnabled, (LONG * enabled), (enabled))       \
  M(I, 5, Enable, (LONG enable), (enable))

// A page text fills a 10-byte 8-bit record, terminated inside it; as a record of its own size,
// nothing (the journal included) reads past it.
using SubtitlePageTextBytes = zoutside::engine::RecordBytes<10>;
#define ZE_IDVBSUBTITLESETTING(M, I) \
  ZE_SUPPORTED_ENABLED_ENABLE(M, I) \
  M(I, 6, SetPage, (LONG page), (page)) \
  M(I, 7, GetPage, (LONG* page), (page)) \
  M(I, 8, GetPageCount, (LONG* count), (count)) \
  M(I, 9, GetPageText, (LONG index, SubtitlePageTextBytes* text), (index, text))
ZE_INTERFACE(IDvbSubtitleSetting, IUnknown, ZE_IDVBSUBTITLESETTING)

// Teletext on and off (the page interface is ITeletextSetting, one digit further).
#define ZE_ITELETEXTCONTROL(M, I) \
  ZE_SUPPORTED_ENABLED_ENABLE(M, I)
ZE_INTERFACE(ITeletextControl, IUnknown, ZE_ITELETEXTCONTROL)

#define ZE_IMHEG5SETTING(M, I) \
  ZE_SUPPORTED_ENABLED_ENABLE(M, I)
ZE_INTERFACE(IMheg5Setting, IUnknown, ZE_IMHEG5SETTING)

#define ZE_ICAPTIONSETTING(M, I) \
  ZE_SUPPORTED_ENABLED_ENABLE(M, I) \
  M(I, 6, Reserved6, (), ()) \
  M(I, 7, Reserved7, (), ()) \
  M(I, 8, DumpState, (), ())
ZE_INTERFACE(ICaptionSetting, IUnknown, ZE_ICAPTIONSETTING)

#define ZE_ICAPTIONFILESETTING(M, I) \
  ZE_RESERVED_3_TO_10(M, I) \
  M(I, 11, SetCCFileNameW, (const char16_t* path, LONG value1, LONG value2), (path, value1, value2))
ZE_INTERFACE(ICaptionFileSetting, IUnknown, ZE_ICAPTIONFILESETTING)

#define ZE_ICAPTIONSERVICESETTING(M, I) \
  ZE_RESERVED_3_TO_10(M, I) \
  M(I, 11, Reserved11, (), ()) \
  M(I, 12, Reserved12, (), ()) \
  M(I, 13, SetAnalogServiceType, (LONG type), (type)) \
  M(I, 14, Reserved14, (), ()) \
  M(I, 15, SetDigitalServiceType, (LONG type), (type)) \
  M(I, 16, Reserved16, (), ()) \
  M(I, 17, SetDigitalAttribute, (LONG attribute, LONG value), (attribute, value)) \
  M(I, 18, Reserved18, (), ()) \
  M(I, 19, SetUsedMode, (LONG mode), (mode))
ZE_INTERFACE(ICaptionServiceSetting, IUnknown, ZE_ICAPTIONSERVICESETTING)

// One post per RDS group to the notification window while active; a null window ends it.
#define ZE_IRDSSETTING(M, I) \
  M(I, 3, IsSupported, (LONG* supported), (supported)) \
  M(I, 4, IsAvailable, (LONG* available), (available)) \
  M(I, 5, SetNotify, (HWND wnd, LONG msg), (wnd, msg)) \
  M(I, 6, Activate, (LONG on), (on)) \
  M(I, 7, IsActive, (LONG* active), (active))
ZE_INTERFACE(IRdsSetting, IUnknown, ZE_IRDSSETTING)


// Teletext pages (the on/off interface is ITeletextControl, one digit before). The page event
// calls (1, page, subpage, context) for each page that first arrives after enabling or tuning;
// a null callback unregisters, under the registration rule (also from inside the callback).
typedef void (*TeletextPageProc)(LONG a, LONG b, LONG c, void* context);

#define ZE_ITELETEXTSETTING(M, I) \
  M(I, 3, SetDisplayToVideo, (LONG on), (on)) \
  M(I, 4, GetDisplayToVideo, (LONG* on), (on)) \
  M(I, 5, SetCurrentPage, (LONG page, LONG subpage), (page, subpage)) \
  M(I, 6, GetCurrentPage, (LONG* page, LONG* subpage), (page, subpage)) \
  M(I, 7, SetReveal, (LONG on), (on)) \
  M(I, 8, GetReveal, (LONG* on), (on)) \
  M(I, 9, SetHold, (LONG on), (on)) \
  M(I, 10, GetHold, (LONG* on), (on)) \
  M(I, 11, SetLanguage, (LONG language), (language)) \
  M(I, 12, GetLanguage, (LONG* language), (language)) \
  M(I, 13, SetActionButton, (LONG button), (button)) \
  M(I, 14, SetTransparentBackground, (LONG on), (on)) \
  M(I, 15, GetTransparentBackground, (LONG* on), (on)) \
  M(I, 16, SetAlpha, (float alpha), (alpha)) \
  M(I, 17, GetAlpha, (float* alpha), (alpha)) \
  M(I, 18, JumpPage, (LONG type), (type)) \
  M(I, 19, SetPageEventCallback, (TeletextPageProc proc, void* context), (proc, context)) \
  M(I, 20, SearchText, (const char* text, LONG value1, LONG value2), (text, value1, value2)) \
  M(I, 21, ActivateAt, (LONG x, LONG y), (x, y)) \
  M(I, 22, SelectAt, (LONG x, LONG y), (x, y)) \
  M(I, 23, Reserved23, (), ()) \
  M(I, 24, Reserved24, (), ()) \
  M(I, 25, SetSubtitlePage, (LONG enable, LONG page, LONG subpage), (enable, page, subpage)) \
  M(I, 26, GetSubtitlePage, (LONG* enable, LONG* page, LONG* subpage), (enable, page, subpage)) \
  M(I, 27, GetPageType, (LONG* value1, LONG* value2, LONG* value3), (value1, value2, value3))
ZE_INTERFACE(ITeletextSetting, IUnknown, ZE_ITELETEXTSETTING)

// The country (character set) by its UTF-16 name.
#define ZE_ITELETEXTCOUNTRYSETTING(M, I) \
  ZE_RESERVED_3_TO_10(M, I) \
  M(I, 11, Reserved11, (), ()) M(I, 12, Reserved12, (), ()) M(I, 13, Reserved13, (), ()) \
  M(I, 14, Reserved14, (), ()) M(I, 15, Reserved15, (), ()) M(I, 16, Reserved16, (), ()) \
  M(I, 17, Reserved17, (), ()) M(I, 18, Reserved18, (), ()) M(I, 19, Reserved19, (), ()) \
  M(I, 20, Reserved20, (), ()) M(I, 21, Reserved21, (), ()) M(I, 22, Reserved22, (), ()) \
  M(I, 23, Reserved23, (), ()) M(I, 24, Reserved24, (), ()) M(I, 25, Reserved25, (), ()) \
  M(I, 26, Reserved26, (), ()) M(I, 27, Reserved27, (), ()) M(I, 28, Reserved28, (), ()) \
  M(I, 29, Reserved29, (), ()) \
  M(I, 30, SetCountry, (const char16_t* name), (name))
ZE_INTERFACE(ITeletextCountrySetting, IUnknown, ZE_ITELETEXTCOUNTRYSETTING)
