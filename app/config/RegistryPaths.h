// RegistryPaths.h: the registry keys the program and its companions use, one row per key:
// the paths below the user and machine roots, and the subkeys of the program's own key.
#pragma once

namespace zanti::config::keys {

#define ZANTI_MAKER_KEY L"Software\\Zantivo TECHNOLOGIES, Inc."
#define ZANTI_PRODUCT_KEY ZANTI_MAKER_KEY L"\\ZantiQuorvane"

// --- below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE ---

// The maker's key: the machine's links and the native data folder.
inline constexpr wchar_t kMaker[] = ZANTI_MAKER_KEY;
// The program's key: the user's settings, the machine's defaults.
inline constexpr wchar_t kProduct[] = ZANTI_PRODUCT_KEY;
// The registration of the iEPG handler program, shared by the maker's programs.
inline constexpr wchar_t kIepg[] = ZANTI_MAKER_KEY L"\\Common\\IEPG";
// The companion program's key (its schedule file).
inline constexpr wchar_t kPlume[] = ZANTI_MAKER_KEY L"\\ZantiPlume";
// The full paths of subkeys of the program's key that are opened from the roots.
inline constexpr wchar_t kProductUi[] = ZANTI_PRODUCT_KEY L"\\Ui";
inline constexpr wchar_t kProductRemote[] = ZANTI_PRODUCT_KEY L"\\Remote";
inline constexpr wchar_t kProductLog[] = ZANTI_PRODUCT_KEY L"\\LOG";
// The parent of the device keys; a device's key is this, "\", its safe name.
inline constexpr wchar_t kProductDevice[] = ZANTI_PRODUCT_KEY L"\\Device";

// The system's application path of the web browser (its default value).
inline constexpr wchar_t kBrowserAppPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

#undef ZANTI_PRODUCT_KEY
#undef ZANTI_MAKER_KEY

// --- subkeys of the program's key ---

inline constexpr wchar_t kUi[] = L"Ui";
inline constexpr wchar_t kVChip[] = L"VChip";
inline constexpr wchar_t kDtvCC[] = L"DtvCC";
inline constexpr wchar_t kRecord[] = L"Record";
inline constexpr wchar_t kRecordFormat[] = L"Record\\Format";
// One key per custom recording profile below it, named after the profile's safe id.
inline constexpr wchar_t kCustomProfiles[] = L"Record\\Format\\CustomProfiles";
inline constexpr wchar_t kTimeshift[] = L"Timeshift";
inline constexpr wchar_t kRemote[] = L"Remote";
// One key per device below it, named after the device's safe name ("Device\<name>").
inline constexpr wchar_t kDevice[] = L"Device";

}  // namespace zanti::config::keys
