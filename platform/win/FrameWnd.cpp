// FrameWnd.cpp: CFrameWnd.
#include "platform/win/FrameWnd.h"

#include "platform/win/WinApp.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, LPVOID context) {
  int x = rect.left;
  int y = rect.top;
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  if (rect.left == CW_USEDEFAULT) x = y = w = h = CW_USEDEFAULT;
  return CreateEx(exStyle, className, windowName, style, x, y, w, h, parent ? parent->m_hWnd : nullptr, nullptr, context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass || !*cs.lpszClass || std::wstring(cs.lpszClass).rfind(L"Afx:", 0) == 0) {
    static const LPCTSTR name = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = ::DefWindowProcW;
      wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
      wc.lpszClassName = L"ZantiFrameWnd";
      ::RegisterClassExW(&wc);
      return L"ZantiFrameWnd";
    }();
    cs.lpszClass = name;
  }
  return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (m_hAccelTable && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
      ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg))
    return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}
