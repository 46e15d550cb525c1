#pragma once
// The system's process-information records (NtQuerySystemInformation, class 5) as a 32-bit
// process receives them: every process's id, parent, name, start time, kernel and user times and
// commit charge in one call, also for processes that cannot be opened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/le_bytes.h"
#include "software/ProcessItem.h"

namespace vsm {

struct TProcessTimes {
  uint32_t id = 0;
  uint64_t created = 0;  // 100-ns units since 1601
  int64_t kernel = 0;    // 100-ns units
  int64_t user = 0;
  uint32_t parentId = 0;
  uint64_t privateBytes = 0;  // commit charge; 0 when the record is too short to hold it
  std::string name;           // the executable's file name, UTF-8; empty for the idle process
};

// Offsets in one record of the 32-bit layout.
inline constexpr size_t kProcessRecordNextOffset = 0x00;
inline constexpr size_t kProcessRecordCreateTime = 0x20;
inline constexpr size_t kProcessRecordUserTime = 0x28;
inline constexpr size_t kProcessRecordKernelTime = 0x30;
inline constexpr size_t kProcessRecordNameLength = 0x38;  // in bytes, 16-bit
inline constexpr size_t kProcessRecordNameAddress = 0x3C;
inline constexpr size_t kProcessRecordProcessId = 0x44;
inline constexpr size_t kProcessRecordMinimumSize = 0x48;
inline constexpr size_t kProcessRecordParentId = 0x48;
inline constexpr size_t kProcessRecordPagefileUsage = 0x7C;
// Through the commit charge: a record at least this long holds the parent and the commit charge.
inline constexpr size_t kProcessRecordFullSize = 0x80;

// Decodes the chain of records into `out` (cleared first), sorted by id. A record that does not
// lie wholly in the buffer, or a link that does not move past the fields read, ends the chain.
// `bufferAddress` is where the buffer lies in the caller's memory, as the names are pointers into
// it; a name that does not lie wholly in the buffer stays empty (with address 0, every name).
void DecodeSystemProcessRecords(ByteView buffer, std::vector<TProcessTimes>& out, uint64_t bufferAddress = 0);

// The record of a process in sorted records, matched by id and start time; null when absent.
const TProcessTimes* FindProcessTimes(const std::vector<TProcessTimes>& sorted,
                                      const TProcessIdentity& process);

// Size to try next after a query answered that `current` bytes are too few; it asked for
// `needed` (0 when it did not say). Room to spare, since processes may start in between.
size_t GrownQuerySize(size_t current, size_t needed);

}  // namespace vsm
