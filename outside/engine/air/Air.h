// Air.h: the virtual air: the cards, their entries and everything the entries receive, as one
// value the engine reads. Loaded from JSON (AirJson.h) or made in C++ (AirBuilder.h).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

struct AirLatency {
  bool supported = true;
  int value = 0;  // 0-255
};

// One CI slot of an entry: whether a module sits in it, the module's name, whether it becomes
// ready for scrambled services (one that does not stays at "name known"), the CA system it
// decrypts (0: any), its menu tree (a key of Air::camMenus, empty: none) and the time between
// its statuses once initialised.
struct AirCiSlot {
  bool inserted = true;
  std::string module = "CAM";
  bool ready = true;
  int caSystem = 0;
  std::string menu;
  int stepMs = 500;
};

// One enumerated capture device.
struct ZOUTSIDE_API AirEntry {
  std::array<std::string, 3> names;  // A (display of the card), B, C; A and B go to Boardtag
  DWORD capA = 0;
  DWORD capB = 0;
  DWORD capC = 0;
  // The hardware record; unset: [0] capability word A, [1] 0, [2] 0, [3..6] -1.
  std::optional<std::array<int32_t, 7>> hardware;
  std::map<int, int> inputs;  // engine input code -> count
  DWORD decoderFormats = 0x11;  // analog video standards (NTSC M and PAL B unless the air says)
  DWORD tunerFormats = 0x11;
  bool hwInitFails = false;
  bool probeFails = false;
  // False: not plugged in when the air is received; it joins the enumeration when plugged.
  bool plugged = true;
  std::optional<AirLatency> latency;  // none: the card has no latency timer
  int strength = 80;
  int quality = 85;
  std::vector<std::string> audioInputs = {"Line In"};  // names of the card's audio inputs
  // Text services the entry's graphs decode: "teletext", "mheg5", "captions", "dvb_subtitles".
  std::vector<std::string> textServices;
  bool HasTextService(const std::string& name) const;
  // The teletext pages the entry's services carry (100-899), reported in this order.
  std::vector<int> teletextPages = {100, 101, 200, 300};
  // The text of pages that have one: page -> its subpages (two or more rotate on the clock).
  std::map<int, std::vector<std::string>> teletextText;
  // The HD input's signal (component or HDMI entries): scan type, rate, size, sound.
  struct HdInput {
    int scanType = 1;  // 1 progressive
    int rate = 60;     // whole frames per second
    int width = 1920;
    int height = 1080;
    int channels = 2;
    int audioRate = 48000;
  } hdInput;
  std::vector<AirCiSlot> ci;  // at most two; two make the entry a dual-CAM one
  bool sonabloom = false;     // the analog audio path has the audio enhancement

  // The encoder profile of the entry's analog side: "sd-hardware", "hd-hardware" (with H.264)
  // or "none"; empty: "sd-hardware" on an entry with an analog source, else "none".
  std::string encoder;
  // The AVI video codec names, in place of the profile's when set.
  std::optional<std::vector<std::string>> aviVideoCodecs;

  std::array<int32_t, 7> HardwareRecord() const;
};

// The Boardtag answer for the card's entries; accepted false: not one of the maker's cards.
struct AirBoardtag {
  bool accepted = true;
  int cardId = 0;
  int model = 0;
};

struct AirCard {
  std::string id;
  std::string reception;  // key into Air::receptions, may be empty
  AirBoardtag boardtag;
  std::vector<AirEntry> entries;
};

// One audio track of a digital service: PID, a second value the engine reports with it (the
// stream type) and the language (the record keeps 3 characters; longer ones test the cut).
struct AirTrack {
  int pid = 0;
  int second = 0;
  std::string lang;
};

// One rating region of a guide event: texts for the text form, pairs for the dimension form.
struct AirRating {
  int region = 1;  // 0 leaves its slot of the event record empty
  std::string regionName;
  std::string abbreviation;
  std::string text;
  std::string description;
  std::vector<std::array<int, 2>> pairs;
};

// A guide event; start in minutes from the moment the air was received.
struct AirEvent {
  int start = 0;
  int minutes = 30;
  std::string title;
  std::string text;
  std::string extended;
  int rating = 0;  // DVB parental rating
  std::vector<AirRating> ratings;
};

// One rating-region table as the air announces it.
struct AirRrt {
  int region = 1;
  int version = 1;
  std::string name;
  struct Dimension {
    std::string name;
    bool graduated = false;
    std::vector<std::array<std::string, 2>> values;  // (abbreviation, text)
  };
  std::vector<Dimension> dimensions;
};

// One caption of a channel or service, in the analog service it belongs to (1-4 CC1-CC4, 5-8
// Text1-Text4; 0 none) or the digital one (1-63; 0 none).
struct AirCaption {
  int cc = 0;
  int dtvcc = 0;
  std::string text;
};

struct AirService {
  AirService() = default;
  AirService(int id, std::string serviceName) : sid(id), name(std::move(serviceName)) {}
  int sid = 0;
  std::string name;
  std::string provider;
  int vpid = 0;  // 0: none (radio)
  int pcr = 0;
  int pmt = 0;
  int type = 1;  // broadcast service type (1 TV, 2 radio, 22 advanced TV)
  bool scrambled = false;
  bool wide = false;  // a 16:9 picture (anamorphic at standard definition)
  int caSystem = 0;
  int major = 0;  // ATSC virtual channel
  int minor = 0;
  std::vector<AirTrack> audio;
  std::vector<AirEvent> guide;
  // DVB subtitle pages, each named by its language or purpose (a page text keeps 9 bytes).
  std::vector<std::string> subtitles;
  std::vector<AirCaption> captions;
};

// One analog channel, FM station or digital multiplex (frequency in kHz).
struct AirCarrier {
  int freq = 0;
  int channel = 0;
  std::string name;
  std::vector<AirService> services;
  // Analog and FM: how far off the carrier still locks (kHz), the TV audio modes it carries
  // (mono 1, stereo 2, second language 4) and whether an FM station is stereo.
  int fineTuneKhz = 1000;
  DWORD audioModes = 0x7;
  bool stereo = true;
  std::vector<AirCaption> captions;  // analog channels: line-21 captions
  // Digital multiplexes: network and transport stream ids, polls of the parse flag before the
  // tables are read, symbol rate (DVB-C symbols/s, DVB-S ksym/s), modulation (DVB-C QAM and ATSC
  // codes: 3 64-QAM, 11 256-QAM, 23 8VSB), bandwidth (MHz) and polarisation (DVB-S 1 H, 2 V).
  int onid = 0;
  int tsid = 0;
  // DVB-S: the satellite (of the reception's list) that carries it; empty: seen on every port.
  std::string satellite;
  int parsePolls = 1;
  int symbolRate = 0;
  int modulation = 0;
  int bandwidth = 8;
  int polarisation = 0;
  // FM stations with RDS: programme identification, service name (8 characters), radio text (64),
  // programme type (0-31) and its name (8), traffic flags, extended country code (0: not sent).
  struct Rds {
    DWORD pi = 0;
    std::string ps;
    std::string rt;
    int pty = 0;
    std::string ptyn;
    bool tp = false;
    bool ta = false;
    int ecc = 0;
    // Raw groups (blocks A-D) recorded off the air: replayed in a loop in place of the
    // generated ones, clock groups included.
    std::vector<std::array<uint16_t, 4>> groups;
  };
  std::optional<Rds> rds;
};

struct AirReception {
  std::map<std::string, std::vector<AirCarrier>> byKind;  // analog, fm, dvbt, dvbc, dvbs, atsc, dmbth
  // DVB-S: the satellites the dish is wired to, each behind a committed switch port (1-4), an
  // uncommitted input (1-16) and a tone burst (1 A, 2 B), 0 for any, at an orbital position in
  // tenths of a degree east.
  struct Satellite {
    std::string name;
    int position = 0;
    int port = 0;
    int input = 0;
    int burst = 0;
    // On a dish of its own beside a motorised one: received over its port wherever the motor
    // points.
    bool fixed = false;
  };
  std::vector<Satellite> satellites;
  // A motorised dish: where it points at its reference position (tenths of a degree east) and
  // how fast it turns (tenths of a degree a second). Without one the dish stays put.
  // The positions stored in it at installation (number 1-255 -> orbital position), which a
  // go-to reaches; the dish starts at its reference.
  struct Positioner {
    int reference = 0;
    int speed = 10;
    std::map<int, int> stored;
  };
  std::optional<Positioner> positioner;
};

// A set-top box on an external input of an entry; the IR blaster's keys change its channel and
// power, and the entry's input shows its picture.
struct AirSetTopBox {
  std::string id;    // what the blaster's "Box" setting names
  std::string card;  // AirCard::id
  int entry = 0;     // the card's entry, from 0
  int input = 2;     // engine input code (2 composite, 3 S-Video, 9 component, 11 HDMI)
  int number = 1;    // which input of that code, from 1
  bool on = true;    // at power-up of the air
  int channel = 1;   // tuned at power-up
  struct Channel {
    int number = 0;
    std::string name;
  };
  std::vector<Channel> channels;
};

// One object of a CAM's menu tree: a menu or list with choices leading to other nodes, a text,
// an enquiry (an answer that equals `answer`, or any answer when that is empty, leads to next,
// another to wrong) or a close.
struct AirCamNode {
  std::string type = "menu";  // menu, list, text, enquiry, close
  std::string title;          // the prompt of an enquiry, the text of a text
  std::string subtitle;
  std::string bottom;
  struct Choice {
    std::string text;
    std::string next;
  };
  std::vector<Choice> choices;
  bool blind = false;
  int length = 4;
  std::string answer;
  std::string next;
  std::string wrong;
};

struct AirCamMenu {
  std::string root = "main";
  std::map<std::string, AirCamNode> nodes;
};

struct AirMediaFile {
  std::string path;
  double duration = 60;
};

struct ZOUTSIDE_API Air {
  std::vector<AirCard> cards;
  std::map<std::string, AirReception> receptions;
  std::vector<AirMediaFile> media;
  std::vector<AirRrt> rrt;
  std::vector<AirSetTopBox> setTopBoxes;
  std::map<std::string, AirCamMenu> camMenus;
  // Seconds since 1970 UTC when the engine received this air (guide times count from it).
  long long receivedAt = 0;

  // Entries in enumeration order (cards in order, each card's entries in order).
  struct EntryRef {
    const AirCard* card;
    const AirEntry* entry;
  };
  // Every entry keeps its index here, plugged in or not; the enumeration numbers only the
  // plugged ones.
  std::vector<EntryRef> Entries() const;
  // The index of the plugged entry enumerated as number (from 1), or -1.
  int EntryOfNumber(LONG number) const;
  // How many entries are plugged in.
  LONG PluggedCount() const;
  // The plugged entry whose names A and B are these, or null.
  std::optional<EntryRef> FindByNames(const std::string& a, const std::string& b) const;
};

// Capability word A and B bits by name ("analog", "dvbt", "hdmi", ...); false for an unknown name.
ZOUTSIDE_API bool CapabilityBit(const std::string& name, bool* wordB, int* bit);

}  // namespace zoutside::engine
