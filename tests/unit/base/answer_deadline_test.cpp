#include <gtest/gtest.h>

#include "base/AnswerDeadline.h"

namespace vsm {
namespace {

TEST(AnswerDeadline, CountsOnlyTheWaitAfterTheRequestWasSent) {
  struct Case {
    const char* what;
    uint32_t sentAt;
    uint32_t now;
    bool expired;
  };
  // A cap of 40 s, as an upload's four read time-outs of 10 s.
  const Case cases[] = {
      {"just sent", 1000, 1000, false},
      {"at the cap itself", 1000, 41000, false},
      {"one past the cap", 1000, 41001, true},
      {"a 90 s upload then a quick answer", 90000, 91000, false},
      {"across the tick counter's wrap, within the cap", 0xFFFFF000u, 0x00002000u, false},
      {"across the wrap, at the cap", 0xFFFFF000u, 0x00008C40u, false},
      {"across the wrap, past the cap", 0xFFFFF000u, 0x00008C41u, true},
  };
  for (const Case& c : cases) {
    TAnswerDeadline deadline(40000);
    deadline.Sent(c.sentAt);
    EXPECT_EQ(deadline.Expired(c.now), c.expired) << c.what;
  }
}

TEST(AnswerDeadline, NeverExpiresWhileTheRequestIsStillBeingSent) {
  TAnswerDeadline deadline(40000);
  for (uint32_t now : {0u, 40001u, 200000u, 0xFFFFFFFFu}) EXPECT_FALSE(deadline.Expired(now)) << now;
}

TEST(AnswerDeadline, TheSendTimeOutGrowsWithTheBodyAtASlowLinesPace) {
  struct Case {
    uint64_t bytes;
    uint32_t timeoutMs;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 10000, 10000},                 // nothing but headers
      {32768, 10000, 11000},             // one second of a slow line
      {5242880, 10000, 170000},          // the largest upload: 160 s more
      {UINT64_MAX, 10000, 0xFFFFFFFFu},  // never wraps to a short time-out
      {0xFFFFFFFFull * 40, 0, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) EXPECT_EQ(SendTimeoutMs(c.bytes, c.timeoutMs), c.expected) << c.bytes;
}

}  // namespace
}  // namespace vsm
