#include "base/AnswerDeadline.h"

#include <limits>

namespace vsm {

namespace {

// 256 kbit/s, a slow uplink.
constexpr uint64_t kSlowLineBytesPerSecond = 32768;

}  // namespace

uint32_t SendTimeoutMs(uint64_t bodyBytes, uint32_t timeoutMs) {
  constexpr uint64_t kLongest = std::numeric_limits<uint32_t>::max();
  const uint64_t sending = bodyBytes > kLongest ? kLongest : bodyBytes * 1000 / kSlowLineBytesPerSecond;
  const uint64_t total = timeoutMs + sending;
  return static_cast<uint32_t>(total > kLongest ? kLongest : total);
}

bool TAnswerDeadline::Expired(uint32_t now) const {
  // Unsigned difference: right across the counter's wrap.
  return FSentAt && static_cast<uint32_t>(now - *FSentAt) > FLimitMs;
}

}  // namespace vsm
