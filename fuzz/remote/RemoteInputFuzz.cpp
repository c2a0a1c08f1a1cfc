// RemoteInputFuzz.cpp: any bytes as a key map, as lircd's stream (split at a byte the input
// chooses) and as an injection request; every event must carry a remote key code.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "outside/services/remote/KeyMap.h"
#include "outside/services/remote/RemoteInput.h"

namespace {

void CheckEvents(const std::vector<zoutside::remote::KeyEvent>& events) {
  int held = 0;
  for (const auto& e : events) {
    if (e.code < 1 || e.code > 117) std::abort();
    held += e.down ? 1 : -1;
    if (held < 0 || held > 1) std::abort();  // lircd gives one key at a time, each up after its down
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zoutside::remote::KeyMap map;
  if (zoutside::remote::ParseKeyMap(bytes, &map)) {
    if (map.keys.size() + map.buttons.size() > zoutside::remote::kMaxKeyMapEntries) std::abort();
    for (const auto& [vk, code] : map.keys) {
      if (vk < 1 || vk > 254 || code < 1 || code > 117) std::abort();
    }
  }
  map.buttons = {{"KEY_UP", 15}, {"KEY_OK", 19}};
  zoutside::remote::LircDecoder lirc;
  std::vector<zoutside::remote::KeyEvent> events;
  const size_t split = size ? data[0] % (size + 1) : 0;
  lirc.Feed(bytes.substr(0, split), map, 0, &events);
  lirc.Feed(bytes.substr(split), map, 100, &events);
  lirc.Expire(1000, &events);
  CheckEvents(events);
  events.clear();
  if (zoutside::remote::ParseInjectionRequest(bytes, &events)) {
    for (const auto& e : events) {
      if (e.code < 1 || e.code > 117) std::abort();
    }
  }
  return 0;
}
