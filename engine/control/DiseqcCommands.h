// DiseqcCommands.h: the DiSEqC commands a satellite device is sent by id (switch ports,
// committed and uncommitted switches, the positioner, the engine's control groups), the table
// that numbers and sends them, and the device control the table sends through.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/program/BaseProgramInfo.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::CONTROL {

using PROGRAM::DiseqcCommandRecord;

// DiseqcDeviceControl: the DiSEqC operations of the control object that the table needs, by
// device index. Each answers 1 on success, 0 on failure (also for an index the layer refuses).
// The control object implements it; tests give their own.
class DiseqcDeviceControl {
 public:
  virtual int GetDeviceCount() = 0;
  virtual BOOL SetDiSEqCToneburst(int index, LONG value) = 0;
  virtual BOOL SetDiSEqCRepeats(int index, LONG count) = 0;
  virtual BOOL SendDiSEqCCommand(int index, const DiseqcCommandRecord* command) = 0;
  // The reply form: the device fills reply with its answer to the last command.
  virtual BOOL SendDiSEqCCommand(int index, DiseqcCommandRecord* reply) = 0;
  virtual BOOL IsSupportDiSEqC(int index) = 0;

 protected:
  ~DiseqcDeviceControl() = default;
};

class DiSEqCCommandTable;

// DiSEqCBaseCommand: one command of the table, its id and its message bytes (constant data of
// the program, never owned). Made and owned by the table.
class DiSEqCBaseCommand {
 public:
  DiSEqCBaseCommand(int id, int byteCount, const BYTE* bytes) : m_Id(id), m_ByteCount(byteCount), m_pBytes(bytes) {}
  virtual ~DiSEqCBaseCommand() = default;
  DiSEqCBaseCommand(const DiSEqCBaseCommand&) = delete;
  DiSEqCBaseCommand& operator=(const DiSEqCBaseCommand&) = delete;

  // How many messages a send of the command makes; 1 unless it is a sequence.
  virtual int GetMessageCount() const { return 1; }
  // True when the command is sent as the messages of other commands, one by one.
  virtual bool IsSequence() const { return false; }
  // A sequence appends one filled record per message (each with its own sequence number) and
  // answers 1; any other command appends nothing and answers 0.
  virtual BOOL AppendSequenceRecords(DiSEqCCommandTable* table, std::vector<DiseqcCommandRecord>* records) = 0;
  // Clears the record and writes the next sequence number and the message; 0 (record
  // untouched, no number used) when the command has no message of its own.
  virtual BOOL FillRecord(DiSEqCCommandTable* table, DiseqcCommandRecord* record) = 0;

  int GetId() const { return m_Id; }

 protected:
  BOOL FillOwnMessage(DiSEqCCommandTable* table, DiseqcCommandRecord* record) const;

 private:
  int m_Id;
  int m_ByteCount;
  const BYTE* m_pBytes;
};

// DiSEqCSingleCommand: one DiSEqC message.
class DiSEqCSingleCommand : public DiSEqCBaseCommand {
 public:
  using DiSEqCBaseCommand::DiSEqCBaseCommand;
  BOOL AppendSequenceRecords(DiSEqCCommandTable* table, std::vector<DiseqcCommandRecord>* records) override;
  BOOL FillRecord(DiSEqCCommandTable* table, DiseqcCommandRecord* record) override;
};

// DisEqCCompositeCommand: a committed-switch write that sets several switches at once. Its
// constituents (the single commands that set the same switches one by one) follow from its id.
// With bytes of its own it is sent as its one message; without, as its constituents.
class DisEqCCompositeCommand : public DiSEqCBaseCommand {
 public:
  DisEqCCompositeCommand(int id, int byteCount, const BYTE* bytes);
  int GetMessageCount() const override;
  bool IsSequence() const override;
  BOOL AppendSequenceRecords(DiSEqCCommandTable* table, std::vector<DiseqcCommandRecord>* records) override;
  BOOL FillRecord(DiSEqCCommandTable* table, DiseqcCommandRecord* record) override;

  const std::vector<int>& GetConstituents() const { return m_Constituents; }

 private:
  bool m_HasBytes;
  std::vector<int> m_Constituents;
};

// DiSEqCCommandTable: turns command ids into numbered DiSEqC records and sends them to the
// device at its device index through the control object (not owned, may be null). Used on the
// interface thread and by the satellite scan workers, one at a time; it takes no lock. The
// pauses between the messages of a sequence block the caller.
// Results are S_OK or E_FAIL unless said otherwise.
class DiSEqCCommandTable {
 public:
  explicit DiSEqCCommandTable(DiseqcDeviceControl* control);
  ~DiSEqCCommandTable();
  DiSEqCCommandTable(const DiSEqCCommandTable&) = delete;
  DiSEqCCommandTable& operator=(const DiSEqCCommandTable&) = delete;

  // Points the table at a device; always TRUE (the index is checked when sending).
  BOOL SetDevice(int index) {
    m_DeviceIndex = index;
    return TRUE;
  }
  int GetDeviceIndex() const { return m_DeviceIndex; }

  // The next sequence number (the first is 1). Numbers are never reused.
  int NextSequence() { return ++m_Sequence; }

  // --- records ---
  // 1 when the id has a command that filled the record (one sequence number used); 0 with the
  // record untouched otherwise.
  BOOL GetCommandData(int id, DiseqcCommandRecord* record);

  // --- sending ---
  // Sends one record as it is (a stored programme's, say). E_FAIL without a control object,
  // for a device index outside the device count, for a record whose length is not 1 to 8,
  // and when the device reported failure.
  HRESULT SendRawCommand(const DiseqcCommandRecord& record);
  // Sends the command of the id: a sequence as its messages 100 ms apart, any other command as
  // one message. E_FAIL for an id without a command, for 205 and 206 (they need a position),
  // and when a message failed (the rest of a sequence is still sent).
  HRESULT SendCommand(int id);
  // Selects a port of a switch: type 6 two ports, 7 four (committed), 8 eight (with
  // polarisation and band), 9 sixteen (all four committed switches), 10 sixteen
  // (uncommitted). E_FAIL for other types and ports outside the type's range. A non-null
  // stored record receives the command's record first, for keeping with a programme.
  HRESULT SendSwitchPort(int port, int switchType, DiseqcCommandRecord* stored);

  // --- positioner ---
  // direction 0 east, 1 west; continuous drives until halted, otherwise one step.
  HRESULT DriveMotor(int direction, BOOL continuous);
  HRESULT HaltMotor();
  HRESULT GotoReference();
  HRESULT DisableLimits();
  // direction 0 east, 1 west.
  HRESULT SetLimit(int direction);
  // position 1 to 59.
  HRESULT StorePosition(int position);
  HRESULT GotoPosition(int position);

  // --- device settings and reply ---
  HRESULT SetToneBurst(LONG value);
  HRESULT SetRepeats(LONG count);
  // Clears the record and lets the device fill it with its reply to the last command.
  HRESULT ReceiveReply(DiseqcCommandRecord* record);

 protected:
  // The commands by id; a test may put a command of its own in place of one.
  std::map<int, std::unique_ptr<DiSEqCBaseCommand>> m_Commands;

 private:
  DiSEqCBaseCommand* Find(int id) const;
  HRESULT FillAndSend(int id);
  HRESULT SendAtPosition(int id, int position);

  int m_DeviceIndex = 0;
  int m_Sequence = 0;
  DiseqcDeviceControl* m_pControl;
};

}  // namespace ZANTITV::CONTROL
