// DriverList.h: the drivers of the present media devices, for showing their versions.
// Stands in for the device-setup enumeration of the media class. Backed by a source the program
// installs (the shell lists the virtual air's cards); without one the list is empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct MediaDriverInfo {
  std::wstring description;
  // Four 16-bit parts, the most significant first (major, minor, build, revision).
  ULONGLONG version = 0;
};

using MediaDriverSource = std::function<std::vector<MediaDriverInfo>()>;

// The drivers of the present media devices; empty without a source. Any thread.
std::vector<MediaDriverInfo> EnumeratePresentMediaDrivers();
// Replaces the source (an empty function removes it); gives back the previous one.
MediaDriverSource SetMediaDriverSource(MediaDriverSource source);
