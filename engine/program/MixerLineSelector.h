// MixerLineSelector.h: picks a sound mixer's device and line and works the line's volume,
// mute or activation, over a mixer object its creator hands in.
// Nothing in the program makes one yet; IMixerLines says what it needs of the mixer. Used on
// one thread; it holds no lock and calls the mixer synchronously.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZANTITV::PROGRAM {

// The mixer as the selector uses it: a plain object (not COM). Each member carries one slot
// of the mixer's method table (the number in brackets). Names are narrow texts of at most
// 260 bytes in the ANSI code page; every call answers a negative value on failure.
// Two sets serve the same roles; the selector's mode picks one.
class IMixerLines {
 public:
  // --- first set (mode not 1) ---
  virtual int GetDeviceCount(int* count) = 0;                       // [5]
  virtual int GetDeviceName(int index, char* name, int size) = 0;   // [6]
  virtual int SelectDevice(const char* name) = 0;                   // [7]
  virtual int GetLineName(int index, char* name, int size) = 0;     // [8] 0 while a line exists
  virtual int GetLineId(int index, int* id) = 0;                    // [9]
  virtual int SelectLine(const char* name) = 0;                     // [11]
  virtual int GetValue(int* value) = 0;                             // [12]
  virtual int GetLineOn(int* on) = 0;                               // [16]
  virtual int ActivateLine(int activate) = 0;                       // [17] called with 1

  // --- second set (mode 1) ---
  virtual int GetDeviceCountEx(int* count) = 0;                     // [18]
  virtual int GetDeviceNameEx(int index, char* name, int size) = 0; // [19]
  virtual int SelectDeviceEx(const char* name) = 0;                 // [20]
  virtual int GetLineNameEx(int index, char* name, int size) = 0;   // [21] 0 while a line exists
  virtual int GetLineIdEx(int index, int* id) = 0;                  // [22]
  virtual int SelectLineEx(const char* name) = 0;                   // [24]
  virtual int GetValueEx(int* value) = 0;                           // [25]
  virtual int GetLineOnEx(int* on) = 0;                             // [29]
  virtual int SetLineOnEx(int on) = 0;                              // [30]
  virtual int SetProperty(int id, int value) = 0;                   // [31]
  virtual int GetProperty(int id, int* value) = 0;                  // [32]

 protected:
  ~IMixerLines() = default;
};

// MixerLineSelector: lists the mixer's devices and the chosen device's lines, selects them,
// and in mode 1 reads and steps the volume (property 4) and sets the line's on state; in the
// other mode it makes "TV Tuner Audio" or "Line In" the active line. Every method answers 1
// or 0; a failing mixer call ends the operation with 0 and keeps what was read so far.
class MixerLineSelector {
 public:
  static constexpr int kVolumeProperty = 4;
  static constexpr int kVolumeCompanionProperty = 4104;
  static constexpr int kNameSize = 260;

  // Reads every device name (one that cannot be read is left out) and selects device 0.
  // The mixer is borrowed and must outlive the selector.
  MixerLineSelector(int mode, IMixerLines* mixer);

  // Selects the device by name; in mode 1 reads properties 4 and 4104; lists its lines (a
  // line whose id cannot be read is left out) and selects line 0. 0 for an index outside.
  int SelectDevice(int index);
  // Selects the line by name, then reads its on state and value. 0 for an index outside.
  int SelectLine(int index);
  // Mode 1 reads property 4 anew; answers the volume last read.
  int GetVolume();
  // Mode 1 only: property 4 + delta, kept within 0..100.
  int AddVolume(int delta);
  // 1 when the line's on state (second set) reads 0.
  int IsMuted();
  // With toggle, mute becomes whether the line sounds now; then, in mode 1 only, the line is
  // switched on (mute 0) or off.
  int SetMute(int mute, int toggle);
  // Not in mode 1: selects and activates the first line of exactly that name.
  int SelectTvTunerAudio() { return SelectNamedLine("TV Tuner Audio"); }
  int SelectLineIn() { return SelectNamedLine("Line In"); }

  const std::vector<std::string>& DeviceNames() const { return m_DeviceNames; }
  const std::vector<std::pair<std::string, int>>& Lines() const { return m_Lines; }
  int LineValue() const { return m_LineValue; }
  int LineOn() const { return m_LineOn; }
  int VolumeCompanion() const { return m_VolumeCompanion; }

 private:
  bool Second() const { return m_Mode == 1; }
  int SelectNamedLine(const char* name);

  int m_Mode;
  IMixerLines* m_pMixer;
  std::vector<std::string> m_DeviceNames;
  std::vector<std::pair<std::string, int>> m_Lines;
  int m_Volume = 0;
  int m_VolumeCompanion = 0;
  int m_LineValue = 0;
  int m_LineOn = 0;
};

}  // namespace ZANTITV::PROGRAM
