// CardInfo.cpp: the card record's reset values, merging and capability groups.
#include "engine/core/CardInfo.h"

// Keeps one capture device's record: its names, codes, capability words, input counts and
// colour-range tables. Both constructors go through Reset first, and the one here then overwrites
// its six arguments. The group questions are built from the single-bit tests on words A and B, so
// they follow whatever Merge has ORed in. Colour ranges pass through TableOf, which turns a
// renderer code and a side into a table number.
CardInfo::CardInfo(int index, const CString& name, const CString& displayName, const CString& deviceName,
                   int cardCode, int modelCode) {
  Reset();
  m_Index = index;
  m_Name = name;
  m_DisplayName = displayName;
  m_DeviceName = deviceName;
  m_CardCode = cardCode;
  m_ModelCode = modelCode;
}

// The numeric members have no initialisers of their own, so a field left out here would stay
// indeterminate after construction, and the defaulted comparison would read it.
void CardInfo::Reset() {
  m_Index = 0;
  m_Name = L"Zantivo TVDevice";
  m_DisplayName.Empty();
  m_DeviceName.Empty();
  m_CardCode = 0;
  m_ModelCode = 0;
  m_HardwareValue0 = 0;
  m_CapabilityA = m_CapabilityB = m_CapabilityC = 0;
  for (int& v : m_HardwareValues) v = -1;
  for (int& v : m_Reserved) v = -1;
  m_DecoderTVFormats = m_TunerTVFormats = m_TunerModes = -1;
  for (int& v : m_InputCounts) v = 0;
  m_Merged = m_MergeFlag2 = 0;
  for (auto& table : m_ColorTables)
    for (ColorControlRange& entry : table) entry.Clear();
}

BOOL CardInfo::IsSameCard(const CardInfo& other) const {
  // Empty names compare equal too, so two freshly reset records count as the same card.
  return m_DisplayName == other.m_DisplayName || m_DeviceName == other.m_DeviceName;
}

void CardInfo::Merge(const CardInfo& other) {
  m_CapabilityA |= other.m_CapabilityA;
  m_CapabilityB |= other.m_CapabilityB;
  m_CapabilityC |= other.m_CapabilityC;
  // Unlike the OR above, adding is not repeatable: merging a record with count 1 twice into a
  // count of 1 gives 3.
  for (int i = 0; i < 5; ++i) m_InputCounts[i] += other.m_InputCounts[i];
}

BOOL CardInfo::GetPairFlags(BOOL* second) const {
  // Bit 28 is stored whatever bit 29 says, so *second can be 1 while the result is 0.
  if (second) *second = BitB(28);
  return BitB(29);
}

BOOL CardInfo::HasAnalogVideoSource() const {
  return HasAnalogTV() || HasComposite() || HasSVideo() || HasComponent() || HasHDMI() || HasDSub();
}

BOOL CardInfo::HasRadioSource() const { return HasFMRadio() || HasSecondRadioInput(); }

BOOL CardInfo::HasAnalogSource() const { return HasAnalogVideoSource() || HasRadioSource(); }

BOOL CardInfo::HasDigitalSource() const {
  return HasDVBT() || HasDVBS() || HasDVBC() || HasATSC() || HasDMBTH();
}

BOOL CardInfo::HasExternalInput() const {
  // D-Sub counts as external but belongs to neither the HD nor the SD group, so this is wider than
  // those two together.
  return HasComposite() || HasSVideo() || HasComponent() || HasHDMI() || HasDSub();
}

BOOL CardInfo::HasHDInput() const { return HasComponent() || HasHDMI(); }

BOOL CardInfo::HasSDInput() const { return HasComposite() || HasSVideo(); }

BOOL CardInfo::IsSourceTypeSupported(int kind) const {
  switch (kind) {
    case 1: return HasAnalogTV();
    case 2: return HasComposite();
    case 3: return HasSVideo();
    case 4: return HasFMRadio();
    case 5: return HasDVBT();
    case 6: return HasDVBS();
    case 7: return HasDVBC();
    case 8: return HasATSC();
    case 10: return HasDMBTH();
    case 11: return HasComponent();
    case 12: return HasHDMI();
    default: return 0;
  }
}

int CardInfo::TableOf(int renderer, bool digital) {
  // Each code owns an even analog slot with its digital one right after: code 7 digital gives 2 +
  // 1 = 3. Results stay within 0 to 5, so callers check only the control index.
  const int analogTable = renderer == 1 ? 0 : renderer == 4 ? 4 : 2;
  return analogTable + (digital ? 1 : 0);
}

ColorControlRange CardInfo::GetColorRange(int renderer, int control) const {
  // The zeroed answer has m_Valid 0, just like an entry that was never set, so a caller cannot
  // tell the two apart.
  if (control < 0 || control >= kColorControls) return {};
  return m_ColorTables[TableOf(renderer, false)][control];
}

ColorControlRange CardInfo::GetDigitalColorRange(int renderer, int control) const {
  if (control < 0 || control >= kColorControls) return {};
  return m_ColorTables[TableOf(renderer, true)][control];
}

void CardInfo::SetColorRange(int renderer, int control, const ColorControlRange& range) {
  if (control >= 0 && control < kColorControls) m_ColorTables[TableOf(renderer, false)][control] = range;
}

void CardInfo::SetDigitalColorRange(int renderer, int control, const ColorControlRange& range) {
  if (control >= 0 && control < kColorControls) m_ColorTables[TableOf(renderer, true)][control] = range;
}
