// TransponderTexts.cpp: the FEC and polarisation texts of transponder rows and lists.
#include "ui/pages/satellite/TransponderTexts.h"

#include "app/skin/ResHolder.h"

namespace zanti::satellite {

namespace {
constexpr int kAutoText = 306;
constexpr const wchar_t* kFecs[kFecCodes] = {nullptr, L"1/2", L"2/3", L"3/4", L"4/5", L"5/6", L"6/7",
                                             L"7/8",  L"1/4", L"1/3", L"2/5", L"3/5", L"8/9", L"9/10"};
constexpr int kPolarisationTexts[kPolarisationCodes] = {386, 385, 689, 690};

CString Text(CResHolder* res, int id) {
  CString text;
  if (res != nullptr) res->LoadStrById(id, &text);
  return text;
}
}  // namespace

CString FecText(int code, CResHolder* res) {
  if (code < 0 || code >= kFecCodes) return CString();
  return code == 0 ? Text(res, kAutoText) : CString(kFecs[code]);
}

CString PolarisationText(int code, CResHolder* res) {
  if (code < 1 || code > kPolarisationCodes) return CString();
  return Text(res, kPolarisationTexts[code - 1]);
}

}  // namespace zanti::satellite
