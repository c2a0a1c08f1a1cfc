// PageHost.h: everything a page reaches of the main frame, as one aggregate of narrow roles.
#pragma once

#include "ui/pages/framework/PageHostAccess.h"
#include "ui/pages/framework/PageHostBars.h"
#include "ui/pages/framework/PageHostBoxes.h"
#include "ui/pages/framework/PageHostConfig.h"
#include "ui/pages/framework/PageHostOsd.h"
#include "ui/pages/framework/PageHostSession.h"
#include "ui/pages/framework/PageHostTuning.h"
#include "ui/pages/framework/PageHostViews.h"

class CWnd;

// PageHost: the frame as pages see it. The frame owns the roles (adapters over itself) and this
// aggregate, and hands it to the page linker it creates; pages get it from CMorlPage::Host() or
// CPageLinker::GetHost(), null when the linker has no frame (page tests that give a host window
// only). Every role lives as long as the frame; UI thread only unless a member says otherwise.
// A page never holds the frame itself: where it needs the frame as a window (PostMessage,
// ClientToScreen, Invalidate, child lookup) it uses `window`.
// A member added to a role is forwarded in app/shell/PageHostLinks.cpp and mocked in
// testing/MockPageHost.h, one line each.
struct PageHost {
  CWnd& window;           // the frame's top-level window: pages paint it and parent their controls to it
  IPageViews& views;      // device views, the current device, aspect
  IPageTuning& tuning;    // programme lists, tuning, device actions, playback, 3D playback
  IPageBoxes& boxes;      // the frame's modal boxes
  IPageBars& bars;        // title and function bars, their button states, window placement flags
  IPageOsd& osd;          // on-screen display placement and the audio-mode display timer
  IPageAccess& access;    // parental lock and conditional access
  IPageConfig& config;    // configuration, skin, control object and the outside services
  IPageSession& session;  // program-wide state: wizard, suspend, deferred message, sleep time
};
