#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "base/le_bytes.h"
#include "software/SystemProcessRecords.h"

namespace vsm {
namespace {

struct Record {
  uint32_t id;
  uint64_t created, user, kernel;
  uint32_t length;  // bytes to the next record; 0 for the last
};

// Records laid out as a 32-bit process receives them, each `length` bytes long (the threads'
// records that follow a process's own are left zero).
std::vector<uint8_t> Buffer(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& record : records) {
    const size_t at = bytes.size();
    bytes.resize(at + std::max<size_t>(record.length, 0xB8));
    std::span<uint8_t> out(bytes.data() + at, bytes.size() - at);
    PutLe(out, kProcessRecordNextOffset, record.length, 4);
    PutLe(out, kProcessRecordCreateTime, record.created, 8);
    PutLe(out, kProcessRecordUserTime, record.user, 8);
    PutLe(out, kProcessRecordKernelTime, record.kernel, 8);
    PutLe(out, kProcessRecordProcessId, record.id, 4);
  }
  return bytes;
}

TEST(SystemProcessRecords, ChainIsDecodedAndSortedById) {
  const std::vector<uint8_t> bytes = Buffer({{0, 0, 0, 0x0123456789, 0x100},
                                             {4, 1000, 5, 6, 0x140},
                                             {0x9C4, 0x01DC000000000001, 3'000'000, 7'000'000, 0xB8},
                                             {300, 2000, 1, 2, 0}});
  std::vector<TProcessTimes> records;
  DecodeSystemProcessRecords(bytes, records);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].id, 0u);
  EXPECT_EQ(records[0].kernel, 0x0123456789);
  EXPECT_EQ(records[2].id, 300u);
  EXPECT_EQ(records[3].id, 0x9C4u);
  EXPECT_EQ(records[3].created, 0x01DC000000000001u);
  EXPECT_EQ(records[3].user, 3'000'000);
  EXPECT_EQ(records[3].kernel, 7'000'000);
}

TEST(SystemProcessRecords, BrokenChainsEndWithoutReadingOutside) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t records;
  };
  std::vector<uint8_t> pastTheEnd = Buffer({{8, 1, 1, 1, 0xB8}, {9, 1, 1, 1, 0x4000}});
  pastTheEnd.resize(2 * 0xB8);
  std::vector<uint8_t> cut = Buffer({{8, 1, 1, 1, 0xB8}, {9, 1, 1, 1, 0}});
  cut.resize(0xB8 + kProcessRecordMinimumSize - 1);
  const Case cases[] = {
      {"empty", {}, 0},
      {"shorter than one record", std::vector<uint8_t>(kProcessRecordMinimumSize - 1), 0},
      {"a link that does not move past the fields", Buffer({{8, 1, 1, 1, 4}, {9, 1, 1, 1, 0}}), 1},
      {"a link past the end", pastTheEnd, 2},
      {"a last record cut short", cut, 1},
  };
  for (const Case& c : cases) {
    std::vector<TProcessTimes> records(1);  // something to be cleared
    DecodeSystemProcessRecords(c.bytes, records);
    EXPECT_EQ(records.size(), c.records) << c.what;
  }
}

TEST(SystemProcessRecords, FoundByIdAndStartTime) {
  std::vector<TProcessTimes> records;
  DecodeSystemProcessRecords(Buffer({{40, 500, 1, 1, 0xB8}, {20, 0, 1, 1, 0xB8}, {30, 900, 1, 1, 0}}),
                             records);
  EXPECT_EQ(FindProcessTimes(records, {30, 900}), &records[1]);
  EXPECT_EQ(FindProcessTimes(records, {30, 0}), &records[1]);    // a start time unknown to the caller
  EXPECT_EQ(FindProcessTimes(records, {20, 123}), &records[0]);  // or to the system
  EXPECT_EQ(FindProcessTimes(records, {30, 901}), nullptr);      // the id is another process's now
  EXPECT_EQ(FindProcessTimes(records, {31, 0}), nullptr);
  EXPECT_EQ(FindProcessTimes({}, {30, 0}), nullptr);
}

// Where the test's buffers pretend to lie in memory, for the names' pointers.
constexpr uint64_t kBufferAddress = 0x00A40000;

// Puts a name's UTF-16 units at the end of the buffer and points the record at `record` to it.
void AppendName(std::vector<uint8_t>& bytes, size_t record, std::u16string_view name) {
  const size_t at = bytes.size();
  bytes.resize(at + 2 * name.size());
  std::span<uint8_t> all(bytes);
  for (size_t i = 0; i < name.size(); ++i) PutLe(all, at + 2 * i, name[i], 2);
  PutLe(all, record + kProcessRecordNameLength, 2 * name.size(), 2);
  PutLe(all, record + kProcessRecordNameAddress, kBufferAddress + at, 4);
}

TEST(SystemProcessRecords, NameParentAndCommitChargeOfEachProcess) {
  std::vector<uint8_t> bytes = Buffer({{0, 0, 0, 0, 0x100}, {0x9C4, 7, 1, 1, 0x100}, {300, 8, 1, 1, 0}});
  std::span<uint8_t> all(bytes);
  PutLe(all, 0x100 + kProcessRecordParentId, 300, 4);
  PutLe(all, 0x100 + kProcessRecordPagefileUsage, 0x01234000, 4);
  PutLe(all, 0x200 + kProcessRecordParentId, 4, 4);
  AppendName(bytes, 0x100, u"Вьюер.exe");
  AppendName(bytes, 0x200, u"svchost.exe");
  std::vector<TProcessTimes> records;
  DecodeSystemProcessRecords(bytes, records, kBufferAddress);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "");  // the idle process has none
  EXPECT_EQ(records[1].id, 300u);
  EXPECT_EQ(records[1].name, "svchost.exe");
  EXPECT_EQ(records[1].parentId, 4u);
  EXPECT_EQ(records[2].name, "\xD0\x92\xD1\x8C\xD1\x8E\xD0\xB5\xD1\x80.exe");
  EXPECT_EQ(records[2].parentId, 300u);
  EXPECT_EQ(records[2].privateBytes, 0x01234000u);
}

// Names are pointers the decoder must not follow out of the buffer; a record too short for the
// later fields leaves them unknown instead of reading the next record.
TEST(SystemProcessRecords, NamesOutsideTheBufferAndShortRecordsAreNotRead) {
  struct Case {
    const char* what;
    uint64_t nameAddress;  // relative to the buffer; the name's bytes are the last 8
    uint16_t nameBytes;
    uint64_t decodeAddress;
    const char* name;
  };
  const Case cases[] = {
      {"inside", 0, 8, kBufferAddress, "abcd"},
      {"an odd length reads whole units", 0, 9, kBufferAddress, "abcd"},
      {"past the end", 2, 8, kBufferAddress, ""},
      {"before the buffer", 0, 8, kBufferAddress + 0x10000, ""},
      {"no buffer address given", 0, 8, 0, ""},
      {"a length beyond the buffer", 0, 0xFFFE, kBufferAddress, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Buffer({{8, 1, 1, 1, 0}});
    AppendName(bytes, 0, u"abcd");
    std::span<uint8_t> all(bytes);
    const uint64_t nameAt = bytes.size() - 8 + c.nameAddress;
    PutLe(all, kProcessRecordNameAddress, kBufferAddress + nameAt, 4);
    PutLe(all, kProcessRecordNameLength, c.nameBytes, 2);
    std::vector<TProcessTimes> records;
    DecodeSystemProcessRecords(bytes, records, c.decodeAddress);
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_EQ(records[0].name, c.name) << c.what;
  }

  // The first record is 0x50 bytes long; the second one's bytes lie where a full record would
  // hold the commit charge.
  std::vector<uint8_t> bytes = Buffer({{8, 1, 1, 1, 0x50}});
  std::span<uint8_t> all(bytes);
  PutLe(all, kProcessRecordParentId, 77, 4);
  PutLe(all, 0x50 + kProcessRecordNextOffset, 0, 4);
  PutLe(all, 0x50 + kProcessRecordProcessId, 9, 4);
  PutLe(all, kProcessRecordPagefileUsage, 0x5555, 4);
  std::vector<TProcessTimes> records;
  DecodeSystemProcessRecords(bytes, records, kBufferAddress);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, 8u);
  EXPECT_EQ(records[0].parentId, 0u);
  EXPECT_EQ(records[0].privateBytes, 0u);
  EXPECT_EQ(records[1].id, 9u);
}

TEST(SystemProcessRecords, QueryBufferGrowsPastWhatWasAskedFor) {
  EXPECT_GT(GrownQuerySize(131072, 200000), 200000u);
  EXPECT_EQ(GrownQuerySize(131072, 0), 262144u);       // the call did not say
  EXPECT_EQ(GrownQuerySize(131072, 100000), 262144u);  // nor anything larger
  EXPECT_EQ(GrownQuerySize(SIZE_MAX - 10, SIZE_MAX - 5), SIZE_MAX);
}

}  // namespace
}  // namespace vsm
