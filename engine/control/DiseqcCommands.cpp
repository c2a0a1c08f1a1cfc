// DiseqcCommands.cpp: the command classes, the fixed command table and its sends.
#include "engine/control/DiseqcCommands.h"

#include <array>

#include "platform/sys/Clock.h"

namespace ZANTITV::CONTROL {

namespace {

// A compile-time table of ids and message bytes is turned into command objects, which the command
// table looks up by id. A send asks the command to fill a record, which takes the next sequence
// number, and hands the record to the device control at the current index. Switch ports are mapped
// to ids first, and positioner moves patch a position into the filled record. A composite without
// bytes of its own is instead expanded into the records of its constituents.
constexpr int kIdLimit = 306;
constexpr int kStorePosition = 205;
constexpr int kGotoPosition = 206;
constexpr DWORD kSequencePauseMs = 100;
constexpr size_t kPositionByte = 3;  // the message byte a positioner command's number goes into

// Three-byte rows leave the fourth byte 0; count keeps it out of the message.
struct CommandRow {
  int id = 0;
  bool composite = false;
  int count = 0;
  std::array<BYTE, 4> bytes{};
};

constexpr size_t kRowCount = 73;

constexpr std::array<CommandRow, kRowCount> BuildRows() {
  std::array<CommandRow, kRowCount> rows{};
  size_t at = 0;
  auto single3 = [&](int id, BYTE a, BYTE b, BYTE c) { rows[at++] = {id, false, 3, {a, b, c, 0}}; };
  auto add4 = [&](int id, bool composite, BYTE a, BYTE b, BYTE c, BYTE d) {
    rows[at++] = {id, composite, 4, {a, b, c, d}};
  };
  // Any LNB or switcher, reply required: polarisation (ids 0-3), band, position, option.
  const BYTE basic[10] = {0x21, 0x21, 0x25, 0x25, 0x20, 0x24, 0x22, 0x26, 0x23, 0x27};
  // The index in basic is the id, so id 5 sends E2 10 24. Ids 0 and 1 share a byte, as do 2 and 3.
  for (int id = 0; id < 10; ++id) single3(id, 0xE2, 0x10, basic[id]);
  // Ids 30 and 31 carry the same bytes as 6 and 7, giving the two-port switch consecutive ids of
  // its own.
  single3(30, 0xE2, 0x10, 0x22);
  single3(31, 0xE2, 0x10, 0x26);
  // The step of 4 puts k in bits 2 and 3 of the last byte: id 42 has k = 2 and sends C8.
  for (int k = 0; k < 4; ++k) add4(40 + k, true, 0xE2, 0x10, 0x38, static_cast<BYTE>(0xC0 + 4 * k));
  for (int n = 0; n < 8; ++n) add4(60 + n, true, 0xE2, 0x10, 0x38, static_cast<BYTE>(0x70 + n));
  for (int n = 0; n < 16; ++n) add4(100 + n, true, 0xE0, 0x10, 0x38, static_cast<BYTE>(0xF0 + n));
  for (int n = 0; n < 16; ++n) add4(150 + n, false, 0xE2, 0x18, 0x39, static_cast<BYTE>(0xF0 + n));
  // The positioner.
  single3(200, 0xE0, 0x31, 0x60);
  single3(201, 0xE0, 0x31, 0x68);
  add4(202, false, 0xE0, 0x31, 0x68, 0xFF);
  single3(203, 0xE0, 0x31, 0x69);
  add4(204, false, 0xE0, 0x31, 0x69, 0xFF);
  add4(205, false, 0xE0, 0x31, 0x6A, 0x01);
  add4(206, false, 0xE0, 0x31, 0x6B, 0x01);
  add4(207, false, 0xE0, 0x31, 0x6B, 0x00);
  single3(208, 0xE0, 0x31, 0x66);
  single3(209, 0xE0, 0x31, 0x67);
  single3(210, 0xE0, 0x31, 0x63);
  // The engine's control groups, which travel as DiSEqC messages do.
  const BYTE groups[3] = {0x10, 0x30, 0x20};
  // The id combines group and state: g = 1 with state 1 gives id 303 and the bytes 30 00 00 01.
  for (int g = 0; g < 3; ++g)
    for (BYTE state = 0; state < 2; ++state) add4(300 + 2 * g + state, false, groups[g], 0, 0, state);
  return rows;
}

// The commands keep pointers into these rows, so the array must have static storage.
constexpr std::array<CommandRow, kRowCount> kRows = BuildRows();
// With a row too few the last entry would keep id 0; a row too many would write past the array,
// which constant evaluation rejects.
static_assert(kRows[kRowCount - 1].id == 305, "every row of the table is filled");

// The single commands that set the switches of a committed write one by one.
constexpr int kPosition[2] = {6, 7};
constexpr int kPolarisation[2] = {0, 2};
constexpr int kBand[2] = {4, 5};
constexpr int kOption[2] = {8, 9};

// Each bit of the offset within an id block picks one of two single commands per switch. Id 65 has
// offset 5, binary 101, and gives position 7, polarisation 0 and band 5. Ids outside the three
// blocks give an empty list, so they can't become sequences.
std::vector<int> ConstituentsOf(int id) {
  if (id >= 40 && id < 44) {
    const int k = id - 40;
    return {kPosition[k & 1], kOption[(k >> 1) & 1]};
  }
  if (id >= 60 && id < 68) {
    const int n = id - 60;
    return {kPosition[(n >> 2) & 1], kPolarisation[(n >> 1) & 1], kBand[n & 1]};
  }
  if (id >= 100 && id < 116) {
    const int n = id - 100;
    return {kOption[(n >> 3) & 1], kPosition[(n >> 2) & 1], kPolarisation[(n >> 1) & 1], kBand[n & 1]};
  }
  return {};
}

// The first id of each switch type and how many ports it has; types 2 to 5 are sent by the
// scans through the control groups, not here.
struct SwitchType {
  int type;
  int baseId;
  int ports;
};
constexpr SwitchType kSwitchTypes[] = {{6, 30, 2}, {7, 40, 4}, {8, 60, 8}, {9, 100, 16}, {10, 150, 16}};

}  // namespace

// --- DiSEqCBaseCommand ---

BOOL DiSEqCBaseCommand::FillOwnMessage(DiSEqCCommandTable* table, DiseqcCommandRecord* record) const {
  // All checks come before NextSequence, so a refused fill uses no number and leaves the record as
  // it was.
  if (!m_pBytes || !table || !record || m_ByteCount < 1 ||
      m_ByteCount > static_cast<int>(DiseqcCommandRecord{}.message.size()))
    return 0;
  *record = DiseqcCommandRecord{};
  record->sequence = table->NextSequence();
  record->length = m_ByteCount;
  for (int i = 0; i < m_ByteCount; ++i) record->message[static_cast<size_t>(i)] = m_pBytes[i];
  return 1;
}

// --- DiSEqCSingleCommand ---

BOOL DiSEqCSingleCommand::AppendSequenceRecords(DiSEqCCommandTable*, std::vector<DiseqcCommandRecord>*) { return 0; }

BOOL DiSEqCSingleCommand::FillRecord(DiSEqCCommandTable* table, DiseqcCommandRecord* record) {
  return FillOwnMessage(table, record);
}

// --- DisEqCCompositeCommand ---

DisEqCCompositeCommand::DisEqCCompositeCommand(int id, int byteCount, const BYTE* bytes)
    : DiSEqCBaseCommand(id, byteCount, bytes), m_HasBytes(bytes != nullptr), m_Constituents(ConstituentsOf(id)) {}

int DisEqCCompositeCommand::GetMessageCount() const {
  return IsSequence() ? static_cast<int>(m_Constituents.size()) : 1;
}

// Every row of the built-in table has bytes, so its composites go out as one message; only a
// composite built with null bytes is a sequence.
bool DisEqCCompositeCommand::IsSequence() const { return !m_HasBytes && !m_Constituents.empty(); }

BOOL DisEqCCompositeCommand::AppendSequenceRecords(DiSEqCCommandTable* table,
                                                   std::vector<DiseqcCommandRecord>* records) {
  if (!IsSequence() || !table || !records) return 0;
  BOOL all = 1;
  for (int id : m_Constituents) {
    DiseqcCommandRecord record;
    // The lookup goes back through the table, so each constituent takes its own sequence number.
    // One that fails is left out, and the rest are still appended.
    if (table->GetCommandData(id, &record))
      records->push_back(record);
    else
      all = 0;
  }
  return all;
}

BOOL DisEqCCompositeCommand::FillRecord(DiSEqCCommandTable* table, DiseqcCommandRecord* record) {
  return FillOwnMessage(table, record);
}

// --- DiSEqCCommandTable ---

DiSEqCCommandTable::DiSEqCCommandTable(DiseqcDeviceControl* control) : m_pControl(control) {
  // The row must be bound by reference: with a copy, the stored byte pointer would dangle after
  // each pass.
  for (const CommandRow& row : kRows) {
    if (row.composite)
      m_Commands[row.id] = std::make_unique<DisEqCCompositeCommand>(row.id, row.count, row.bytes.data());
    else
      m_Commands[row.id] = std::make_unique<DiSEqCSingleCommand>(row.id, row.count, row.bytes.data());
  }
}

DiSEqCCommandTable::~DiSEqCCommandTable() { m_Commands.clear(); }

DiSEqCBaseCommand* DiSEqCCommandTable::Find(int id) const {
  if (id < 0 || id >= kIdLimit) return nullptr;
  const auto it = m_Commands.find(id);
  return it == m_Commands.end() ? nullptr : it->second.get();
}

BOOL DiSEqCCommandTable::GetCommandData(int id, DiseqcCommandRecord* record) {
  DiSEqCBaseCommand* command = Find(id);
  return command && record && command->FillRecord(this, record) ? 1 : 0;
}

HRESULT DiSEqCCommandTable::SendRawCommand(const DiseqcCommandRecord& record) {
  // SetDevice accepts any index, so it is checked against the current device count at each send.
  if (!m_pControl || m_DeviceIndex < 0 || m_DeviceIndex >= m_pControl->GetDeviceCount()) return E_FAIL;
  // A stored record is outside input: the device reads exactly length bytes of the message.
  if (record.length < 1 || record.length > static_cast<int>(record.message.size())) return E_FAIL;
  // The record is const, so its address selects the sending overload, not the reply form.
  return m_pControl->SendDiSEqCCommand(m_DeviceIndex, &record) == 1 ? S_OK : E_FAIL;
}

HRESULT DiSEqCCommandTable::SendCommand(int id) {
  // The rows of both ids hold 1 in the position byte, so sending them as they are would act on
  // position 1.
  if (id == kStorePosition || id == kGotoPosition) return E_FAIL;
  DiSEqCBaseCommand* command = Find(id);
  if (!command) return E_FAIL;
  if (command->IsSequence()) {
    std::vector<DiseqcCommandRecord> records;
    HRESULT result = command->AppendSequenceRecords(this, &records) ? S_OK : E_FAIL;
    // Records that could be built are sent even when another constituent failed; the result still
    // reports the failure.
    for (const DiseqcCommandRecord& record : records) {
      if (FAILED(SendRawCommand(record))) result = E_FAIL;
      Sleep(kSequencePauseMs);  // the switch needs the bus quiet before the next message
    }
    return result;
  }
  DiseqcCommandRecord record;
  if (!command->FillRecord(this, &record)) return E_FAIL;
  return SendRawCommand(record);
}

HRESULT DiSEqCCommandTable::SendSwitchPort(int port, int switchType, DiseqcCommandRecord* stored) {
  for (const SwitchType& type : kSwitchTypes) {
    if (type.type != switchType) continue;
    if (port < 1 || port > type.ports) return E_FAIL;
    // Ports count from 1: type 7, port 3 gives 40 + 3 - 1 = 42.
    const int id = type.baseId + port - 1;
    // The stored record and the one sent are filled separately, so the stored one has the earlier
    // sequence number. It stays filled if the send then fails.
    if (stored && !GetCommandData(id, stored)) return E_FAIL;
    return SendCommand(id);
  }
  return E_FAIL;
}

HRESULT DiSEqCCommandTable::FillAndSend(int id) {
  DiseqcCommandRecord record;
  if (!GetCommandData(id, &record)) return E_FAIL;
  return SendRawCommand(record);
}

HRESULT DiSEqCCommandTable::DriveMotor(int direction, BOOL continuous) {
  if (direction != 0 && direction != 1) return E_FAIL;
  const int east = continuous ? 201 : 202;
  const int west = continuous ? 203 : 204;
  return FillAndSend(direction == 0 ? east : west);
}

HRESULT DiSEqCCommandTable::HaltMotor() { return FillAndSend(200); }
HRESULT DiSEqCCommandTable::GotoReference() { return FillAndSend(207); }
HRESULT DiSEqCCommandTable::DisableLimits() { return FillAndSend(210); }

HRESULT DiSEqCCommandTable::SetLimit(int direction) {
  if (direction != 0 && direction != 1) return E_FAIL;
  return FillAndSend(direction == 0 ? 208 : 209);
}

// Position 0 is refused because 6B with 0 is the reference move, id 207. Only the filled copy is
// patched: going to position 12 sends E0 31 6B 0C, and the table row keeps its 1.
HRESULT DiSEqCCommandTable::SendAtPosition(int id, int position) {
  if (position < 1 || position > 59) return E_FAIL;
  DiseqcCommandRecord record;
  if (!GetCommandData(id, &record)) return E_FAIL;
  record.message[kPositionByte] = static_cast<BYTE>(position);
  return SendRawCommand(record);
}

HRESULT DiSEqCCommandTable::StorePosition(int position) { return SendAtPosition(kStorePosition, position); }
HRESULT DiSEqCCommandTable::GotoPosition(int position) { return SendAtPosition(kGotoPosition, position); }

HRESULT DiSEqCCommandTable::SetToneBurst(LONG value) {
  if (!m_pControl) return E_FAIL;
  return m_pControl->SetDiSEqCToneburst(m_DeviceIndex, value) == 1 ? S_OK : E_FAIL;
}

HRESULT DiSEqCCommandTable::SetRepeats(LONG count) {
  if (!m_pControl) return E_FAIL;
  return m_pControl->SetDiSEqCRepeats(m_DeviceIndex, count) == 1 ? S_OK : E_FAIL;
}

// The record is cleared even when there is no control object, so a failed call leaves no old reply
// in it.
HRESULT DiSEqCCommandTable::ReceiveReply(DiseqcCommandRecord* record) {
  if (!record) return E_FAIL;
  *record = DiseqcCommandRecord{};
  if (!m_pControl) return E_FAIL;
  // The non-const pointer selects the overload that fills in the reply.
  return m_pControl->SendDiSEqCCommand(m_DeviceIndex, record) == 1 ? S_OK : E_FAIL;
}

}  // namespace ZANTITV::CONTROL
