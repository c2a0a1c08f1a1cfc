// SignalKeys_test.cpp: the arrow-key focus tables of the digital and ATSC signal pages and of the
// digital service properties page, case by case.
#include "ui/pages/channels/SignalKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::channels;

// Checks the three arrow-key rules against tables in which a row gives the key, the start of the
// focus, the page state and the expected target. At turns a start code into a focus record, and
// Target turns the returned move back into one number, so a row can name a control id or a special
// outcome in the same column. The codes 0 to 3 are far below the control ids in the tables, which
// start at 3260, and so cannot be mistaken for one.
constexpr UINT kVideo = 1;  // in the tables: the focus on, or the move to, the video
constexpr UINT kNone = 2;   // no focused window
// kBase and kStay are separate codes because the rules tell them apart: handing the key on is a
// different result from holding the focus still.
constexpr UINT kBase = 0, kStay = 3;

// The to column is compared with what Target returns; kNone makes sense only in from, as Target
// has no such result.
struct Case {
  const char* name;
  UINT key, from;
  ArrowPage page;
  UINT to;  // a control id, kVideo, kBase or kStay
};

// For kNone and kVideo the id becomes 0, so the flag alone describes the focus. For example, 3260
// gives both flags false and id 3260, while kVideo gives onVideo true and id 0.
ArrowFocus At(UINT from) {
  ArrowFocus at;
  at.none = from == kNone;
  at.onVideo = from == kVideo;
  at.id = from == kNone || from == kVideo ? 0 : from;
  return at;
}

// The row kinds of the service properties page fall into the default and read as kBase, which is
// why that page's test sorts them out before calling this.
UINT Target(const ArrowMove& move) {
  switch (move.kind) {
    case ArrowMove::kControl: return move.id;
    case ArrowMove::kVideo: return kVideo;
    case ArrowMove::kStay: return kStay;
    default: return kBase;
  }
}

// idle, wizard, first, fieldEnabled
constexpr ArrowPage kShown{false, false, false, true}, kIdle{true, false, false, true};
// A wizard's first step is still a wizard step, so kFirst sets both flags. The idle variants
// differ from their partners in the first flag alone, so a pair of rows shows what the missing
// picture changes: Up from Back gives the video with kWizard and 3839 with kWizardIdle.
constexpr ArrowPage kWizard{false, true, false, true}, kWizardIdle{true, true, false, true};
constexpr ArrowPage kFirst{false, true, true, true}, kFirstIdle{true, true, true, true};
// Differs from kShown in fieldEnabled alone, to show that a move to the size field becomes a stay
// when the field cannot take the focus.
constexpr ArrowPage kFieldOff{false, false, false, false};

// The ids are written as numbers and not taken from the rules. 3811, 3812 and 3839 are what Back,
// Next and the slot button must have in the command ids, so renumbering a control there or in the
// rule makes rows fail until the table follows.
TEST(SignalArrowKeys, DigitalSignalPage) {
  const Case cases[] = {
      {"up from video", VK_UP, kVideo, kShown, 3261},
      {"up from video in a wizard", VK_UP, kVideo, kWizard, 3839},
      {"up from OK", VK_UP, 3260, kShown, kVideo},
      {"up from OK, no picture", VK_UP, 3260, kIdle, 3261},
      {"up from Back", VK_UP, 3811, kWizard, kVideo},
      {"up from Back, no picture", VK_UP, 3811, kWizardIdle, 3839},
      {"up from Next", VK_UP, 3812, kWizard, 3811},
      {"up from Next, first step", VK_UP, 3812, kFirst, kVideo},
      {"up from Next, first step, no picture", VK_UP, 3812, kFirstIdle, 3839},
      {"up from the source list", VK_UP, 3885, kShown, 3263},
      {"up from shared", VK_UP, 3565, kShown, 3263},
      {"up from shared, field off", VK_UP, 3565, kFieldOff, kStay},
      {"up from custom", VK_UP, 3262, kShown, kBase},
      {"down from video", VK_DOWN, kVideo, kShown, 3260},
      {"down from video in a wizard", VK_DOWN, kVideo, kWizard, 3811},
      {"down from video, first step", VK_DOWN, kVideo, kFirst, 3812},
      {"down from the field", VK_DOWN, 3263, kShown, 3565},
      {"down from size up", VK_DOWN, 3264, kShown, 3565},
      {"down from size down", VK_DOWN, 3265, kShown, 3565},
      {"down from Cancel", VK_DOWN, 3261, kShown, kVideo},
      {"down from Cancel, no picture", VK_DOWN, 3261, kIdle, 3260},
      {"down from custom", VK_DOWN, 3262, kShown, 3263},
      {"down from custom, field off", VK_DOWN, 3262, kFieldOff, kStay},
      {"down from shared", VK_DOWN, 3565, kShown, 3262},
      {"down from leave", VK_DOWN, 3839, kWizard, kVideo},
      {"down from leave, no picture", VK_DOWN, 3839, kWizardIdle, 3811},
      {"down from leave, no picture, first", VK_DOWN, 3839, kFirstIdle, 3812},
      {"down from OK", VK_DOWN, 3260, kShown, kBase},
      {"left from video", VK_LEFT, kVideo, kShown, 3565},
      {"left from OK", VK_LEFT, 3260, kShown, 3565},
      {"left from Cancel", VK_LEFT, 3261, kShown, 3565},
      {"left from size down", VK_LEFT, 3265, kShown, 3263},
      {"left from size up", VK_LEFT, 3264, kShown, 3265},
      {"left from the field", VK_LEFT, 3263, kShown, 3260},
      {"left from Next", VK_LEFT, 3812, kWizard, 3260},
      {"right from video", VK_RIGHT, kVideo, kShown, 3565},
      {"right from Back", VK_RIGHT, 3811, kWizard, 3565},
      {"right from Next", VK_RIGHT, 3812, kWizard, 3565},
      {"right from leave", VK_RIGHT, 3839, kWizard, 3565},
      {"right from Cancel", VK_RIGHT, 3261, kShown, 3565},
      {"right from the field in a wizard", VK_RIGHT, 3263, kWizard, 3811},
      {"right from custom, first step", VK_RIGHT, 3262, kFirst, 3812},
      {"right from the field", VK_RIGHT, 3263, kShown, 3265},
      {"right from size down", VK_RIGHT, 3265, kShown, 3264},
      {"right from size up", VK_RIGHT, 3264, kShown, 3260},
      {"right from shared", VK_RIGHT, 3565, kShown, 3260},
      {"nothing focused", VK_UP, kNone, kShown, kStay},
      {"another key", VK_RETURN, 3260, kShown, kBase},
  };
  // EXPECT_EQ lets the loop go on after a failing row, and the row's name in the message tells
  // which one it was.
  for (const Case& c : cases) EXPECT_EQ(Target(DtvSignalArrowMove(c.key, At(c.from), c.page)), c.to) << c.name;
}

// Has its own ids for the page's controls but shares the wizard buttons with the digital page. The
// rows for 3714 cover a control the rule does not name: Up falls through to kBase, and Right goes
// to OK at 3706, or to Back at 3811 in a wizard.
TEST(SignalArrowKeys, AtscSignalSourcePage) {
  const Case cases[] = {
      {"up from video", VK_UP, kVideo, kShown, 3707},
      {"up from video in a wizard", VK_UP, kVideo, kWizard, 3839},
      {"down from video", VK_DOWN, kVideo, kShown, 3706},
      {"down from video in a wizard", VK_DOWN, kVideo, kWizard, 3811},
      {"down from video, first step", VK_DOWN, kVideo, kFirst, 3812},
      {"left from video", VK_LEFT, kVideo, kShown, 3709},
      {"up from OK", VK_UP, 3706, kShown, kVideo},
      {"up from OK, no picture", VK_UP, 3706, kIdle, 3707},
      {"down from OK", VK_DOWN, 3706, kShown, kBase},
      {"right from OK", VK_RIGHT, 3706, kShown, 3709},
      {"up from Cancel", VK_UP, 3707, kShown, kBase},
      {"down from Cancel", VK_DOWN, 3707, kShown, kVideo},
      {"down from Cancel, no picture", VK_DOWN, 3707, kIdle, 3706},
      {"up from the source list", VK_UP, 3709, kShown, 3711},
      {"down from the source list", VK_DOWN, 3709, kShown, kBase},
      {"left from the source list", VK_LEFT, 3709, kShown, 3706},
      {"right from the source list in a wizard", VK_RIGHT, 3709, kWizard, 3811},
      {"right from the source list, first step", VK_RIGHT, 3709, kFirst, 3812},
      {"up from custom", VK_UP, 3710, kShown, kBase},
      {"down from custom", VK_DOWN, 3710, kShown, 3711},
      {"down from custom, field off", VK_DOWN, 3710, kFieldOff, kStay},
      {"down from the field", VK_DOWN, 3711, kShown, 3709},
      {"down from minus", VK_DOWN, 3712, kShown, 3709},
      {"down from plus", VK_DOWN, 3713, kShown, 3709},
      {"up from the field", VK_UP, 3711, kShown, kBase},
      {"left from plus", VK_LEFT, 3713, kShown, 3706},
      {"up from Back", VK_UP, 3811, kWizard, kVideo},
      {"up from Back, no picture", VK_UP, 3811, kWizardIdle, 3839},
      {"right from Back", VK_RIGHT, 3811, kWizard, 3709},
      {"up from Next", VK_UP, 3812, kWizard, 3811},
      {"up from Next, first step", VK_UP, 3812, kFirst, kVideo},
      {"up from Next, first step, no picture", VK_UP, 3812, kFirstIdle, 3839},
      {"down from Next", VK_DOWN, 3812, kWizard, kBase},
      {"up from leave", VK_UP, 3839, kWizard, kBase},
      {"down from leave", VK_DOWN, 3839, kWizard, kVideo},
      {"down from leave, no picture", VK_DOWN, 3839, kWizardIdle, 3811},
      {"down from leave, no picture, first", VK_DOWN, 3839, kFirstIdle, 3812},
      {"left from leave", VK_LEFT, 3839, kWizard, 3709},
      {"up from shared", VK_UP, 3714, kShown, kBase},
      {"right from shared", VK_RIGHT, 3714, kShown, 3706},
      {"right from shared in a wizard", VK_RIGHT, 3714, kWizard, 3811},
      {"nothing focused", VK_DOWN, kNone, kShown, kStay},
  };
  for (const Case& c : cases) EXPECT_EQ(Target(AtscSignalArrowMove(c.key, At(c.from), c.page)), c.to) << c.name;
}

// Here the result depends on two flags besides the id, given by hand in the table. 3530, 3520 and
// 3547 are not named in the rule, so the row flag alone decides their moves; 3558 has it false,
// and Up from there gives kBase.
TEST(SignalArrowKeys, DigitalServicePropertiesPage) {
  // Further codes for the kinds Target does not tell apart, chosen clear of 0 to 3 and of the
  // control ids.
  constexpr UINT kRowBefore = 10, kRowAfter = 11, kFirstRow = 12;
  auto target = [&](const ArrowMove& move) {
    switch (move.kind) {
      case ArrowMove::kRowBefore: return kRowBefore;
      case ArrowMove::kRowAfter: return kRowAfter;
      // The id counts as well as the kind: a first-row move that does not carry 3518 becomes 0,
      // which is kBase, and fails the rows that expect kFirstRow.
      case ArrowMove::kFirstRow: return move.id == 3518 ? kFirstRow : 0u;
      default: return Target(move);
    }
  };
  // The last row, 3551, sets both flags and must stay, while 3518 with the row flag alone must
  // give kRowAfter; together they pin the order of the two tests in the rule.
  struct ServiceCase {
    const char* name;
    UINT key, from;
    bool row, beforeVideo;
    UINT to;
  } cases[] = {
      {"left, nothing focused", VK_LEFT, kNone, false, false, 3514},
      {"right, nothing focused", VK_RIGHT, kNone, false, false, 3514},
      {"up, nothing focused", VK_UP, kNone, false, false, 3514},
      {"down, nothing focused", VK_DOWN, kNone, false, false, 3514},
      {"left from a row", VK_LEFT, 3530, true, false, 3514},
      {"left from Default", VK_LEFT, 3514, false, false, kStay},
      {"left from Cancel", VK_LEFT, 3516, false, false, kStay},
      {"left from video", VK_LEFT, kVideo, false, false, kStay},
      {"right from Default", VK_RIGHT, 3514, false, false, kFirstRow},
      {"right from OK", VK_RIGHT, 3515, false, false, kFirstRow},
      {"right from video", VK_RIGHT, kVideo, false, false, kFirstRow},
      {"right from a row", VK_RIGHT, 3520, true, false, kStay},
      {"up from Default", VK_UP, 3514, false, false, kVideo},
      {"up from video", VK_UP, kVideo, false, false, 3516},
      {"up from OK", VK_UP, 3515, false, false, kBase},
      {"up from Cancel", VK_UP, 3516, false, false, kBase},
      {"up from the number", VK_UP, 3518, true, false, kStay},
      {"up from a row", VK_UP, 3547, true, false, kRowBefore},
      {"up from the scroll button", VK_UP, 3558, false, false, kBase},
      {"down from Cancel", VK_DOWN, 3516, false, false, kVideo},
      {"down from video", VK_DOWN, kVideo, false, false, 3514},
      {"down from Default", VK_DOWN, 3514, false, false, kBase},
      {"down from OK", VK_DOWN, 3515, false, false, kBase},
      {"down from the last row", VK_DOWN, 3551, true, true, kStay},
      {"down from a row", VK_DOWN, 3518, true, false, kRowAfter},
  };
  // The inner braces fill ServiceArrowFocus in its declared order: focus, rowControl, beforeVideo.
  // The last two are both bool, so swapping them would still compile.
  for (const ServiceCase& c : cases)
    EXPECT_EQ(target(DtvServiceArrowMove(c.key, {At(c.from), c.row, c.beforeVideo})), c.to) << c.name;
}

}  // namespace
