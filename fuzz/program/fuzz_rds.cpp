// fuzz_rds.cpp: RDS groups of four blocks each, with every query after each group.
#include <cstdint>

#include "engine/program/RDSParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRDSParser parser;
  for (size_t off = 0; off + 8 <= size; off += 8) {
    auto w = [&](size_t i) { return static_cast<WORD>(data[off + 2 * i] << 8 | data[off + 2 * i + 1]); };
    parser.ParseGroup(w(0), w(1), w(2), w(3));
    CString text;
    int n = 0;
    time_t when = 0;
    parser.GetPS(&text);
    parser.GetRadioText(&text);
    parser.GetPTYN(&text);
    parser.GetCountry(&n, &text);
    parser.GetCoverageArea(&text);
    parser.GetTP(&n);
    parser.GetTA(&n);
    parser.GetClockTime(&when);
    parser.GetPtyName(&text, 0);
    if ((data[off] & 0x3F) == 0x3F) parser.Reset();
  }
  return 0;
}
