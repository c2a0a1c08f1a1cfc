// LayerOperationTable.h: the layer's device operations as one table, in their interface order,
// from which Controllayer declares and defines them and the tests walk them.
// A row names the operation, its result type, the entry-line tag ([ENTRY] or [Entry]), the
// argument types after the device index and the entry line's tail (a format and its values,
// the arguments being a1, a2, ...). Every row checks the device index first and answers the
// result type's zero when it fails, without touching a device.
//   F: forwards every argument to the named TVDevice operation and passes its result back;
//   S: the same on the device's current state, zero without one;
//   C: the expression given, over the device d, the index and the arguments;
//   H: written by hand in Controllayer (declared here to keep the order).
#pragma once

// --- argument lists from a row's types ---
#define ZC_CAT_(a, b) a##b
// The extra step lets the arguments expand before they are joined. ZC_CAT_ joins its arguments as
// written, so using it directly on ZC_E and ZC_COUNT(LONG) would form ZC_EZC_COUNT(LONG). Through
// ZC_CAT the count becomes 1 first and the result is ZC_E1.
#define ZC_CAT(a, b) ZC_CAT_(a, b)
// Gives back its fifteenth argument and drops what follows. ZC_COUNT puts a row's types in front
// of the numbers 14 down to 0, so each type pushes the numbers one place to the right and the
// fifteenth place holds the number of types. Fourteen types are the limit: with fifteen, the last
// type itself would come back instead of a number.
#define ZC_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, n, ...) n
// For (LONG, LONG*) the two types take places 1 and 2, 14 lands in place 3 and 2 in place 15. For
// an empty list __VA_OPT__ leaves out the comma, 14 stands in place 1 and 0 in place 15; with the
// comma there would be an empty first argument and the count would be 1. Types are told apart by
// their commas, so a type with a comma outside parentheses would count as two.
#define ZC_COUNT(...) ZC_COUNT_(__VA_ARGS__ __VA_OPT__(, ) 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// A separator that can be passed to another macro. A bare comma would be taken as the gap between
// two arguments, so the name ZC_COMMA is passed instead and turns into a comma where a step below
// writes S().
#define ZC_COMMA() ,
// The step for an operation without arguments, such as ClosePIPPreview. It takes M and S like the
// others, so that ZC_EACH can call each step the same way, and it leaves nothing behind, not even
// a separator.
#define ZC_E0(M, S)
// The base that the longer steps end in. a1 is plain text here and not a macro parameter: this is
// where the argument names come from, and a row's expression or entry-line tail can say a1 because
// the generated function has a parameter of that name.
#define ZC_E1(M, S, t1) M(t1, a1)
// A macro is not expanded again inside its own expansion, so a list cannot be walked by one macro
// that calls itself; there is one step for each length, and each calls the next shorter one. With
// ZC_PARAM_ and ZC_COMMA, (LONG, LONG*) becomes LONG a1 , LONG* a2.
#define ZC_E2(M, S, t1, t2) ZC_E1(M, S, t1) S() M(t2, a2)
// The shorter step comes first in the text, so the arguments appear in the row's order, and the
// separator is written only between two of them: three types give two commas, with none at the
// start or the end.
#define ZC_E3(M, S, t1, t2, t3) ZC_E2(M, S, t1, t2) S() M(t3, a3)
// ResizeVideoWindow has four types and becomes LONG a1, LONG a2, LONG a3, LONG a4. Its tail prints
// a1 to a4 as left, top, right and bottom, so the numbers must follow the order in which the row
// lists its types.
#define ZC_E4(M, S, t1, t2, t3, t4) ZC_E3(M, S, t1, t2, t3) S() M(t4, a4)
// No step can be taken out on the ground that no operation has that many arguments: a list of six
// goes from ZC_E6 through this one down to ZC_E1.
#define ZC_E5(M, S, t1, t2, t3, t4, t5) ZC_E4(M, S, t1, t2, t3, t4) S() M(t5, a5)
// GetColorControlRange comes through here: its LONG becomes a1 and its five LONG* become a2 to a6.
#define ZC_E6(M, S, t1, t2, t3, t4, t5, t6) ZC_E5(M, S, t1, t2, t3, t4, t5) S() M(t6, a6)
// The types must be handed on in the same order. Swapping two of them would pair a type with the
// wrong name, and since many rows repeat LONG or LONG* the compiler might not notice.
#define ZC_E7(M, S, t1, t2, t3, t4, t5, t6, t7) ZC_E6(M, S, t1, t2, t3, t4, t5, t6) S() M(t7, a7)
// M and S are handed down as bare names. A function-like macro is expanded only where parentheses
// follow its name, so they stay untouched through the inner calls until a step writes S() or
// M(...).
#define ZC_E8(M, S, t1, t2, t3, t4, t5, t6, t7, t8) ZC_E7(M, S, t1, t2, t3, t4, t5, t6, t7) S() M(t8, a8)
// The satellite scans use this length: the callback is a1, the seven LONG values are a2 to a8 and
// the void* is a9. From here on a definition takes two lines joined by a backslash. A comment line
// put between them would become part of the definition and end it there, leaving the body outside,
// so comments belong above the #define.
#define ZC_E9(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9) \
  ZC_E8(M, S, t1, t2, t3, t4, t5, t6, t7, t8) S() M(t9, a9)
// DvbcBlindScan and DvbcBlindScanW use this length: the callback is a1, the eight const LONG* are
// a2 to a9, and the void* const* is a10.
#define ZC_E10(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10) \
  ZC_E9(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9) S() M(t10, a10)
// The number in the macro's name, the number of t parameters and the number in the last a must
// agree, because ZC_EACH picks a step by its name alone and passes it exactly that many types.
#define ZC_E11(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11) \
  ZC_E10(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10) S() M(t11, a11)
#define ZC_E12(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12) \
  ZC_E11(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11) S() M(t12, a12)
#define ZC_E13(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13) \
  ZC_E12(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12) S() M(t13, a13)
// The longest step, matching the fourteen places that ZC_COUNT_ keeps for types. To allow fifteen,
// three things have to change together: a ZC_E15 built on this one, a parameter a15 in ZC_COUNT_
// before n, and a 15 at the head of the numbers in ZC_COUNT.
#define ZC_E14(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14) \
  ZC_E13(M, S, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13) S() M(t14, a14)
// Applies M to each type with its name and puts S() between the results. The count of the types is
// joined to ZC_E, and the step so named is then called with the same types: (LONG, LONG*) leads to
// ZC_E2(M, S, LONG, LONG*). For an empty list __VA_OPT__ drops the comma after S, so ZC_E0 gets
// the two arguments it takes and not a third, empty one.
#define ZC_EACH(M, S, ...) ZC_CAT(ZC_E, ZC_COUNT(__VA_ARGS__))(M, S __VA_OPT__(, ) __VA_ARGS__)
// Writes the name after the whole type, so a row can use only types for which that is a valid
// declaration: const LONG* or void* const* work, while a raw function pointer or an array type
// would not. Callbacks therefore appear under a type name, such as AnalogScanProc.
#define ZC_PARAM_(t, a) t a
// Takes the type as well, although it drops it, because the steps call M with two arguments
// whichever macro it is. Parameters and call arguments come from the same walk, so their names and
// order agree by construction.
#define ZC_NAME_(t, a) a
// "int index, T1 a1, ..." and "a1, ..." from a parenthesised type list.
#define ZC_PARAMS(...) int index __VA_OPT__(, ) ZC_EACH(ZC_PARAM_, ZC_COMMA, __VA_ARGS__)
// Leaves out the index, unlike ZC_PARAMS: the list is meant for a call on a device that has
// already been looked up, and rows whose device call wants the index, such as SetCCServiceType,
// write it in their expression. ResizeVideoWindow gives a1, a2, a3, a4, and an empty list gives
// nothing, which fits a call without arguments. A row's list brings its own parentheses, so
// writing the macro name directly before it makes the call.
#define ZC_ARGS(...) ZC_EACH(ZC_NAME_, ZC_COMMA, __VA_ARGS__)
// Takes the parentheses off a group from a row. Rows need them because a comma outside parentheses
// would split the group into several macro arguments. Written before the tail of
// SetTunerInputType, it leaves the format followed by a1 and a2, ready to stand in an argument
// list; a tail of ("") leaves just the empty literal. The commas are bare again afterwards, so
// handing the result to a further macro would split it.
#define ZC_UNPAREN(...) __VA_ARGS__

// The table. Each user defines F, S, C and H (argument order as documented above) and expands
// ZANTI_LAYER_OPERATIONS(F, S, C, H).
// clang-format off
#define ZANTI_LAYER_OPERATIONS(F, S, C, H) \
  H(ZANTITV::DEVICE::InSourceEntry, GetCurrentInSource, ()) \
  H(std::vector<ZANTITV::DEVICE::InSourceEntry>, GetInSources, ()) \
  C(BOOL, ChangeState2, ENTRY, (int), (" stateid=%d", a1), d->ChangeState2(a1, 0)) \
  F(BOOL, ChangeAction2, ChangeAction, ENTRY, (int), (" actionid=%d", a1)) \
  S(BOOL, SetCommParams, SetCommParams, ENTRY, (const CommParams&), ("")) \
  H(BOOL, SetPlaybackParams, (const std::vector<CString>&)) \
  H(BOOL, SetRecordParams, (const RecordParamsBytes&)) \
  H(BOOL, GetRecordParams, (RecordParamsBytes*, int*)) \
  H(BOOL, SetTimeShiftParams, (const RecordParamsBytes&, const TimeShiftBlockBytes&)) \
  H(BOOL, GetTimeShiftParams, (RecordParamsBytes*, TimeShiftBlockBytes*, int*)) \
  H(BOOL, CreateStateMode, ()) \
  F(BOOL, SetEventWindow, SetEventWindow, ENTRY, (HWND), ("")) \
  F(BOOL, SetVideoWindow, SetVideoWindow, ENTRY, (HWND), ("")) \
  F(BOOL, ResizeVideoWindow, SetVideoWindowSize, ENTRY, (LONG, LONG, LONG, LONG), \
    (" rect.left=%d, rect.top=%d, rect.right=%d, rect.bottom=%d", a1, a2, a3, a4)) \
  F(BOOL, GetVideoWindowPos, GetVideoWindowPos, ENTRY, (RECT*), ("")) \
  F(BOOL, SetVideoDestPos, SetVideoDestPos, ENTRY, (const RECT&), ("")) \
  C(BOOL, SetPIPPreview, ENTRY, (HWND, BOOL), (" bAutoRun=%d", a2), AsCard(d) ? AsCard(d)->SetPIPPreview(a1, a2) : 0) \
  F(BOOL, ClosePIPPreview, ClosePIPPreview, ENTRY, (), ("")) \
  F(BOOL, SetPIPVideoWindow, SetPIPVideoWindow, ENTRY, (HWND), ("")) \
  F(BOOL, ResizePIPVideoWindow, ResizePIPVideoWindow, ENTRY, (LONG, LONG, LONG, LONG), \
    (" rect.left=%d, rect.top=%d, rect.right=%d, rect.bottom=%d", a1, a2, a3, a4)) \
  F(BOOL, CanPIPKeepAspectRatio, CanPIPKeepAspectRatio, ENTRY, (LONG*), ("")) \
  F(BOOL, GetPIPKeepAspectRatio, GetPIPKeepAspectRatio, ENTRY, (LONG*), ("")) \
  F(BOOL, SetPIPAspectRatioMode, SetPIPAspectRatioMode, ENTRY, (LONG), (" bKeep=%d", a1)) \
  F(BOOL, SetPIPVideoDestPos, SetPIPVideoDestPos, ENTRY, (const RECT&), \
    (" rVideoPos.left=%d, rVideoPos.top=%d, rVideoPos.right=%d, rVideoPos.bottom=%d", a1.left, a1.top, a1.right, \
     a1.bottom)) \
  H(BOOL, SetInChannel, (const ZANTITV::PROGRAM::BaseProgramInfo&, BOOL)) \
  H(BOOL, SetInChannel, (DWORD)) \
  F(BOOL, SetInChannel, SetAnalogChannel, ENTRY, (LONG), ("")) \
  F(BOOL, GetCurrentChannel, GetCurrentChannel, ENTRY, (LONG*), ("")) \
  F(BOOL, GetCurrentFrequency, GetFrequency, ENTRY, (LONG*), ("")) \
  H(BOOL, SetInSource, (int, int)) \
  F(BOOL, SetTunerInputType, SetTunerInputType, ENTRY, (LONG, LONG), (" lidx=%d, InputType=%d", a1, a2)) \
  F(BOOL, GetTunerInputType, GetTunerInputType, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, GetCurrentProgram, GetCurrentProgram, ENTRY, (LONG, ZANTITV::PROGRAM::BaseProgramInfo*), ("")) \
  F(BOOL, GetCurrentProgram, GetCurrentProgram, ENTRY, (ZANTITV::PROGRAM::BaseProgramInfo*), ("")) \
  H(BOOL, CheckProgramParsingOK, (LONG*, LONG*)) \
  F(BOOL, SetRRTStoragePath, SetRRTStoragePath, ENTRY, (LPCWSTR), ("")) \
  F(BOOL, SetNotifyRRTChange, SetNotifyRRTChange, ENTRY, (HWND, UINT), ("")) \
  F(BOOL, SetFMScanRange, SetFMScanRange, ENTRY, (const LONG*, const LONG*), ("")) \
  F(BOOL, AutoScan, AutoScan, ENTRY, (AnalogScanProc, LONG, void*), (" bStartOrStop=%d", a2)) \
  F(BOOL, SatelliteAutoScanW, SatelliteAutoScanW, ENTRY, \
    (SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*), ("")) \
  F(BOOL, SatelliteAutoScanWEx, SatelliteAutoScanWEx, ENTRY, \
    (SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*), ("")) \
  F(BOOL, SatelliteAutoScan, SatelliteAutoScan, ENTRY, \
    (SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*), ("")) \
  H(BOOL, GetSignalStatus, (LONG*, LONG*)) \
  H(BOOL, GetSignalPresent, (LONG*, LONG*, LONG*)) \
  F(BOOL, IsOverlay, IsOverlay, ENTRY, (LONG*), ("")) \
  F(BOOL, GetColorKey, GetColorKey, ENTRY, (DWORD*), ("")) \
  H(BOOL, Set3dVideoCtrl, (int, int)) \
  H(BOOL, Is3dPresenterEnabled, ()) \
  F(BOOL, IsEndofPlayCounter, IsEndofPlayCounter, ENTRY, (LONG*), ("")) \
  H(BOOL, PlayNext, (int)) \
  F(BOOL, GetCurrentDuration, GetDuration, ENTRY, (double*), ("")) \
  F(BOOL, GetCurrentPosition, GetCurrentPosition, ENTRY, (double*), ("")) \
  F(BOOL, SetCurrentPosition, SetCurrentPosition, ENTRY, (double), (" %f", a1)) \
  C(BOOL, GetCardInfo, ENTRY, (CardInfo*), (""), d->GetCardInfo(a1)) \
  C(ZANTITV::DEVICE::TVDeviceState*, GetCurrentState, ENTRY, (), (""), d->GetCurrentState()) \
  C(int, GetCurrentStateID, ENTRY, (), (""), d->GetCurrentStateID()) \
  S(int, GetCurrentAction, GetAction, ENTRY, (), ("")) \
  F(int, GetPIPAction, GetPIPAction, ENTRY, (), ("")) \
  F(BOOL, SetPIPAction, SetPIPAction, ENTRY, (int), ("")) \
  F(BOOL, GetDetectTVFormat, GetDetectTVFormat, ENTRY, (LONG*), ("")) \
  F(BOOL, GetDecoderTVFormat, GetDecoderTVFormat, ENTRY, (LONG*), ("")) \
  F(BOOL, GetTunerTVFormat, GetTunerTVFormat, ENTRY, (LONG*), ("")) \
  F(BOOL, SetDecoderTVFormat, SetDecoderTVFormat, ENTRY, (LONG), (" lVideoStandard=%d", a1)) \
  F(BOOL, SetTunerTVFormat, SetTunerTVFormat, ENTRY, (LONG), (" lVideoStandard=%d", a1)) \
  F(BOOL, GetAvailableTVAudioModes, GetAvailableTVAudioModes, ENTRY, (LONG*), ("")) \
  F(BOOL, GetHardwareSupportedTVAudioModes, GetHardwareSupportedTVAudioModes, ENTRY, (LONG*), ("")) \
  F(BOOL, SetAnalogAudioModes, SetTVAudioMode, ENTRY, (LONG), (" lAudioMode=%d", a1)) \
  S(BOOL, GetMute, GetMute, ENTRY, (BOOL*), ("")) \
  S(BOOL, SetMute, SetMute, ENTRY, (BOOL), (" bMute=%d", a1)) \
  F(BOOL, GetPIPMute, GetPIPMute, ENTRY, (BOOL*), ("")) \
  F(BOOL, SetPIPMute, SetPIPMute, ENTRY, (BOOL), ("")) \
  F(BOOL, CanCaptureImage, CanCaptureImage, ENTRY, (LONG*), ("")) \
  F(BOOL, CaptureImage, CaptureImage, ENTRY, (BYTE**), ("")) \
  F(BOOL, CaptureImage2File, CaptureImage2File, ENTRY, (const CString&), ("")) \
  F(BOOL, SetAudioChannel, SetAudioChannel, ENTRY, (LONG), (" iChannel=%d", a1)) \
  F(BOOL, GetAudioChannel, GetAudioChannel, ENTRY, (LONG*), ("")) \
  C(BOOL, SetDXVAMode, ENTRY, (LONG), (""), ((void)a1, 0)) \
  F(BOOL, GetDXVAMode, GetDXVAMode, ENTRY, (LONG*), ("")) \
  F(BOOL, SetOverScanSize, SetOverScanSize, ENTRY, (LONG), ("")) \
  F(BOOL, GetOverScanSize, GetOverScanSize, ENTRY, (LONG*), ("")) \
  F(BOOL, GetColorControlRange, GetColorControlRange, ENTRY, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetColorControlValues, GetColorControlValues, ENTRY, (LONG, LONG*, LONG*), ("")) \
  F(BOOL, SetColorControlValues, SetColorControlValues, ENTRY, (const LONG*, const LONG*, const LONG*), ("")) \
  C(BOOL, GetVideoWindow, ENTRY, (HWND*), (""), StoreWindow(a1, d->GetChildWindow())) \
  C(BOOL, GetPIPVideoWindow, ENTRY, (HWND*), (""), StoreWindow(a1, d->GetPIPVideoWindow())) \
  F(BOOL, GetCountry, GetCountry, ENTRY, (LONG*), ("")) \
  F(BOOL, SetCountry, SetCountry, ENTRY, (LONG), (" lCountryCode=%d", a1)) \
  F(BOOL, SetNextAudioMode, SetNextAudio, ENTRY, (), ("")) \
  F(BOOL, GetFileSize, GetFileSize, ENTRY, (LONGLONG*), ("")) \
  F(BOOL, GetFileName, GetFileName, ENTRY, (CString*), ("")) \
  F(BOOL, GetPlaybackFileNums, GetTotalFileNums, ENTRY, (LONG*), ("")) \
  F(BOOL, GetPlaybackFileCursor, GetCurrentFileNum, ENTRY, (LONG*), ("")) \
  H(BOOL, GetAudioCurrentIndex, (LONG*)) \
  F(BOOL, GetAudioPID, GetAudioPID, ENTRY, (LONG, LONG*, LONG*, LPWSTR*), ("")) \
  F(BOOL, GetAudioPID, GetAudioPID, ENTRY, (LONG*), ("")) \
  F(BOOL, SetAudioPID, SetAudioPID, ENTRY, (LONG), (" lPid=%d", a1)) \
  F(BOOL, GetDigitalAudioCount, GetDigitalAudioCount, ENTRY, (LONG*), ("")) \
  F(BOOL, GetVideoInfo, GetVideoInfo, ENTRY, (zoutside::engine::VideoInfoBlockBytes*), ("")) \
  F(BOOL, ZoomTo43, ZoomTo43, ENTRY, (BOOL), ("")) \
  H(BOOL, GetSourceRatio, (float*)) \
  C(BOOL, GetSourcePosition, ENTRY, (RECT*), (""), d->GetSourcePosition(a1) ? 1 : 0) \
  F(BOOL, CanKeepAspectRatio, CanKeepAspectRatio, ENTRY, (LONG*), ("")) \
  F(BOOL, GetKeepAspectRatio, GetKeepAspectRatio, ENTRY, (LONG*), ("")) \
  F(BOOL, SetAspectRatioMode, SetAspectRatioMode, ENTRY, (LONG), (" bKeep=%d", a1)) \
  F(BOOL, CheckSpace, CheckSpace, ENTRY, (int), (" minspace=%d", a1)) \
  F(BOOL, CheckRecordTime, CheckRecordTime, ENTRY, (), ("")) \
  F(BOOL, CheckVideo, CheckVideo, ENTRY, (LONG*), ("")) \
  C(BOOL, IsDeinterlaceSupported, ENTRY, (LONG*), (""), d->IsDeinterlaceSupported(a1)) \
  C(BOOL, IsDeinterlaceEnable, ENTRY, (LONG*), (""), d->IsDeinterlaceEnable(a1)) \
  C(BOOL, EnableDeinterlace, ENTRY, (LONG), (" bEnable=%d", a1), d->EnableDeinterlace(a1)) \
  C(BOOL, IsNoiseReductionSupported, ENTRY, (LONG*), (" bSupport=%d", ValueOf(a1)), d->IsNoiseReductionSupported(a1)) \
  C(BOOL, IsNoiseReductionEnable, ENTRY, (LONG*), (" bEnable=%d", ValueOf(a1)), d->IsNoiseReductionEnable(a1)) \
  C(BOOL, EnableNoiseReduction, ENTRY, (LONG), (" bEnable=%d", a1), d->EnableNoiseReduction(a1)) \
  F(BOOL, IsDVBSubtitleSupported, IsDVBSubtitleSupported, ENTRY, (LONG*), ("")) \
  F(BOOL, IsDVBSubtitleEnable, IsDVBSubtitleEnable, ENTRY, (LONG*), ("")) \
  F(BOOL, EnableDVBSubtitle, EnableDVBSubtitle, ENTRY, (LONG), (" bEnable=%d", a1)) \
  F(BOOL, SetDVBSubtitlePage, SetDVBSubtitlePage, ENTRY, (LONG), (" lPage=%d", a1)) \
  F(BOOL, GetDVBSubtitleCurrentPage, GetDVBSubtitleCurrentPage, ENTRY, (LONG*), ("")) \
  F(BOOL, GetDVBSubtitlePageCount, GetDVBSubtitlePageCount, ENTRY, (LONG*), ("")) \
  F(BOOL, GetDVBSubtitlePage, GetDVBSubtitlePage, ENTRY, (LONG, CString*), ("")) \
  F(BOOL, IsSupportTeletext, IsSupportTeletext, ENTRY, (LONG*), ("")) \
  F(BOOL, IsTeletextEnable, IsTeletextEnable, ENTRY, (LONG*), ("")) \
  F(BOOL, EnableTeletext, EnableTeletext, ENTRY, (LONG), (" bEnable=%d", a1)) \
  F(ITeletextControl*, GetTeletextCtrl, GetTeletextCtrl, ENTRY, (), ("")) \
  F(BOOL, IsSupportMHEG5, IsSupportMHEG5, ENTRY, (LONG*), ("")) \
  F(BOOL, IsMHEG5Enable, IsMHEG5Enable, ENTRY, (LONG*), ("")) \
  F(BOOL, EnableMHEG5, EnableMHEG5, ENTRY, (LONG), (" bEnable=%d", a1)) \
  F(IMheg5Setting*, GetMHEG5Ctrl, GetMHEG5Ctrl, ENTRY, (), ("")) \
  F(BOOL, IsSupportClosedCaption, IsClosedCaptionSupported, ENTRY, (LONG*), ("")) \
  F(BOOL, IsClosedCaptionEnable, IsClosedCaptionEnable, ENTRY, (LONG*), ("")) \
  F(BOOL, EnableClosedCaption, EnableClosedCaption, ENTRY, (LONG), (" bEnable=%d", a1)) \
  F(BOOL, SetCCDumpState, SetCCDumpState, ENTRY, (LONG), (" bStartDump=%d", a1)) \
  F(BOOL, SetCCFileNameW, SetCCFileNameW, ENTRY, (const CString&, LONG, LONG), ("")) \
  C(BOOL, SetCCServiceType, ENTRY, (LONG), (""), d->SetCCServiceType(index, a1)) \
  C(BOOL, SetDTVCCServiceType, ENTRY, (LONG), (""), d->SetDTVCCServiceType(index, a1)) \
  C(BOOL, SetDTVCCAttribute, ENTRY, (LONG, LONG), (" dwAttribute=%d, dwParam=%d", a1, a2), \
    d->SetDTVCCAttribute(index, a1, a2)) \
  C(BOOL, SetCCUsedMode, ENTRY, (LONG), (" lMode=%d", a1), d->SetCCUsedMode(index, a1)) \
  F(BOOL, SetFileChangeNotified, SetFileChangeNotified, ENTRY, (HWND, UINT), (" uMsg=%d", a2)) \
  F(BOOL, GetDirectShowEvent, GetNotifyEvent, ENTRY, (LONG*, LONG*, LONG*), ("")) \
  F(BOOL, IsRdsSupported, IsRdsSupported, ENTRY, (LONG*), ("")) \
  F(BOOL, IsRdsAvailable, IsRdsAvailable, ENTRY, (LONG*), ("")) \
  F(BOOL, SetNotifyRdsEvent, SetNotifyRdsEvent, ENTRY, (HWND, UINT), ("")) \
  F(BOOL, ActiveRds, ActiveRds, ENTRY, (LONG), ("")) \
  F(BOOL, IsRdsActive, IsRdsActive, ENTRY, (LONG*), ("")) \
  F(BOOL, GetWMFSystemProfile, GetWMFSystemProfile, ENTRY, (std::vector<ZANTITV::PROGRAM::WmfProfileInfo>*), ("")) \
  F(BOOL, GetDtvSignalQuality, GetDtvSignalQuality, ENTRY, (LONG*), ("")) \
  F(BOOL, IsAudioEffectSupported, IsAudioEffectSupported, ENTRY, (LONG*), ("")) \
  F(BOOL, GetFrequencyStrength, GetFrequencyStrength, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, SetSpectrumAnalyzeState, SetSpectrumAnalyzeState, ENTRY, (LONG), ("")) \
  F(BOOL, GetSpectrumAnalyzeState, GetSpectrumAnalyzeState, ENTRY, (LONG*), ("")) \
  F(BOOL, SetEq, SetEq, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, GetEq, GetEq, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, IsSubProgramAudioEffectSupported, IsSubProgramAudioEffectSupported, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, GetSubProgramFrequencyStrength, GetSubProgramFrequencyStrength, ENTRY, (LONG, LONG, LONG*), ("")) \
  F(BOOL, SetSubProgramSpectrumAnalyzeState, SetSubProgramSpectrumAnalyzeState, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, GetSubProgramSpectrumAnalyzeState, GetSubProgramSpectrumAnalyzeState, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, SetSubProgramEq, SetSubProgramEq, ENTRY, (LONG, LONG, LONG), ("")) \
  F(BOOL, GetSubProgramEq, GetSubProgramEq, ENTRY, (LONG, LONG, LONG*), ("")) \
  F(BOOL, GetOsdItemCount, GetOsdItemCount, ENTRY, (LONG*), ("")) \
  F(BOOL, GetOsdItemPos, GetOsdItemPos, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, InsertOsdItem, InsertOsdItem, ENTRY, (const zoutside::engine::OsdItemBytes&, LONG, LONG*), ("")) \
  F(BOOL, AppendOsdItem, AppendOsdItem, ENTRY, (const zoutside::engine::OsdItemBytes*, LONG*), ("")) \
  F(BOOL, UpdateOsdItem, UpdateOsdItem, ENTRY, (LONG, HBITMAP, const RECT*), ("")) \
  F(BOOL, ShowOsdItem, ShowOsdItem, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, SetOsdDesignSize, SetOsdDesignSize, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, GetOsdDesignSize, GetOsdDesignSize, ENTRY, (LONG*, LONG*), ("")) \
  F(BOOL, ClearOsdItem, ClearOsdItem, ENTRY, (LONG), ("")) \
  F(BOOL, ClearAllOsdItem, ClearAllOsdItem, ENTRY, (), ("")) \
  F(BOOL, IsOSDAvailable, IsOSDAvailable, ENTRY, (LONG*), ("")) \
  F(BOOL, InitColorControlRange, InitColorControlRange, ENTRY, (BOOL, int), ("")) \
  F(BOOL, EnableAC3Support, EnableAC3Support, ENTRY, (BOOL), ("")) \
  F(BOOL, PavoCaInit, PavoCaInit, ENTRY, (), ("")) \
  F(BOOL, PavoCaClose, PavoCaClose, ENTRY, (), ("")) \
  F(BOOL, PavoCaIoCtl, PavoCaIoCtl, ENTRY, (CaStatusBlockBytes*), ("")) \
  F(BOOL, PavoCaMmiCtl, PavoCaMmiCtl, ENTRY, (CaMmiControlBlockBytes*), ("")) \
  F(BOOL, PavoCaSystemId, PavoCaSystemId, ENTRY, (LONG), ("")) \
  F(BOOL, PavoCaCloseMmi, PavoCaCloseMmi, ENTRY, (), ("")) \
  F(BOOL, PavoCaDisplay, PavoCaDisplay, ENTRY, (CaDisplayBlockBytes*), ("")) \
  F(BOOL, PavoCaEnterMenu, PavoCaEnterMenu, ENTRY, (), ("")) \
  F(BOOL, PavoCaSendCurrentAnswerText, PavoCaSendCurrentAnswerText, ENTRY, (const char*, BYTE), ("")) \
  F(BOOL, PavoCaSetDisplayAck, PavoCaSetDisplayAck, ENTRY, (), ("")) \
  F(BOOL, PavoCaGetDisplayAck, PavoCaGetDisplayAck, ENTRY, (), ("")) \
  F(BOOL, PavoCaSendSelectedChoice, PavoCaSendSelectedChoice, ENTRY, (BYTE), ("")) \
  F(BOOL, PavoCaSendMisc, PavoCaSendMisc, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, ZantiCaInit, ZantiCaInit, ENTRY, (), ("")) \
  F(BOOL, ZantiCaClose, ZantiCaClose, ENTRY, (), ("")) \
  F(BOOL, ZantiCaEnterMenu, ZantiCaEnterMenu, ENTRY, (BYTE), ("")) \
  F(BOOL, ZantiCaCloseMenu, ZantiCaCloseMenu, ENTRY, (BYTE), ("")) \
  F(BOOL, ZantiCaSendCurrentAnswerText, ZantiCaSendCurrentAnswerText, ENTRY, (BYTE, const char*, BYTE), ("")) \
  F(BOOL, ZantiCaSendSelectedChoice, ZantiCaSendSelectedChoice, ENTRY, (BYTE, BYTE), ("")) \
  F(BOOL, ZantiCaSetStatusCallback, ZantiCaSetStatusCallback, ENTRY, (CaDataProc, void*), ("")) \
  F(BOOL, ZantiCaSetMmiDataCallback, ZantiCaSetMmiDataCallback, ENTRY, (CaDataProc, void*), ("")) \
  F(BOOL, IsEvr, IsEvr, ENTRY, (LONG*), ("")) \
  H(BOOL, EvrRepaintVideo, ()) \
  F(BOOL, EvrSetFullScreen, EvrSetFullScreen, ENTRY, (LONG), ("")) \
  F(BOOL, EvrGetFullScreen, EvrGetFullScreen, ENTRY, (LONG*), ("")) \
  F(BOOL, EvrSetNonLinerStretch, EvrSetNonLinerStretch, ENTRY, (LONG), ("")) \
  F(BOOL, EvrGetNonLinerStretch, EvrGetNonLinerStretch, ENTRY, (LONG*), ("")) \
  F(BOOL, IsPipEvr, IsPipEvr, ENTRY, (LONG*), ("")) \
  H(BOOL, EvrRepaintPipVideo, ()) \
  F(BOOL, EvrSetPipFullScreen, EvrSetPipFullScreen, ENTRY, (LONG), ("")) \
  F(BOOL, EvrGetPipFullScreen, EvrGetPipFullScreen, ENTRY, (LONG*), ("")) \
  F(BOOL, EvrSetPipNonLinerStretch, EvrSetPipNonLinerStretch, ENTRY, (LONG), ("")) \
  F(BOOL, EvrGetPipNonLinerStretch, EvrGetPipNonLinerStretch, ENTRY, (LONG*), ("")) \
  F(BOOL, IsZonviewEvr, IsZonviewEvr, ENTRY, (LONG, LONG*), ("")) \
  H(BOOL, EvrRepaintZonviewVideo, (LONG)) \
  F(BOOL, EvrSetZonviewFullScreen, EvrSetZonviewFullScreen, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, EvrGetZonviewFullScreen, EvrGetZonviewFullScreen, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, EvrSetZonviewNonLinerStretch, EvrSetZonviewNonLinerStretch, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, EvrGetZonviewNonLinerStretch, EvrGetZonviewNonLinerStretch, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, DTVSetStreamMute, DTVSetStreamMute, Entry, (LONG), ("")) \
  F(BOOL, DTVGetStreamMute, DTVGetStreamMute, Entry, (LONG*), ("")) \
  F(BOOL, DTVSetSubStreamMute, DTVSetSubStreamMute, Entry, (LONG, LONG), ("")) \
  F(BOOL, DTVGetSubStreamMute, DTVGetSubStreamMute, Entry, (LONG, LONG*), ("")) \
  F(BOOL, GetHDInputVideoInfo, GetHDInputVideoInfo, Entry, (LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetCurrentPreviewVideoInfo, GetCurrentPreviewVideoInfo, Entry, (LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetHDInputAudeoInfo, GetHDInputAudeoInfo, Entry, (LONG*, LONG*), ("")) \
  F(BOOL, GetCurrentPreviewAudeoInfo, GetCurrentPreviewAudeoInfo, Entry, (LONG*, LONG*), ("")) \
  F(BOOL, ReConnectHDInputPreview, ReConnectHDInputPreview, Entry, (), ("")) \
  F(BOOL, GetSupportDtvSystem, GetSupportDtvSystem, Entry, (LONG*), ("")) \
  F(BOOL, GetDtvSystem, GetDtvSystem, Entry, (LONG*), ("")) \
  F(BOOL, SetDtvSystem, SetDtvSystem, Entry, (LONG), ("")) \
  F(BOOL, IsDualDtvSystem, IsDualDtvSystem, Entry, (LONG*), ("")) \
  F(BOOL, IsMultiDtvSystem, IsMultiDtvSystem, Entry, (LONG*), ("")) \
  F(BOOL, IsSupportDualCAM, IsSupportDualCAM, Entry, (), ("")) \
  F(BOOL, SetCamStandard, SetCamStandard, Entry, (const LONG*, const LONG*, const LONG*, const LONG*), ("")) \
  F(BOOL, GetCamSlotsExistence, GetCamSlotsExistence, Entry, (LONG*, LONG*), ("")) \
  F(BOOL, DvbcBlindScan, DvbcBlindScan, ENTRY, \
    (DvbcBlindScanProc, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, \
     const LONG*, void* const*), ("")) \
  F(BOOL, DvbcBlindScanW, DvbcBlindScanW, ENTRY, \
    (DvbcBlindScanProc, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, \
     const LONG*, void* const*), (""))
// clang-format on
