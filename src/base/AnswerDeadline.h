#pragma once
// The cap on a whole request's wait for its answer. The clock starts once the request has been
// sent: how long an upload takes to send depends on the user's line and the file, and a request that
// reached the server must not be given up for that. A server that drips its answer slowly enough to
// pass every single read's time-out still ends at the cap.
#include <cstdint>
#include <optional>

namespace vsm {

// The step time-out while a body of `bodyBytes` goes out: `timeoutMs`, and as long again as the body
// takes at the pace of a slow line, since a single send step may have to take all of it, and the
// server may still be taking in what the line's buffers hold when the answer's headers are awaited.
uint32_t SendTimeoutMs(uint64_t bodyBytes, uint32_t timeoutMs);

class TAnswerDeadline {
 public:
  // A cap of `limitMs` milliseconds on the wait.
  explicit TAnswerDeadline(uint32_t limitMs) : FLimitMs(limitMs) {}
  // The request has been sent at tick `now` (a 32-bit millisecond count that may wrap).
  void Sent(uint32_t now) { FSentAt = now; }
  // Whether the wait has gone past the cap at tick `now`; never while the request is still being sent.
  bool Expired(uint32_t now) const;

 private:
  uint32_t FLimitMs;
  std::optional<uint32_t> FSentAt;
};

}  // namespace vsm
