// MessageBox_test.cpp: the system message box answered through the keyboard and the mouse,
// the way a user answers it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using MessageBoxTest = WinTest;

// Posts itself a message that plays `answer` once the box's loop runs.
int Answer(HWND owner, UINT type, std::function<void()> answer) {
  // Static because the window handler captures nothing. It holds one answer at a time, so calls to
  // Answer() must not be nested.
  static std::function<void()> pending;
  pending = std::move(answer);
  HWND helper = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1}, 0, 0, [](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_USER + 77) return false;
    pending();
    return true;
  });
  // Posted before the box opens, since MessageBoxW blocks; the loop of the box dispatches it to
  // the helper window.
  PostMessageW(helper, WM_USER + 77, 0, 0);
  int r = MessageBoxW(owner, L"Do you want to stop the recording?", L"ZantiQuorvane", type);
  DestroyWindow(helper);
  return r;
}

void Press(UINT vk) {
  Key(vk, true);
  Key(vk, false);
}

TEST_F(MessageBoxTest, KeysPickTheButtons) {
  // Buttons are counted from the default one: for Yes, No, Cancel one Left wraps from Yes to
  // Cancel, and two Tabs in the Cancel, Try Again, Continue box reach Continue. The letter cases
  // need no Enter.
  struct Case {
    UINT type;
    std::vector<UINT> keys;
    int want;
  } cases[] = {
      {MB_OK, {VK_RETURN}, IDOK},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
      {MB_YESNO, {VK_RIGHT, VK_RETURN}, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {VK_SPACE}, IDNO},
      {MB_YESNO, {VK_ESCAPE, 'N'}, IDNO},  // no way out by Escape: the box stays
      {MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},
      {MB_CANCELTRYCONTINUE, {VK_TAB, VK_TAB, VK_RETURN}, IDCONTINUE},
      {MB_ABORTRETRYIGNORE, {'R'}, IDRETRY},
  };
  for (auto& c : cases) {
    // Capturing `c` by reference works because the keys are played before Answer() returns.
    int r = Answer(nullptr, c.type, [&] {
      for (UINT k : c.keys) Press(k);
    });
    EXPECT_EQ(r, c.want) << "type " << c.type;
  }
}

TEST_F(MessageBoxTest, OwnerIsDisabledWhileShownAndTheMouseClicksAButton) {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 400, 300});
  SetFocus(owner);
  BOOL enabledDuring = TRUE;
  int r = Answer(owner, MB_OK, [&] {
    // Read while the loop runs, because the owner is enabled again by the time MessageBoxW
    // returns.
    enabledDuring = IsWindowEnabled(owner);
    HWND box = FindWindowW(L"ZantiMessageBox", nullptr);
    ASSERT_TRUE(box);
    // Paints at once, so the screenshot does not show an empty box.
    UpdateWindow(box);
    SaveScreenshotToDirW(L"message-box");  // for a look, when ZANTI_SCREENSHOT_DIR is set
    RECT rc{};
    GetWindowRect(box, &rc);
    // The button is 26 high and ends 10 above the bottom edge, so 10 + 13 up is its middle. The
    // horizontal centre hits a button here because there is only one.
    Click((rc.left + rc.right) / 2, rc.bottom - 10 - 13);  // the one button, centred at the bottom
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_FALSE(enabledDuring);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetFocus(), owner);
  EXPECT_EQ(FindWindowW(L"ZantiMessageBox", nullptr), nullptr);
}

TEST_F(MessageBoxTest, QuitEndsTheBoxAndReachesTheOuterLoop) {
  // Quitting answers with the Escape choice, here IDCANCEL, and the box posts WM_QUIT again, so
  // the exit code 2 is still in the queue afterwards.
  int r = Answer(nullptr, MB_OKCANCEL, [] { PostQuitMessage(2); });
  EXPECT_EQ(r, IDCANCEL);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
}

TEST_F(MessageBoxTest, DestroyingTheOwnerEndsTheBox) {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
  // An owned popup is destroyed with its owner. The loop then finds its window gone, and the
  // result keeps its initial 0.
  EXPECT_EQ(Answer(owner, MB_OKCANCEL, [owner] { DestroyWindow(owner); }), 0);
  EXPECT_FALSE(IsWindow(owner));
}

TEST_F(MessageBoxTest, UnknownTypeFails) {
  // Clears any earlier error, so the check below can only pass on the one set by this call.
  SetLastError(0);
  EXPECT_EQ(MessageBoxW(nullptr, L"x", nullptr, 7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
