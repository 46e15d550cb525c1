#include "software/SystemProcessRecords.h"

#include <algorithm>

#include "base/text.h"

namespace vsm {

namespace {

std::string DecodeName(ByteView buffer, size_t record, uint64_t bufferAddress) {
  const size_t bytes = buffer.U16(record + kProcessRecordNameLength) & ~size_t{1};
  const uint64_t address = buffer.U32(record + kProcessRecordNameAddress);
  if (bufferAddress == 0 || bytes == 0 || address < bufferAddress) return {};
  const uint64_t offset = address - bufferAddress;
  if (offset > buffer.size() || !buffer.Has(static_cast<size_t>(offset), bytes)) return {};
  std::u16string units(bytes / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = buffer.U16(static_cast<size_t>(offset) + 2 * i);
  return Utf16ToUtf8(units);
}

}  // namespace

void DecodeSystemProcessRecords(ByteView buffer, std::vector<TProcessTimes>& out, uint64_t bufferAddress) {
  out.clear();
  size_t offset = 0;
  while (buffer.Has(offset, kProcessRecordMinimumSize)) {
    TProcessTimes times;
    times.id = buffer.U32(offset + kProcessRecordProcessId);
    times.created = buffer.U64(offset + kProcessRecordCreateTime);
    times.user = static_cast<int64_t>(buffer.U64(offset + kProcessRecordUserTime));
    times.kernel = static_cast<int64_t>(buffer.U64(offset + kProcessRecordKernelTime));
    const uint32_t next = buffer.U32(offset + kProcessRecordNextOffset);
    // The later fields only where this record holds them, never the next record's bytes.
    const size_t length = next != 0 ? next : buffer.size() - offset;
    if (length >= kProcessRecordFullSize && buffer.Has(offset, kProcessRecordFullSize)) {
      times.parentId = buffer.U32(offset + kProcessRecordParentId);
      times.privateBytes = buffer.U32(offset + kProcessRecordPagefileUsage);
    }
    times.name = DecodeName(buffer, offset, bufferAddress);
    out.push_back(std::move(times));
    if (next < kProcessRecordMinimumSize) break;  // 0 marks the last record
    offset += next;
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const TProcessTimes& a, const TProcessTimes& b) { return a.id < b.id; });
}

const TProcessTimes* FindProcessTimes(const std::vector<TProcessTimes>& sorted,
                                      const TProcessIdentity& process) {
  auto at = std::lower_bound(sorted.begin(), sorted.end(), process.id,
                             [](const TProcessTimes& times, uint32_t id) { return times.id < id; });
  for (; at != sorted.end() && at->id == process.id; ++at) {
    if (SameProcess({at->id, at->created}, process)) return &*at;
  }
  return nullptr;
}

size_t GrownQuerySize(size_t current, size_t needed) {
  const size_t doubled = current > SIZE_MAX / 2 ? SIZE_MAX : current * 2;
  if (needed <= current) return doubled;
  const size_t spare = needed / 8 + 4096;
  return needed > SIZE_MAX - spare ? SIZE_MAX : needed + spare;
}

}  // namespace vsm
