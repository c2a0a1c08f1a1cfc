// MorlControlCapabilities.cpp: the encoder capability queries, each asked of the half of a combo
// card that owns the capability, with the source kind the layer expects for the HD inputs.
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"

int CMorlControl::PartnerWhen(int index, bool (*usePartner)(const CardInfo&)) {
  if (!IsComboDevice(index)) return index;
  // A failed read leaves the empty record, which sends the query to the partner.
  CardInfo info;
  m_pControllayer->GetCardInfo(index, &info);
  return usePartner(info) ? GetComboPartner(index) : index;
}

int CMorlControl::AnalogTvHalf(int index) {
  return PartnerWhen(index, [](const CardInfo& info) { return !info.HasAnalogTV(); });
}

int CMorlControl::CapturePinExHalf(int index, LONG& kind) {
  kind = SOURCE_COMPONENT;  // the capture pin is always asked as an HD input
  return AnalogTvHalf(index);
}

namespace {
// The HD input kinds as the Ex recording queries number them.
void TranslateForRecordQuery(LONG& kind) {
  if (kind == SOURCE_HDMI) kind = SOURCE_COMPONENT;
  else if (kind == SOURCE_COMPONENT) kind = SOURCE_ATSC_QAM;
}
}  // namespace

int CMorlControl::Mpeg2ExHalf(int index, LONG& kind) {
  TranslateForRecordQuery(kind);
  return AnalogTvHalf(index);
}

int CMorlControl::KindExHalf(int index, LONG& kind) {
  const bool hd = IsHDInputSource(kind);
  TranslateForRecordQuery(kind);
  if (hd) return PartnerWhen(index, [](const CardInfo& info) { return info.HasAnalogTV() != 0; });
  return AnalogTvHalf(index);
}

int CMorlControl::H264Half(int index, int& analog) {
  if (analog) return AnalogTvHalf(index);
  return PartnerWhen(index, [](const CardInfo& info) { return !info.HasDigitalSource(); });
}

int CMorlControl::H264ExHalf(int index, int& analog, LONG& kind) {
  if (!IsHDInputSource(kind)) {
    if (!IsComboDevice(index)) return index;
    CardInfo info;
    m_pControllayer->GetCardInfo(index, &info);
    return (analog != 0) != (info.HasAnalogTV() != 0) ? GetComboPartner(index) : index;
  }
  kind = SOURCE_COMPONENT;
  const int half = PartnerWhen(index, [](const CardInfo& info) { return !info.HasHDInput(); });
  if (half != index) {
    CardInfo chosen;
    m_pControllayer->GetCardInfo(half, &chosen);
    analog = chosen.HasAnalogSource() ? TRUE : FALSE;
  }
  return half;
}

#define ZM_RULE_0(Rule) Rule(index)
#define ZM_RULE_1(Rule) Rule(index, a1)
#define ZM_RULE_2(Rule) Rule(index, a1, a2)
#define ZM_FORWARD_ARGS(...) __VA_OPT__(, ) ZC_ARGS(__VA_ARGS__)
#define ZM_QUERY_DEFINE(Name, Rule, lead, types)              \
  BOOL CMorlControl::Name(ZC_PARAMS types) {                  \
    if (!m_pControllayer) return 0;                           \
    const int half = ZC_CAT(ZM_RULE_, lead)(Rule);            \
    return m_pControllayer->Name(half ZM_FORWARD_ARGS types); \
  }
ZANTI_MORL_FORMAT_QUERIES(ZM_QUERY_DEFINE)
#undef ZM_QUERY_DEFINE
#undef ZM_FORWARD_ARGS
#undef ZM_RULE_0
#undef ZM_RULE_1
#undef ZM_RULE_2
