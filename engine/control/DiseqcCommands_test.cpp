// DiseqcCommands_test.cpp: the command table against a recording device control: the bytes
// each id, port and positioner call sends, sequence numbering, the refusals that send nothing,
// and failures of the device reported as failures.
#include "engine/control/DiseqcCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/testing/HexBytes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace ZANTITV::CONTROL {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zplatform::base::testing::ToHex;

// A length outside 0 to 8 gives the text "bad length", which matches none of the expected hex
// strings. Without the test a length such as -4 would be cast to a huge size_t and the message
// read far past its end.
std::string Message(const DiseqcCommandRecord& r) {
  return r.length >= 0 && r.length <= 8 ? ToHex(r.message.data(), static_cast<size_t>(r.length)) : "bad length";
}

// Records what reaches the device and answers as told.
class RecordingControl : public DiseqcDeviceControl {
 public:
  int GetDeviceCount() override { return devices; }
  BOOL SetDiSEqCToneburst(int index, LONG value) override {
    calls.push_back("burst " + std::to_string(index) + " " + std::to_string(value));
    return answer;
  }
  BOOL SetDiSEqCRepeats(int index, LONG count) override {
    calls.push_back("repeats " + std::to_string(index) + " " + std::to_string(count));
    return answer;
  }
  // The const record marks the sending overload. The record is copied and timed before the answer
  // is chosen, so a send that is answered with failure still shows up in sent, sentAt and calls.
  BOOL SendDiSEqCCommand(int index, const DiseqcCommandRecord* command) override {
    sent.push_back(*command);
    sentAt.push_back(GetTickCount64());
    calls.push_back("send " + std::to_string(index));
    BOOL result = answer;
    // Scripted answers are used up one per send, front first; once the list is empty, answer
    // decides. With {1, 0, 1} and four sends, the fourth gets answer.
    if (!answers.empty()) {
      result = answers.front();
      answers.erase(answers.begin());
    }
    return result;
  }
  // The non-const record marks the overload that fetches a reply. It notes whether sequence and
  // length arrive as zero, and it writes the record only when it answers success, so whatever a
  // failed call leaves there was put there by the caller.
  BOOL SendDiSEqCCommand(int index, DiseqcCommandRecord* reply) override {
    calls.push_back("reply " + std::to_string(index) + (reply->sequence == 0 && reply->length == 0 ? " cleared" : ""));
    if (answer) *reply = replyRecord;
    return answer;
  }
  BOOL IsSupportDiSEqC(int) override { return 1; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& r : sent) out.push_back(Message(r));
    return out;
  }

  // One device is enough for the tests that skip SetDevice: their sends succeed at the index the
  // table starts with.
  int devices = 1;
  BOOL answer = 1;
  std::vector<BOOL> answers;  // per send, before falling back to answer
  DiseqcCommandRecord replyRecord;
  std::vector<DiseqcCommandRecord> sent;
  std::vector<ULONGLONG> sentAt;
  std::vector<std::string> calls;
};

TEST(DiseqcCommandTable, NumbersItsMessagesFromOneAndAFailedFillUsesNoNumber) {
  RecordingControl control;
  DiSEqCCommandTable table(&control);
  DiseqcCommandRecord record;
  ASSERT_EQ(table.GetCommandData(4, &record), 1);
  EXPECT_EQ(record.sequence, 1);
  // Ids 10, 29 and 44 fall in gaps between the ranges of commands, 306 is one past the last id,
  // and -1 and 1000 lie outside altogether.
  for (int id : {10, 29, 44, 306, -1, 1000}) {
    DiseqcCommandRecord untouched;
    // 77 and 2 are marks: a refused fill must leave them as they are, so a caller keeps its old
    // record.
    untouched.sequence = 77;
    untouched.length = 2;
    EXPECT_EQ(table.GetCommandData(id, &untouched), 0) << id;
    EXPECT_EQ(untouched.sequence, 77) << id;
    EXPECT_EQ(untouched.length, 2) << id;
  }
  ASSERT_EQ(table.GetCommandData(5, &record), 1);
  // The number is 2 although six refused fills lie between the two good ones.
  EXPECT_EQ(record.sequence, 2);
  EXPECT_EQ(Message(record), "E2 10 24");
  EXPECT_THAT(control.sent, IsEmpty()) << "filling sends nothing";
}

TEST(DiseqcCommandTable, FillsTheFixedMessagesAndClearsTheRestOfTheRecord) {
  struct Row {
    int id;
    const char* bytes;
  };
  // Inside a range the last byte follows the id, in hex: 60 to 67 count up from 70, so 67 ends in
  // 77, while 100 to 115 and 150 to 165 count from F0 to FF. Ids 40 to 43 go from C0 to CC.
  const Row rows[] = {
      {0, "E2 10 21"},      {1, "E2 10 21"},      {2, "E2 10 25"},      {3, "E2 10 25"},      {9, "E2 10 27"},
      {30, "E2 10 22"},     {31, "E2 10 26"},     {40, "E2 10 38 C0"},  {43, "E2 10 38 CC"},  {60, "E2 10 38 70"},
      {67, "E2 10 38 77"},  {100, "E0 10 38 F0"}, {115, "E0 10 38 FF"}, {150, "E2 18 39 F0"}, {165, "E2 18 39 FF"},
      {200, "E0 31 60"},    {201, "E0 31 68"},    {202, "E0 31 68 FF"}, {205, "E0 31 6A 01"}, {206, "E0 31 6B 01"},
      {207, "E0 31 6B 00"}, {208, "E0 31 66"},    {209, "E0 31 67"},    {210, "E0 31 63"},    {300, "10 00 00 00"},
      {301, "10 00 00 01"}, {302, "30 00 00 00"}, {303, "30 00 00 01"}, {304, "20 00 00 00"}, {305, "20 00 00 01"},
  };
  RecordingControl control;
  DiSEqCCommandTable table(&control);
  for (const Row& row : rows) {
    DiseqcCommandRecord record;
    // The record starts full of AA, so a byte that the table neither writes nor clears shows up in
    // the loop below. For a three-byte message that loop looks at byte 3 and onwards.
    record.message.fill(0xAA);
    ASSERT_EQ(table.GetCommandData(row.id, &record), 1) << row.id;
    EXPECT_EQ(Message(record), row.bytes) << row.id;
    for (size_t i = static_cast<size_t>(record.length); i < record.message.size(); ++i)
      EXPECT_EQ(record.message[i], 0) << row.id << " byte " << i;
  }
}

TEST(DiseqcCommandTable, HasCommandsOnlyForItsIds) {
  RecordingControl control;
  DiSEqCCommandTable table(&control);
  std::vector<int> ids;
  for (int id = 0; id < 306; ++id) {
    DiseqcCommandRecord record;
    if (table.GetCommandData(id, &record)) ids.push_back(id);
  }
  std::vector<int> expected;
  // Both ends are included, so range(30, 31) adds two ids.
  auto range = [&](int first, int last) {
    for (int id = first; id <= last; ++id) expected.push_back(id);
  };
  // The commas run the calls from left to right, which keeps expected in ascending order like ids.
  // The comparison then catches a missing id as well as an extra one among 0 to 305.
  range(0, 9), range(30, 31), range(40, 43), range(60, 67), range(100, 115), range(150, 165), range(200, 210),
      range(300, 305);
  EXPECT_EQ(ids, expected);
}

TEST(DiseqcCommandTable, CompositesNameTheSingleCommandsOfTheirSwitches) {
  struct Row {
    int id;
    std::vector<int> constituents;
  };
  // The offset in a range picks the constituents bit by bit. From 60, bit 0 picks 6 or 7, bit 1
  // picks 0 or 2, and bit 2 picks 4 or 5: 65 is offset 5, binary 101, which gives 7, 0, 5. From
  // 100, bit 3 also picks 8 or 9, placed first: 110 is offset 10, binary 1010, which gives 9, 6,
  // 2, 4.
  const Row rows[] = {
      {40, {6, 8}},  {41, {7, 8}},  {42, {6, 9}},        {43, {7, 9}},         {60, {6, 0, 4}},
      {65, {7, 0, 5}}, {67, {7, 2, 5}}, {100, {8, 6, 0, 4}}, {110, {9, 6, 2, 4}}, {115, {9, 7, 2, 5}},
  };
  // The same four bytes serve each row, because the test asks whether a command has bytes of its
  // own and not what they say.
  static const BYTE own[4] = {0xE2, 0x10, 0x38, 0xC0};
  for (const Row& row : rows) {
    const DisEqCCompositeCommand withBytes(row.id, 4, own);
    EXPECT_EQ(withBytes.GetConstituents(), row.constituents) << row.id;
    EXPECT_FALSE(withBytes.IsSequence()) << row.id << ": its own message goes as one";
    EXPECT_EQ(withBytes.GetMessageCount(), 1) << row.id;
    // Without bytes the same id must go out as its constituents, so the message count becomes
    // their number: 2 for id 40, 4 for id 100.
    const DisEqCCompositeCommand withoutBytes(row.id, 0, nullptr);
    EXPECT_TRUE(withoutBytes.IsSequence()) << row.id;
    EXPECT_EQ(withoutBytes.GetMessageCount(), static_cast<int>(row.constituents.size())) << row.id;
  }
  EXPECT_FALSE(DisEqCCompositeCommand(50, 0, nullptr).IsSequence()) << "no constituents";
}

// A table whose command 65 has no message of its own, so it goes as its constituents.
class SequenceTable : public DiSEqCCommandTable {
 public:
  using DiSEqCCommandTable::DiSEqCCommandTable;
  // Replaces the entry for id in the table's own m_Commands, which a derived class can reach. It
  // has to run before SendCommand, and the id must be one that has constituents, or there is
  // nothing to send.
  void MakeSequence(int id) { m_Commands[id] = std::make_unique<DisEqCCompositeCommand>(id, 0, nullptr); }
};

class DiseqcSequence : public ::testing::Test {
 protected:
  // The tests below compare times for equality, which needs a clock that moves only as the test
  // and the code under it make it move. FILETIME takes the low part first, then the high part.
  DiseqcSequence() { UseTestClockForTesting(FILETIME{0x1000, 0x01D9}); }
  // The clock is chosen by a free function and not held by the fixture, so it is put back here;
  // otherwise later tests in the same program would run on the test clock.
  ~DiseqcSequence() override { UseRealClockForTesting(); }
};

TEST_F(DiseqcSequence, SendsEachConstituentNumberedAndPausesAfterEveryMessage) {
  RecordingControl control;
  SequenceTable table(&control);
  table.MakeSequence(65);
  const ULONGLONG start = GetTickCount64();
  // Command 65 stands for 7, 0 and 5, and the three messages below are the ones of those ids, in
  // that order.
  EXPECT_EQ(table.SendCommand(65), S_OK);
  EXPECT_THAT(control.Messages(), ElementsAre("E2 10 26", "E2 10 21", "E2 10 24"));
  // This must stop the test on failure, since the loop indexes the first three entries.
  ASSERT_EQ(control.sent.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(control.sent[i].sequence, static_cast<int>(i) + 1);
    // The sends fall at 0, 100 and 200 ms after start: each waits for the pause that follows the
    // one before it.
    EXPECT_EQ(control.sentAt[i] - start, 100 * i);
  }
  EXPECT_EQ(GetTickCount64() - start, 300u) << "the last message is followed by a pause too";
}

TEST_F(DiseqcSequence, AFailedMessageFailsTheSendAndTheRestStillGo) {
  RecordingControl control;
  // The second of the four messages of command 110 fails. The fourth finds the list empty and gets
  // answer, which is 1, so a later success must not hide the earlier failure.
  control.answers = {1, 0, 1};
  SequenceTable table(&control);
  table.MakeSequence(110);
  EXPECT_EQ(table.SendCommand(110), E_FAIL);
  EXPECT_EQ(control.sent.size(), 4u);
}

TEST(DiseqcCommandTable, SendSwitchPortPicksTheIdOfTheTypeAndPort) {
  struct Row {
    int port;
    int type;
    HRESULT result;
    const char* bytes;  // null: nothing sent
  };
  // The type selects a range of ids and the port an offset counted from 1: type 6 has 2 ports from
  // id 30, type 7 has 4 from 40, type 8 has 8 from 60, and types 9 and 10 have 16 each from 100
  // and 150. Port 3 of type 7 is id 42. Ports just outside a range and other types are refused.
  const Row rows[] = {
      {1, 6, S_OK, "E2 10 22"},     {2, 6, S_OK, "E2 10 26"},     {3, 6, E_FAIL, nullptr},
      {3, 7, S_OK, "E2 10 38 C8"},  {5, 7, E_FAIL, nullptr},      {8, 8, S_OK, "E2 10 38 77"},
      {9, 8, E_FAIL, nullptr},      {1, 9, S_OK, "E0 10 38 F0"},  {16, 9, S_OK, "E0 10 38 FF"},
      {17, 9, E_FAIL, nullptr},     {16, 10, S_OK, "E2 18 39 FF"}, {1, 10, S_OK, "E2 18 39 F0"},
      {0, 10, E_FAIL, nullptr},     {-1, 7, E_FAIL, nullptr},     {1, 1, E_FAIL, nullptr},
      {1, 2, E_FAIL, nullptr},      {1, 5, E_FAIL, nullptr},      {1, 11, E_FAIL, nullptr},
      {1, -6, E_FAIL, nullptr},
  };
  for (const Row& row : rows) {
    // A new control and table for each row keep messages of earlier rows out of sent.
    RecordingControl control;
    DiSEqCCommandTable table(&control);
    SCOPED_TRACE("type " + std::to_string(row.type) + " port " + std::to_string(row.port));
    EXPECT_EQ(table.SendSwitchPort(row.port, row.type, nullptr), row.result);
    if (row.bytes)
      EXPECT_THAT(control.Messages(), ElementsAre(row.bytes));
    else
      EXPECT_THAT(control.sent, IsEmpty());
  }
}

TEST(DiseqcCommandTable, SendSwitchPortStoresTheRecordItSends) {
  RecordingControl control;
  DiSEqCCommandTable table(&control);
  DiseqcCommandRecord stored;
  // The caller's copy and the record that is sent are filled separately and each fill takes a
  // number, so stored holds 1 and the device sees 2, with equal bytes.
  ASSERT_EQ(table.SendSwitchPort(4, 7, &stored), S_OK);
  EXPECT_EQ(Message(stored), "E2 10 38 CC");
  EXPECT_EQ(stored.sequence, 1);
  ASSERT_EQ(control.sent.size(), 1u);
  EXPECT_EQ(control.sent[0].sequence, 2);
  EXPECT_EQ(Message(control.sent[0]), "E2 10 38 CC");

  // A refused port leaves the caller's record alone, so an earlier stored switch survives.
  DiseqcCommandRecord untouched;
  untouched.sequence = 9;
  EXPECT_EQ(table.SendSwitchPort(5, 7, &untouched), E_FAIL);
  EXPECT_EQ(untouched.sequence, 9);
}

TEST(DiseqcCommandTable, PositionerCallsSendTheirMessage) {
  using Call = std::function<HRESULT(DiSEqCCommandTable&)>;
  struct Row {
    const char* name;
    Call call;
    HRESULT result;
    const char* bytes;  // null: nothing sent
  };
  // DriveMotor takes the direction first, 0 for east and 1 for west, then 1 to keep turning or 0
  // for one step, which adds the byte FF. Positions run from 1 to 59 and go out as the last byte:
  // 59 is 3B, 12 is 0C. Ids 205 and 206 can be filled by GetCommandData, yet SendCommand refuses
  // them; the position calls send those messages.
  const Row rows[] = {
      {"east", [](auto& t) { return t.DriveMotor(0, 1); }, S_OK, "E0 31 68"},
      {"west", [](auto& t) { return t.DriveMotor(1, 1); }, S_OK, "E0 31 69"},
      {"east step", [](auto& t) { return t.DriveMotor(0, 0); }, S_OK, "E0 31 68 FF"},
      {"west step", [](auto& t) { return t.DriveMotor(1, 0); }, S_OK, "E0 31 69 FF"},
      {"no direction", [](auto& t) { return t.DriveMotor(2, 1); }, E_FAIL, nullptr},
      {"halt", [](auto& t) { return t.HaltMotor(); }, S_OK, "E0 31 60"},
      {"reference", [](auto& t) { return t.GotoReference(); }, S_OK, "E0 31 6B 00"},
      {"limits off", [](auto& t) { return t.DisableLimits(); }, S_OK, "E0 31 63"},
      {"east limit", [](auto& t) { return t.SetLimit(0); }, S_OK, "E0 31 66"},
      {"west limit", [](auto& t) { return t.SetLimit(1); }, S_OK, "E0 31 67"},
      {"limit -1", [](auto& t) { return t.SetLimit(-1); }, E_FAIL, nullptr},
      {"store 1", [](auto& t) { return t.StorePosition(1); }, S_OK, "E0 31 6A 01"},
      {"store 59", [](auto& t) { return t.StorePosition(59); }, S_OK, "E0 31 6A 3B"},
      {"store 60", [](auto& t) { return t.StorePosition(60); }, E_FAIL, nullptr},
      {"goto 12", [](auto& t) { return t.GotoPosition(12); }, S_OK, "E0 31 6B 0C"},
      {"goto 0", [](auto& t) { return t.GotoPosition(0); }, E_FAIL, nullptr},
      {"send 205", [](auto& t) { return t.SendCommand(205); }, E_FAIL, nullptr},
      {"send 206", [](auto& t) { return t.SendCommand(206); }, E_FAIL, nullptr},
      {"send 306", [](auto& t) { return t.SendCommand(306); }, E_FAIL, nullptr},
      {"send 10", [](auto& t) { return t.SendCommand(10); }, E_FAIL, nullptr},
      {"send -1", [](auto& t) { return t.SendCommand(-1); }, E_FAIL, nullptr},
      {"send 207", [](auto& t) { return t.SendCommand(207); }, S_OK, "E0 31 6B 00"},
  };
  for (const Row& row : rows) {
    RecordingControl control;
    DiSEqCCommandTable table(&control);
    EXPECT_EQ(row.call(table), row.result) << row.name;
    if (row.bytes)
      EXPECT_THAT(control.Messages(), ElementsAre(row.bytes)) << row.name;
    else
      EXPECT_THAT(control.sent, IsEmpty()) << row.name;
  }
}

TEST(DiseqcCommandTable, AFailedDeviceSendIsReportedAsFailed) {
  using Call = std::function<HRESULT(DiSEqCCommandTable&)>;
  const std::pair<const char*, Call> calls[] = {
      {"id", [](auto& t) { return t.SendCommand(4); }},
      {"port", [](auto& t) { return t.SendSwitchPort(2, 7, nullptr); }},
      {"drive", [](auto& t) { return t.DriveMotor(0, 1); }},
      {"goto", [](auto& t) { return t.GotoPosition(3); }},
      {"halt", [](auto& t) { return t.HaltMotor(); }},
  };
  for (const auto& [name, call] : calls) {
    RecordingControl control;
    control.answer = 0;
    DiSEqCCommandTable table(&control);
    EXPECT_EQ(call(table), E_FAIL) << name;
    // The message did reach the device once: the failure is the device's answer and not a refusal
    // before the send, and the send is not tried again.
    EXPECT_EQ(control.sent.size(), 1u) << name;
  }
}

TEST(DiseqcCommandTable, RawSendsNeedAControlADeviceAndAWholeRecord) {
  DiseqcCommandRecord good;
  good.sequence = 5;
  good.length = 3;
  good.message = {0xE2, 0x10, 0x22};
  struct Row {
    const char* name;
    int devices;
    int index;
    int length;
    HRESULT result;
  };
  // The index must be at least 0 and below the device count, so with two devices 1 passes and 2
  // fails. The length must be 1 to 8.
  const Row rows[] = {
      {"index within", 2, 1, 3, S_OK},   {"index at the count", 2, 2, 3, E_FAIL}, {"negative index", 2, -1, 3, E_FAIL},
      {"no devices", 0, 0, 3, E_FAIL},   {"empty record", 1, 0, 0, E_FAIL},       {"over-long record", 1, 0, 9, E_FAIL},
      {"negative length", 1, 0, -4, E_FAIL}, {"eight bytes", 1, 0, 8, S_OK},
  };
  for (const Row& row : rows) {
    RecordingControl control;
    control.devices = row.devices;
    DiSEqCCommandTable table(&control);
    // SetDevice itself reports nothing about a bad index; the send that follows does.
    table.SetDevice(row.index);
    DiseqcCommandRecord record = good;
    record.length = row.length;
    EXPECT_EQ(table.SendRawCommand(record), row.result) << row.name;
    EXPECT_EQ(control.sent.size(), row.result == S_OK ? 1u : 0u) << row.name;
  }
  // Without a control each call has to answer failure before it would use the null pointer.
  DiSEqCCommandTable orphan(nullptr);
  EXPECT_EQ(orphan.SendRawCommand(good), E_FAIL);
  EXPECT_EQ(orphan.SendCommand(4), E_FAIL);
  EXPECT_EQ(orphan.SetToneBurst(1), E_FAIL);
  EXPECT_EQ(orphan.SetRepeats(1), E_FAIL);
  DiseqcCommandRecord reply;
  EXPECT_EQ(orphan.ReceiveReply(&reply), E_FAIL);
}

TEST(DiseqcCommandTable, ToneBurstRepeatsAndReplyGoToTheCurrentDevice) {
  RecordingControl control;
  control.devices = 3;
  control.replyRecord.sequence = 4;
  control.replyRecord.length = 1;
  control.replyRecord.message[0] = 0xE4;
  DiSEqCCommandTable table(&control);
  table.SetDevice(2);
  EXPECT_EQ(table.SetToneBurst(1), S_OK);
  EXPECT_EQ(table.SetRepeats(3), S_OK);
  DiseqcCommandRecord reply;
  // Values left from earlier use: the table must zero them before it asks the device, which the
  // control records as "cleared".
  reply.sequence = 99;
  reply.length = 5;
  EXPECT_EQ(table.ReceiveReply(&reply), S_OK);
  EXPECT_EQ(Message(reply), "E4");
  EXPECT_THAT(control.calls, ElementsAre("burst 2 1", "repeats 2 3", "reply 2 cleared"));

  // On failure the control leaves the reply untouched, so the sequence of 0 checked below can only
  // come from the table's own clearing; the reply held 4 from the call before.
  control.answer = 0;
  EXPECT_EQ(table.SetToneBurst(2), E_FAIL);
  EXPECT_EQ(table.SetRepeats(0), E_FAIL);
  EXPECT_EQ(table.ReceiveReply(&reply), E_FAIL);
  EXPECT_EQ(reply.sequence, 0) << "cleared before the device was asked";
  EXPECT_EQ(table.ReceiveReply(nullptr), E_FAIL);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
