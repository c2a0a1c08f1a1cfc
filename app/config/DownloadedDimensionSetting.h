// DownloadedDimensionSetting.h: the user's choice for one dimension of the downloaded rating
// table, as stored in the "VChip" "DownloadDim<n>" values: thirteen little-endian int32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

struct DownloadedDimensionSetting {
  static constexpr size_t kSize = 52;
  static constexpr int kBlockedValues = 10;

  int32_t Reserved1 = 0;
  int32_t Reserved2 = 0;
  int32_t Level = 0;  // a graduated dimension: the index of the chosen value
  std::array<int32_t, kBlockedValues> Blocked{};  // otherwise 1 for each blocked value

  bool operator==(const DownloadedDimensionSetting&) const = default;

  static DownloadedDimensionSetting FromBytes(const BYTE* record) {
    std::array<int32_t, 13> field{};
    for (size_t i = 0; i < field.size(); ++i) {
      field[i] = static_cast<int32_t>(record[4 * i] | record[4 * i + 1] << 8 | record[4 * i + 2] << 16 |
                                      static_cast<uint32_t>(record[4 * i + 3]) << 24);
    }
    DownloadedDimensionSetting s;
    s.Reserved1 = field[0];
    s.Reserved2 = field[1];
    s.Level = field[2];
    for (int i = 0; i < kBlockedValues; ++i) s.Blocked[i] = field[3 + i];
    return s;
  }
  void ToBytes(BYTE* record) const {
    auto put = [record](size_t at, int32_t v) {
      const auto u = static_cast<uint32_t>(v);
      for (size_t b = 0; b < 4; ++b) record[4 * at + b] = static_cast<BYTE>(u >> (8 * b));
    };
    put(0, Reserved1);
    put(1, Reserved2);
    put(2, Level);
    for (int i = 0; i < kBlockedValues; ++i) put(3 + static_cast<size_t>(i), Blocked[i]);
  }
  // The thirteen fields in record order.
  std::array<int32_t, 13> Fields() const {
    std::array<int32_t, 13> f{Reserved1, Reserved2, Level};
    for (int i = 0; i < kBlockedValues; ++i) f[3 + i] = Blocked[i];
    return f;
  }
};
