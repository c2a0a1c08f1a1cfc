// TextInterfaces.h: the text services a graph answers by IID: DVB subtitles, teletext on/off,
// MHEG-5, captions (state, file, service) and RDS.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/XMacro.h"

// The three rows each text service starts with: supported (out), enabled (out), enable.
#define ZE_SUPPORTED_ENABLED_ENABLE(M, I)                  \
  M(I, 3, IsSupported, (LONG * supported), (supported)) \
  M(I, 4, IsEnabled, (LONG * enabled), (enabled))       \
  M(I, 5, Enable, (LONG enable), (enable))

// A page text fills a 10-byte 8-bit buffer, terminated inside it.
#define ZE_IDVBSUBTITLESETTING(M, I) \
  ZE_SUPPORTED_ENABLED_ENABLE(M, I) \
  M(I, 6, SetPage, (LONG page), (page)) \
  M(I, 7, GetPage, (LONG* page), (page)) \
  M(I, 8, GetPageCount, (LONG* count), (count)) \
  M(I, 9, GetPageText, (LONG index, char* text), (index, text))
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

