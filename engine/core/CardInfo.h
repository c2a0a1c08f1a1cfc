// CardInfo.h: what one device entry of one tuner card is and offers.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// ColorControlRange: one colour control's range as the renderer reported it: valid flag (1 when
// the renderer answered), the renderer's second, first and third range values, the default.
struct ColorControlRange {
  int m_Valid = 0;
  int m_Value2 = 0;
  int m_Value1 = 0;
  int m_Value3 = 0;
  int m_Default = 0;
  void Clear() { *this = ColorControlRange(); }
  bool operator==(const ColorControlRange&) const = default;
};

// CardInfo: one enumerated capture device: index, the engine's three names, the card
// identification, capability words, input counts, merge flags and colour-range tables. Made by
// the device factory from the enumeration, the card-identification library and the hardware
// object; every device keeps its own copy and hands copies out. A plain value, one thread at
// a time.
class CardInfo {
 public:
  static constexpr int kColorControls = 10;
  static constexpr int kColorTables = 6;

  CardInfo() { Reset(); }
  CardInfo(int index, const CString& name, const CString& displayName, const CString& deviceName, int cardCode,
           int modelCode);
  CardInfo(const CardInfo&) = default;
  CardInfo& operator=(const CardInfo&) = default;
  bool operator==(const CardInfo&) const = default;

  void Reset();

  // --- comparison and merging ---
  // 1 when the display names or the device names are equal (case-sensitive).
  BOOL IsSameCard(const CardInfo& other) const;
  // ORs the other's capability words A, B, C in and adds its five input counts; nothing else.
  void Merge(const CardInfo& other);

  // --- plain fields ---
  int GetIndex() const { return m_Index; }
  CString GetName() const { return m_Name; }
  CString GetDisplayName() const { return m_DisplayName; }
  CString GetDeviceName() const { return m_DeviceName; }
  void SetDisplayName(const CString& name) { m_DisplayName = name; }
  void SetDeviceName(const CString& name) { m_DeviceName = name; }
  int GetCardCode() const { return m_CardCode; }
  int GetModelCode() const { return m_ModelCode; }
  BOOL IsMergedCard() const { return m_Merged; }
  int GetMergeFlag() const { return m_MergeFlag2; }
  void SetMergeFlags(int merged, int flag2) { m_Merged = merged, m_MergeFlag2 = flag2; }
  int GetDecoderAvailableTVFormats() const { return m_DecoderTVFormats; }
  int GetTunerAvailableTVFormats() const { return m_TunerTVFormats; }
  int GetTunerAvailableModes() const { return m_TunerModes; }
  void SetDecoderAvailableTVFormats(int mask) { m_DecoderTVFormats = mask; }
  void SetTunerAvailableTVFormats(int mask) { m_TunerTVFormats = mask; }
  void SetTunerAvailableModes(int mask) { m_TunerModes = mask; }
  DWORD GetCapabilityWordA() const { return m_CapabilityA; }
  DWORD GetCapabilityWordB() const { return m_CapabilityB; }
  DWORD GetCapabilityWordC() const { return m_CapabilityC; }
  void SetCapabilityWordA(DWORD word) { m_CapabilityA = word; }
  void SetCapabilityWordB(DWORD word) { m_CapabilityB = word; }
  void SetCapabilityWordC(DWORD word) { m_CapabilityC = word; }
  int GetHardwareValue0() const { return m_HardwareValue0; }
  void SetHardwareValue0(int v) { m_HardwareValue0 = v; }
  // Hardware values 1 to 4; any other number reads -1 and stores nothing.
  int GetHardwareValue(int n) const { return n >= 1 && n <= 4 ? m_HardwareValues[n - 1] : -1; }
  void SetHardwareValue(int n, int v) {
    if (n >= 1 && n <= 4) m_HardwareValues[n - 1] = v;
  }
  // Input counts in the engine's order: S-Video, composite, component, HDMI, D-Sub.
  int GetInputCount(int slot) const { return slot >= 0 && slot < 5 ? m_InputCounts[slot] : 0; }
  void SetInputCount(int slot, int count) {
    if (slot >= 0 && slot < 5) m_InputCounts[slot] = count;
  }

  // --- capabilities (1 or 0) ---
  BOOL HasAnalogTV() const { return BitA(0); }
  BOOL HasFMRadio() const { return BitA(1); }
  BOOL HasSVideo() const { return BitA(2); }
  BOOL HasComposite() const { return BitA(3); }
  BOOL HasDVBT() const { return BitA(4); }
  BOOL HasDVBS() const { return BitA(5); }
  BOOL HasDVBC() const { return BitA(6); }
  BOOL HasATSC() const { return BitA(7); }
  BOOL HasLoopbackAudio() const { return BitA(10); }
  BOOL IsLoopbackExcluded() const { return BitA(11); }
  BOOL HasATSCQAM() const { return BitA(15); }
  BOOL IsMultiEntryCard() const { return BitA(22); }
  BOOL HasCISupport() const { return BitA(23); }
  BOOL HasDMBTH() const { return BitA(24); }
  BOOL HasComponent() const { return BitA(29); }
  BOOL HasSecondRadioInput() const { return BitA(30); }
  BOOL IsPairedDevice() const { return BitA(31); }
  BOOL HasHDMI() const { return BitB(0); }
  BOOL HasDSub() const { return BitB(2); }
  BOOL IsDSubSupported() const { return BitB(2); }
  // B bit 29; *second (when given) receives B bit 28.
  BOOL GetPairFlags(BOOL* second = nullptr) const;
  BOOL HasAnalogSource() const;
  BOOL HasDigitalSource() const;
  BOOL HasAnalogVideoSource() const;
  BOOL HasRadioSource() const;
  BOOL HasExternalInput() const;
  BOOL HasHDInput() const;
  BOOL HasSDInput() const;
  // Kinds 1-8, 10, 11, 12 against their capability; every other kind (9 and 13 too) gives 0.
  BOOL IsSourceTypeSupported(int kind) const;

  // --- colour ranges ---
  // Renderer code 1, 4 or any other selects the analog (or digital) table of that code; a
  // control index outside 0-9 gives five zeros.
  ColorControlRange GetColorRange(int renderer, int control) const;
  ColorControlRange GetDigitalColorRange(int renderer, int control) const;
  void SetColorRange(int renderer, int control, const ColorControlRange& range);
  void SetDigitalColorRange(int renderer, int control, const ColorControlRange& range);

 private:
  BOOL BitA(int bit) const { return (m_CapabilityA >> bit) & 1; }
  BOOL BitB(int bit) const { return (m_CapabilityB >> bit) & 1; }
  static int TableOf(int renderer, bool digital);

  int m_Index;
  CString m_Name;
  CString m_DisplayName;
  CString m_DeviceName;
  int m_CardCode;
  int m_ModelCode;
  int m_HardwareValue0;
  DWORD m_CapabilityA;
  DWORD m_CapabilityB;
  DWORD m_CapabilityC;
  int m_HardwareValues[4];
  int m_Reserved[2];
  int m_DecoderTVFormats;
  int m_TunerTVFormats;
  int m_TunerModes;
  int m_InputCounts[5];
  int m_Merged;
  int m_MergeFlag2;
  ColorControlRange m_ColorTables[kColorTables][kColorControls];
};
