// AirJson.cpp: reads the virtual air from JSON, checking every key and type on the way.
#include "outside/engine/air/AirJson.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "outside/engine/core/Log.h"

namespace zoutside::engine {

namespace {

using nlohmann::json;

// The errors of one load, each prefixed with its JSON path.
class Errors {
 public:
  explicit Errors(std::vector<std::string>* out) : out_(out) {}
  void Add(const std::string& path, const std::string& what) { out_->push_back(path + ": " + what); }
  bool Any() const { return !out_->empty(); }
  // Counts `n` more guide events of the air; false, with an error at `path`, past the bound.
  bool TakeGuideEvents(size_t n, const std::string& path) {
    if (n <= kMaxAirGuideEvents - guideEvents_) {
      guideEvents_ += n;
      return true;
    }
    if (!guideFull_) Add(path, "the air's guide would hold more than " + std::to_string(kMaxAirGuideEvents) + " events");
    guideFull_ = true;  // one error names where the bound was passed
    return false;
  }

 private:
  std::vector<std::string>* out_;
  size_t guideEvents_ = 0;
  bool guideFull_ = false;
};

// One JSON object being read: each key read is marked; at the end every other key is an error.
class Object {
 public:
  Object(const json& j, std::string path, Errors& errors) : j_(j), path_(std::move(path)), errors_(errors) {
    if (!j_.is_object()) errors_.Add(Path(), "expected an object");
  }
  ~Object() {
    if (!j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) errors_.Add(Sub(it.key()), "unknown key");
  }

  const json* Get(const std::string& key) {
    used_.insert(key);
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  std::string Sub(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  const std::string& Path() const { return path_.empty() ? kRoot : path_; }

  void Int(const std::string& key, int* out, long long lo, long long hi) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi) {
      errors_.Add(Sub(key), "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    *out = static_cast<int>(v->get<long long>());
  }
  void Number(const std::string& key, double* out) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_number()) return errors_.Add(Sub(key), "expected a number");
    *out = v->get<double>();
  }
  void Bool(const std::string& key, bool* out) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_boolean()) return errors_.Add(Sub(key), "expected true or false");
    *out = v->get<bool>();
  }
  void Text(const std::string& key, std::string* out) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_string()) return errors_.Add(Sub(key), "expected a string");
    *out = v->get<std::string>();
  }
  // A 32-bit word as a number or a "0x..." text.
  void Word(const std::string& key, DWORD* out) {
    const json* v = Get(key);
    if (!v) return;
    if (v->is_number_unsigned() && v->get<unsigned long long>() <= 0xffffffffULL) {
      *out = static_cast<DWORD>(v->get<unsigned long long>());
      return;
    }
    if (v->is_string()) {
      const std::string s = v->get<std::string>();
      char* end = nullptr;
      const unsigned long long n = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')
                                       ? std::strtoull(s.c_str() + 2, &end, 16)
                                       : 0;
      if (end && *end == 0 && n <= 0xffffffffULL) {
        *out = static_cast<DWORD>(n);
        return;
      }
    }
    errors_.Add(Sub(key), "expected a 32-bit word (number or \"0x...\")");
  }
  // An array: calls each(element, path) for every element.
  template <typename F>
  void Array(const std::string& key, F each) {
    const json* v = Get(key);
    if (!v) return;
    if (!v->is_array()) return errors_.Add(Sub(key), "expected an array");
    for (size_t i = 0; i < v->size(); ++i) each((*v)[i], Sub(key) + "[" + std::to_string(i) + "]");
  }
  Errors& errors() { return errors_; }

 private:
  static inline const std::string kRoot = "(top)";
  const json& j_;
  std::string path_;
  Errors& errors_;
  std::set<std::string> used_;
};

void ReadEntry(const json& j, const std::string& path, Errors& errors, AirEntry* e) {
  Object o(j, path, errors);
  int names = 0;
  o.Array("names", [&](const json& v, const std::string& p) {
    if (names >= 3 || !v.is_string()) return errors.Add(p, "expected three strings");
    e->names[names++] = v.get<std::string>();
  });
  if (names != 3) errors.Add(o.Sub("names"), "expected three strings");
  o.Bool("plugged", &e->plugged);
  o.Array("caps", [&](const json& v, const std::string& p) {
    bool wordB = false;
    int bit = 0;
    if (!v.is_string() || !CapabilityBit(v.get<std::string>(), &wordB, &bit))
      return errors.Add(p, "unknown capability");
    (wordB ? e->capB : e->capA) |= DWORD(1) << bit;
  });
  DWORD raw = 0;
  if (o.Get("capA")) o.Word("capA", &raw), e->capA |= raw;
  raw = 0;
  if (o.Get("capB")) o.Word("capB", &raw), e->capB |= raw;
  o.Word("capC", &e->capC);
  o.Word("decoder_formats", &e->decoderFormats);
  o.Word("tuner_formats", &e->tunerFormats);
  if (const json* h = o.Get("hardware")) {
    if (!h->is_array() || h->size() != 7) {
      errors.Add(o.Sub("hardware"), "expected seven integers");
    } else {
      std::array<int32_t, 7> values{};
      for (size_t i = 0; i < 7; ++i) {
        if (!(*h)[i].is_number_integer()) errors.Add(o.Sub("hardware") + "[" + std::to_string(i) + "]", "expected an integer");
        else values[i] = static_cast<int32_t>((*h)[i].get<long long>());
      }
      e->hardware = values;
    }
  }
  if (const json* in = o.Get("inputs")) {
    if (!in->is_object()) {
      errors.Add(o.Sub("inputs"), "expected an object of engine input code -> count");
    } else {
      for (auto it = in->begin(); it != in->end(); ++it) {
        char* end = nullptr;
        const long code = std::strtol(it.key().c_str(), &end, 10);
        if (it.key().empty() || *end || code < 0 || code > 31 || !it->is_number_integer() || it->get<int>() < 0)
          errors.Add(o.Sub("inputs") + "." + it.key(), "expected an engine input code (0-31) with a count");
        else
          e->inputs[static_cast<int>(code)] = it->get<int>();
      }
    }
  }
  if (o.Get("audio_inputs")) {
    e->audioInputs.clear();
    o.Array("audio_inputs", [&](const json& v, const std::string& p) {
      if (!v.is_string()) return errors.Add(p, "expected a string");
      e->audioInputs.push_back(v.get<std::string>());
    });
  }
  o.Array("text_services", [&](const json& v, const std::string& p) {
    static const char* const kServices[] = {"teletext", "mheg5", "captions", "dvb_subtitles"};
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    if (std::find(std::begin(kServices), std::end(kServices), name) == std::end(kServices))
      return errors.Add(p, "unknown text service");
    e->textServices.push_back(name);
  });
  if (o.Get("teletext_pages")) {
    e->teletextPages.clear();
    o.Array("teletext_pages", [&](const json& v, const std::string& p) {
      if (!v.is_number_integer() || v.get<int>() < 100 || v.get<int>() > 899) return errors.Add(p, "expected a page 100-899");
      e->teletextPages.push_back(v.get<int>());
    });
  }
  // Pages with their text; a page not among the pages listed is carried too.
  o.Array("teletext", [&](const json& v, const std::string& p) {
    Object to(v, p, errors);
    int page = 0;
    std::vector<std::string> subpages;
    to.Int("page", &page, 100, 899);
    to.Array("subpages", [&](const json& t, const std::string& tp) {
      if (!t.is_string()) return errors.Add(tp, "expected a string");
      subpages.push_back(t.get<std::string>());
    });
    if (subpages.empty() || subpages.size() > 79) return errors.Add(to.Sub("subpages"), "expected 1 to 79 texts");
    if (!page) return;
    if (std::find(e->teletextPages.begin(), e->teletextPages.end(), page) == e->teletextPages.end())
      e->teletextPages.push_back(page);
    e->teletextText[page] = std::move(subpages);
  });
  if (const json* hd = o.Get("hd_input")) {
    Object ho(*hd, o.Sub("hd_input"), errors);
    ho.Int("scan_type", &e->hdInput.scanType, 0, 1);
    ho.Int("rate", &e->hdInput.rate, 1, 240);
    ho.Int("width", &e->hdInput.width, 1, 8192);
    ho.Int("height", &e->hdInput.height, 1, 8192);
    ho.Int("channels", &e->hdInput.channels, 0, 8);
    ho.Int("audio_rate", &e->hdInput.audioRate, 8000, 192000);
  }
  if (const json* enc = o.Get("encoder")) {
    static const char* const kProfiles[] = {"sd-hardware", "hd-hardware", "none"};
    const std::string name = enc->is_string() ? enc->get<std::string>() : "";
    if (std::find(std::begin(kProfiles), std::end(kProfiles), name) == std::end(kProfiles))
      errors.Add(o.Sub("encoder"), "expected an encoder profile (sd-hardware, hd-hardware, none)");
    else
      e->encoder = name;
  }
  if (o.Get("avi_video_codecs")) {
    e->aviVideoCodecs.emplace();
    o.Array("avi_video_codecs", [&](const json& v, const std::string& p) {
      if (!v.is_string()) return errors.Add(p, "expected a string");
      e->aviVideoCodecs->push_back(v.get<std::string>());
    });
  }
  o.Bool("hwinit_fails", &e->hwInitFails);
  o.Bool("probe_fails", &e->probeFails);
  if (const json* l = o.Get("latency")) {
    Object lo(*l, o.Sub("latency"), errors);
    AirLatency latency;
    lo.Bool("supported", &latency.supported);
    lo.Int("value", &latency.value, 0, 255);
    e->latency = latency;
  }
  if (const json* s = o.Get("signal")) {
    Object so(*s, o.Sub("signal"), errors);
    so.Int("strength", &e->strength, 0, 100);
    so.Int("quality", &e->quality, 0, 100);
  }
  o.Array("ci", [&](const json& v, const std::string& p) {
    Object co(v, p, errors);
    AirCiSlot slot;
    co.Bool("inserted", &slot.inserted);
    co.Text("module", &slot.module);
    co.Bool("ready", &slot.ready);
    co.Int("ca_system", &slot.caSystem, 0, 65535);
    co.Text("menu", &slot.menu);
    co.Int("step_ms", &slot.stepMs, 0, 60000);
    e->ci.push_back(slot);
  });
  if (e->ci.size() > 2) errors.Add(o.Sub("ci"), "at most two slots");
  o.Bool("sonabloom", &e->sonabloom);
}

const char* const kCamNodeTypes[] = {"menu", "list", "text", "enquiry", "close"};

void ReadCamMenu(const json& j, const std::string& path, Errors& errors, AirCamMenu* menu) {
  Object o(j, path, errors);
  o.Text("root", &menu->root);
  const json* nodes = o.Get("nodes");
  if (!nodes || !nodes->is_object()) return errors.Add(o.Sub("nodes"), "expected an object of named nodes");
  for (auto it = nodes->begin(); it != nodes->end(); ++it) {
    const std::string np = o.Sub("nodes") + "." + it.key();
    Object no(*it, np, errors);
    AirCamNode& n = menu->nodes[it.key()];
    no.Text("type", &n.type);
    if (std::find(std::begin(kCamNodeTypes), std::end(kCamNodeTypes), n.type) == std::end(kCamNodeTypes))
      errors.Add(no.Sub("type"), "expected menu, list, text, enquiry or close");
    no.Text("title", &n.title);
    no.Text("subtitle", &n.subtitle);
    no.Text("bottom", &n.bottom);
    no.Array("choices", [&](const json& c, const std::string& cp) {
      Object chosen(c, cp, errors);
      AirCamNode::Choice choice;
      chosen.Text("text", &choice.text);
      chosen.Text("next", &choice.next);
      n.choices.push_back(choice);
    });
    if (n.choices.size() > 125) errors.Add(no.Sub("choices"), "at most 125 choices");
    no.Bool("blind", &n.blind);
    no.Int("length", &n.length, 0, 127);
    no.Text("answer", &n.answer);
    no.Text("next", &n.next);
    no.Text("wrong", &n.wrong);
  }
  // Every link names a node of the same tree.
  auto check = [&](const std::string& at, const std::string& target) {
    if (!target.empty() && !menu->nodes.count(target)) errors.Add(at, "no node named \"" + target + "\"");
  };
  check(o.Sub("root"), menu->root);
  if (menu->root.empty()) errors.Add(o.Sub("root"), "expected a node name");
  for (const auto& [name, n] : menu->nodes) {
    const std::string np = o.Sub("nodes") + "." + name;
    for (size_t i = 0; i < n.choices.size(); ++i) check(np + ".choices[" + std::to_string(i) + "].next", n.choices[i].next);
    check(np + ".next", n.next);
    check(np + ".wrong", n.wrong);
  }
}

void ReadCard(const json& j, const std::string& path, Errors& errors, AirCard* card) {
  Object o(j, path, errors);
  o.Text("id", &card->id);
  o.Text("reception", &card->reception);
  if (const json* b = o.Get("boardtag")) {
    if (b->is_boolean()) {
      card->boardtag.accepted = b->get<bool>();
    } else {
      Object bo(*b, o.Sub("boardtag"), errors);
      bo.Int("card_id", &card->boardtag.cardId, INT32_MIN, INT32_MAX);
      bo.Int("model", &card->boardtag.model, INT32_MIN, INT32_MAX);
    }
  }
  o.Array("entries", [&](const json& v, const std::string& p) {
    card->entries.emplace_back();
    ReadEntry(v, p, errors, &card->entries.back());
  });
  if (card->entries.empty()) errors.Add(o.Sub("entries"), "a card needs at least one entry");
}

constexpr int kRotaDays = 7;

bool ParseRdsGroupLine(const std::string& line, std::array<uint16_t, 4>* group) {
  std::istringstream in(line);
  std::string word;
  size_t n = 0;
  while (in >> word) {
    if (n == 4 || word.size() > 4 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return false;
    (*group)[n++] = static_cast<uint16_t>(std::stoul(word, nullptr, 16));
  }
  return n == 4;
}

void ReadCaptions(Object& o, Errors& errors, std::vector<AirCaption>* captions) {
  o.Array("captions", [&](const json& v, const std::string& p) {
    Object co(v, p, errors);
    AirCaption c;
    co.Int("cc", &c.cc, 0, 8);
    co.Int("dtvcc", &c.dtvcc, 0, 63);
    co.Text("text", &c.text);
    captions->push_back(c);
  });
}

// An event's DVB rating and its content advisories.
void ReadEventRatings(Object& go, Errors& errors, AirEvent* e) {
  go.Int("rating", &e->rating, 0, 255);
  go.Array("ratings", [&](const json& r, const std::string& rp) {
    Object ro(r, rp, errors);
    AirRating rating;
    ro.Int("region", &rating.region, 0, 255);  // 0: an empty slot among the filled ones
    ro.Text("region_name", &rating.regionName);
    ro.Text("abbrev", &rating.abbreviation);
    ro.Text("text", &rating.text);
    ro.Text("description", &rating.description);
    ro.Array("pairs", [&](const json& pair, const std::string& pp) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
        return errors.Add(pp, "expected [dimension, value]");
      rating.pairs.push_back({pair[0].get<int>(), pair[1].get<int>()});
    });
    e->ratings.push_back(rating);
  });
}

void ReadCarrier(const json& j, const std::string& path, Errors& errors, AirCarrier* c) {
  Object o(j, path, errors);
  o.Int("freq", &c->freq, 0, INT32_MAX);
  o.Int("channel", &c->channel, 0, 100000);
  o.Text("name", &c->name);
  o.Int("fine_tune_khz", &c->fineTuneKhz, 1, 10000);
  o.Word("audio_modes", &c->audioModes);
  o.Bool("stereo", &c->stereo);
  o.Int("onid", &c->onid, 0, 65535);
  o.Int("tsid", &c->tsid, 0, 65535);
  o.Int("symbol_rate", &c->symbolRate, 0, INT32_MAX);
  o.Int("modulation", &c->modulation, -1, 255);
  o.Int("bandwidth", &c->bandwidth, 0, 100);
  o.Int("polarisation", &c->polarisation, 0, 4);
  o.Text("satellite", &c->satellite);
  ReadCaptions(o, errors, &c->captions);
  if (const json* sig = o.Get("signal")) {
    Object so(*sig, o.Sub("signal"), errors);
    so.Int("parse_polls", &c->parsePolls, 0, 1000);
  }
  if (const json* rds = o.Get("rds")) {
    Object ro(*rds, o.Sub("rds"), errors);
    AirCarrier::Rds r;
    ro.Word("pi", &r.pi);
    ro.Text("ps", &r.ps);
    ro.Text("rt", &r.rt);
    ro.Int("pty", &r.pty, 0, 31);
    ro.Text("ptyn", &r.ptyn);
    ro.Bool("tp", &r.tp);
    ro.Bool("ta", &r.ta);
    ro.Int("ecc", &r.ecc, 0, 255);
    if (r.ps.size() > 8) errors.Add(o.Sub("rds.ps"), "at most 8 characters");
    if (r.rt.size() > 64) errors.Add(o.Sub("rds.rt"), "at most 64 characters");
    if (r.ptyn.size() > 8) errors.Add(o.Sub("rds.ptyn"), "at most 8 characters");
    if (r.pi > 0xFFFF) errors.Add(o.Sub("rds.pi"), "a 16-bit code");
    c->rds = r;
  }
  // Raw group lines: four hexadecimal words each; a station with only these takes its
  // identification from the first group's block A.
  o.Array("rds_groups", [&](const json& v, const std::string& p) {
    std::array<uint16_t, 4> group{};
    if (!v.is_string() || !ParseRdsGroupLine(v.get<std::string>(), &group))
      return errors.Add(p, "expected four hexadecimal words");
    if (!c->rds) c->rds = AirCarrier::Rds{}, c->rds->pi = group[0];
    c->rds->groups.push_back(group);
  });
  o.Array("services", [&](const json& v, const std::string& p) {
    Object so(v, p, errors);
    AirService s;
    so.Int("sid", &s.sid, 0, 65535);
    so.Text("name", &s.name);
    so.Text("provider", &s.provider);
    so.Int("vpid", &s.vpid, 0, 8191);
    so.Int("pcr", &s.pcr, 0, 8191);
    so.Int("pmt", &s.pmt, 0, 8191);
    so.Int("type", &s.type, 0, 255);
    so.Bool("scrambled", &s.scrambled);
    so.Bool("wide", &s.wide);
    so.Int("ca_system", &s.caSystem, 0, 65535);
    so.Int("major", &s.major, 0, 9999);
    so.Int("minor", &s.minor, 0, 9999);
    so.Array("guide", [&](const json& g, const std::string& gp) {
      Object go(g, gp, errors);
      AirEvent e;
      go.Int("start", &e.start, -100000, 100000);
      go.Int("min", &e.minutes, 1, 100000);
      go.Text("title", &e.title);
      go.Text("text", &e.text);
      go.Text("extended", &e.extended);
      ReadEventRatings(go, errors, &e);
      if (errors.TakeGuideEvents(1, gp)) s.guide.push_back(e);
    });
    // A rota repeats its events back to back from an hour before reception for seven days.
    std::vector<AirEvent> rota;
    so.Array("rota", [&](const json& g, const std::string& gp) {
      Object go(g, gp, errors);
      AirEvent e;
      go.Int("min", &e.minutes, 1, 1440);
      go.Text("title", &e.title);
      go.Text("text", &e.text);
      ReadEventRatings(go, errors, &e);
      rota.push_back(e);
    });
    // Whole rounds until the seven days are covered: counted before they are made.
    int round = 0;
    for (const AirEvent& e : rota) round += e.minutes;
    const int span = kRotaDays * 1440 + 60;
    const size_t made = round > 0 ? static_cast<size_t>((span + round - 1) / round) * rota.size() : 0;
    if (made && !errors.TakeGuideEvents(made, so.Sub("rota"))) rota.clear();
    for (int start = -60; !rota.empty() && start < kRotaDays * 1440;) {
      for (const AirEvent& e : rota) {
        s.guide.push_back(e);
        s.guide.back().start = start;
        start += e.minutes;
      }
    }
    so.Array("audio", [&](const json& a, const std::string& ap) {
      Object ao(a, ap, errors);
      AirTrack t;
      ao.Int("pid", &t.pid, 0, 8191);
      ao.Int("second", &t.second, INT32_MIN, INT32_MAX);
      ao.Text("lang", &t.lang);
      s.audio.push_back(t);
    });
    so.Array("subtitles", [&](const json& t, const std::string& tp) {
      if (!t.is_string()) return errors.Add(tp, "expected a string");
      s.subtitles.push_back(t.get<std::string>());
    });
    ReadCaptions(so, errors, &s.captions);
    c->services.push_back(s);
  });
}

const char* const kKinds[] = {"analog", "fm", "dvbt", "dvbc", "dvbs", "atsc", "dmbth"};

// The satellites and the positioner of a reception; a transponder's satellite must be listed.
void ReadDish(Object& ro, Errors& errors, AirReception* reception) {
  ro.Array("satellites", [&](const json& v, const std::string& p) {
    Object so(v, p, errors);
    AirReception::Satellite s;
    so.Text("name", &s.name);
    so.Int("position", &s.position, -1800, 1800);
    so.Int("port", &s.port, 0, 4);
    so.Int("input", &s.input, 0, 16);
    so.Int("burst", &s.burst, 0, 2);
    so.Bool("fixed", &s.fixed);
    reception->satellites.push_back(s);
  });
  if (const json* pj = ro.Get("positioner")) {
    Object po(*pj, ro.Sub("positioner"), errors);
    AirReception::Positioner positioner;
    po.Int("reference", &positioner.reference, -1800, 1800);
    po.Int("speed", &positioner.speed, 1, 1000);
    po.Array("stored", [&](const json& v, const std::string& p) {
      Object stored(v, p, errors);
      int number = 0, position = 0;
      stored.Int("number", &number, 1, 255);
      stored.Int("position", &position, -1800, 1800);
      if (number && !positioner.stored.emplace(number, position).second) errors.Add(p, "position stored twice");
    });
    reception->positioner = positioner;
  }
  auto band = reception->byKind.find("dvbs");
  if (band == reception->byKind.end()) return;
  for (size_t i = 0; i < band->second.size(); ++i) {
    const std::string& name = band->second[i].satellite;
    bool listed = name.empty();
    for (const AirReception::Satellite& s : reception->satellites) listed = listed || s.name == name;
    if (!listed) errors.Add(ro.Sub("dvbs." + std::to_string(i) + ".satellite"), "not among the satellites");
  }
}

void ReadAir(const json& j, Errors& errors, Air* air) {
  Object o(j, "", errors);
  o.Array("cards", [&](const json& v, const std::string& p) {
    air->cards.emplace_back();
    ReadCard(v, p, errors, &air->cards.back());
  });
  if (const json* r = o.Get("receptions")) {
    if (!r->is_object()) return errors.Add("receptions", "expected an object of named receptions");
    for (auto it = r->begin(); it != r->end(); ++it) {
      Object ro(*it, "receptions." + it.key(), errors);
      AirReception& reception = air->receptions[it.key()];
      for (const char* kind : kKinds)
        ro.Array(kind, [&](const json& v, const std::string& p) {
          reception.byKind[kind].emplace_back();
          ReadCarrier(v, p, errors, &reception.byKind[kind].back());
        });
      ReadDish(ro, errors, &reception);
    }
  }
  o.Array("rrt", [&](const json& v, const std::string& p) {
    Object ro(v, p, errors);
    AirRrt t;
    ro.Int("region", &t.region, 0, 255);
    ro.Int("version", &t.version, 0, 255);
    ro.Text("name", &t.name);
    ro.Array("dimensions", [&](const json& d, const std::string& dp) {
      Object dobj(d, dp, errors);
      AirRrt::Dimension dim;
      dobj.Text("name", &dim.name);
      dobj.Bool("graduated", &dim.graduated);
      dobj.Array("values", [&](const json& pair, const std::string& pp) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
          return errors.Add(pp, "expected [abbreviation, text]");
        dim.values.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
      });
      t.dimensions.push_back(dim);
    });
    air->rrt.push_back(t);
  });
  if (const json* m = o.Get("cam_menus")) {
    if (!m->is_object()) return errors.Add("cam_menus", "expected an object of named menu trees");
    for (auto it = m->begin(); it != m->end(); ++it)
      ReadCamMenu(*it, "cam_menus." + it.key(), errors, &air->camMenus[it.key()]);
  }
  o.Array("media", [&](const json& v, const std::string& p) {
    Object mo(v, p, errors);
    AirMediaFile f;
    mo.Text("path", &f.path);
    mo.Number("duration", &f.duration);
    air->media.push_back(f);
  });
  o.Array("set_top_boxes", [&](const json& v, const std::string& p) {
    Object bo(v, p, errors);
    AirSetTopBox box;
    bo.Text("id", &box.id);
    bo.Text("card", &box.card);
    bo.Int("entry", &box.entry, 0, 63);
    bo.Int("input", &box.input, 1, 12);
    bo.Int("number", &box.number, 1, 64);
    bo.Bool("on", &box.on);
    bo.Int("channel", &box.channel, 0, 9999);
    std::set<int> numbers;
    bo.Array("channels", [&](const json& c, const std::string& cp) {
      Object co(c, cp, errors);
      AirSetTopBox::Channel ch;
      co.Int("number", &ch.number, 0, 9999);
      co.Text("name", &ch.name);
      if (!numbers.insert(ch.number).second) errors.Add(cp + ".number", "a second channel with this number");
      box.channels.push_back(ch);
    });
    if (box.id.empty()) errors.Add(p + ".id", "expected a name");
    if (box.channels.empty()) errors.Add(p + ".channels", "expected at least one channel");
    air->setTopBoxes.push_back(box);
  });
  for (size_t i = 0; i < air->setTopBoxes.size(); ++i) {
    const AirSetTopBox& box = air->setTopBoxes[i];
    const std::string p = "set_top_boxes[" + std::to_string(i) + "]";
    const auto card = std::find_if(air->cards.begin(), air->cards.end(), [&](const AirCard& c) { return c.id == box.card; });
    if (card == air->cards.end()) errors.Add(p + ".card", "no card with id \"" + box.card + "\"");
    else if (box.entry >= static_cast<int>(card->entries.size())) errors.Add(p + ".entry", "the card has no such entry");
    for (size_t j = 0; j < i; ++j)
      if (air->setTopBoxes[j].id == box.id) errors.Add(p + ".id", "a second box named \"" + box.id + "\"");
  }
  for (size_t i = 0; i < air->cards.size(); ++i)
    for (size_t k = 0; k < air->cards[i].entries.size(); ++k)
      for (size_t n = 0; n < air->cards[i].entries[k].ci.size(); ++n) {
        const std::string& menu = air->cards[i].entries[k].ci[n].menu;
        if (!menu.empty() && !air->camMenus.count(menu))
          errors.Add("cards[" + std::to_string(i) + "].entries[" + std::to_string(k) + "].ci[" + std::to_string(n) +
                         "].menu",
                     "no menu tree named \"" + menu + "\"");
      }
  for (size_t i = 0; i < air->cards.size(); ++i) {
    const std::string& r = air->cards[i].reception;
    if (!r.empty() && !air->receptions.count(r))
      errors.Add("cards[" + std::to_string(i) + "].reception", "no reception named \"" + r + "\"");
  }
}

}  // namespace

bool ParseAir(const std::string& text, Air* air, std::vector<std::string>* errors) {
  errors->clear();
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    errors->push_back("(top): not valid JSON");
    return false;
  }
  Air parsed;
  {
    Errors e(errors);
    ReadAir(j, e, &parsed);
  }
  if (!errors->empty()) return false;
  *air = std::move(parsed);
  return true;
}

Air LoadAirFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogLine("virtual air \"" + path + "\" cannot be read: no cards");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  Air air;
  std::vector<std::string> errors;
  if (!ParseAir(text.str(), &air, &errors)) {
    LogLine("virtual air \"" + path + "\" is not valid (" + errors.front() + (errors.size() > 1 ? ", ..." : "") +
            "): no cards");
    return {};
  }
  return air;
}

}  // namespace zoutside::engine
