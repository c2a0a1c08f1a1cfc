// CommParams.h: the common capture parameters that every new device state receives.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// CommParams: built by the shell for a device and a source kind before each state change, copied
// from state to state by the device. A plain value record: it owns its strings, and a copy carries
// all 22 fields. Used from one thread at a time.
class CommParams {
 public:
  CommParams() = default;

  // Stores the engine's code for a source kind: 0 to 8 keep their number; 9 -> 8, 10 -> 5,
  // 11 -> 9, 12 -> 11, 13 -> 12. Any other kind answers 0 and leaves the field unchanged.
  // The mapping loses kinds on purpose (9, 10, 13 share codes): never recover the kind from here.
  BOOL SetSourceKind(int kind);
  // The source kind for the stored engine code: 9 -> 11, 11 -> 12, 12 -> 13, every other code
  // unchanged.
  int GetSourceKind() const;

  int m_ReservedA = 0;          // 0; not read by the device layer
  int m_ReservedB = 0;          // 0; not read by the device layer
  int m_AspectRatioMode = 0;    // handed to the renderer when a graph is built
  int m_ReservedC = 0;          // set to 1 by the builder; not read by the device layer
  int m_OverscanSize = 0;       // analog or digital overscan; 0 when unset
  int m_DeviceAudio = 0;        // 1: sound through the engine's graph; 0: loopback or wave-in line
  int m_Is525Lines = 0;         // 1 for NTSC video
  int m_ColorValues[5] = {};    // brightness, contrast, hue, saturation, sharpness (renderer units)
  int m_AudioInputIndex = 0;    // 1-based card audio input named within m_RecordDevice; 0 for none
  int m_EngineSourceCode = 0;   // the source kind in the engine's numbering (SetSourceKind)
  CString m_LoopbackPlayDevice; // wave-out endpoint that plays the card's sound
  CString m_LoopbackPlayInput;  // line control on that endpoint
  int m_LoopbackPlayVolume = 0; // percent
  CString m_RecordDevice;       // wave-in endpoint (loopback record device or SD/HD input's)
  CString m_RecordInput;        // line control on that endpoint
  int m_RecordVolume = 0;       // percent
  HWND m_hMainWnd = nullptr;    // the main frame's window
  int m_WaveIn = 0;             // 1 when the input's sound is captured through a wave-in device
};
