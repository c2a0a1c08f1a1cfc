// Orbitab.h: the exports of libOrbitab.so, the satellite-data library beside the program that
// the satellite import pages bind by name (C linkage). Files, units and caps: README.md.
// Lists, satellites and names are 32-bit handles from handle tables: a handle of a freed list
// answers 0 or null instead of reaching freed memory. All calls are safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#define ORBITAB_EXPORT extern "C" __attribute__((visibility("default")))

typedef uint32_t ORBITAB_LIST;  // 0: no list
typedef uint32_t ORBITAB_SAT;   // 0: no satellite

// One channel of a satellite, 64 bytes as the callers lay it out. Where the callers' layout kept
// a pointer to the wide name at 16, nameRef holds a 32-bit reference that GetSatProgNameW
// answers; it lives until the list is freed.
struct OrbitabEntry {
  int32_t kind;          // 1: a programme (the only kind the files give)
  int32_t kind2;         // 10: a DVB-S programme
  int32_t frequency;     // kHz
  int32_t polarisation;  // 1 horizontal, 2 vertical, 3 left circular, 4 right circular
  uint32_t nameRef;
  int32_t symbolRate;    // kilosymbols per second
  int32_t reserved24;
  int32_t reserved28;
  int32_t fec;           // 0 automatic, 1 1/2, 2 2/3, 3 3/4, 4 5/6, 5 7/8, 6 8/9, 7 3/5, 8 4/5, 9 9/10, 10 none
  int32_t videoPid;
  int32_t audioPid;
  int32_t pcrPid;
  int32_t serviceId;
  int32_t networkId;
  int32_t transportStreamId;
  int32_t scrambled;     // 0 or 1
};
static_assert(sizeof(OrbitabEntry) == 64);
static_assert(offsetof(OrbitabEntry, frequency) == 8 && offsetof(OrbitabEntry, nameRef) == 16);
static_assert(offsetof(OrbitabEntry, symbolRate) == 20 && offsetof(OrbitabEntry, fec) == 32);
static_assert(offsetof(OrbitabEntry, serviceId) == 48 && offsetof(OrbitabEntry, scrambled) == 60);

// --- reading and releasing ---
// The list of a channel file; 0 when it cannot be opened, is over the size cap or lacks the
// format's first line. Damaged lines inside are skipped and counted.
ORBITAB_EXPORT ORBITAB_LIST ReadSatFileW(const wchar_t* path);
ORBITAB_EXPORT ORBITAB_LIST ReadSatFile(const char* path);
// Releases the list with every satellite handle and name obtained from it; a second call, or
// one with 0, does nothing.
ORBITAB_EXPORT void FreeSatListW(ORBITAB_LIST list);
ORBITAB_EXPORT void FreeSatList(ORBITAB_LIST list);

// --- satellites of a list (0 or -1 for a handle that is not live) ---
ORBITAB_EXPORT int GetOrbitabCountW(ORBITAB_LIST list);
ORBITAB_EXPORT int GetOrbitabCount(ORBITAB_LIST list);
// 0 for an index outside 0 .. count - 1.
ORBITAB_EXPORT ORBITAB_SAT GetOrbitabW(ORBITAB_LIST list, int index);
ORBITAB_EXPORT ORBITAB_SAT GetOrbitab(ORBITAB_LIST list, int index);
// Owned by the list; null for a handle that is not live.
ORBITAB_EXPORT const wchar_t* GetSatNameW(ORBITAB_SAT sat);
ORBITAB_EXPORT const char* GetSatName(ORBITAB_SAT sat);
// Tenths of a degree east, 0 .. 3599; -1 for a handle that is not live.
ORBITAB_EXPORT int GetSatPositionW(ORBITAB_SAT sat);
ORBITAB_EXPORT int GetSatPosition(ORBITAB_SAT sat);
ORBITAB_EXPORT int GetSatProgCountW(ORBITAB_SAT sat);
ORBITAB_EXPORT int GetSatProgCount(ORBITAB_SAT sat);
// Fills *record and answers 1; 0 (record untouched) for a bad handle, index or null record.
ORBITAB_EXPORT int GetSatProgInfoW(ORBITAB_SAT sat, int index, OrbitabEntry* record);
ORBITAB_EXPORT int GetSatProgInfo(ORBITAB_SAT sat, int index, OrbitabEntry* record);
// The masks of the files the library reads, ";"-separated.
ORBITAB_EXPORT const wchar_t* GetSupportedFileTypeW();
ORBITAB_EXPORT const char* GetSupportedFileType();

// --- added: what the callers' layout kept as a pointer ---
// The channel name of an entry's nameRef, owned by its list; null once the list is freed.
ORBITAB_EXPORT const wchar_t* GetSatProgNameW(uint32_t nameRef);
ORBITAB_EXPORT const char* GetSatProgName(uint32_t nameRef);
// Lines of the file that were skipped as damaged or over a cap; -1 for a list not live.
ORBITAB_EXPORT int GetSatSkippedLines(ORBITAB_LIST list);
