// The POST of uploads against a loopback server: the cap on the whole request counts only the wait
// for the answer, so a body that takes long to send over a slow line is not given up.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LoopbackHttpServer_win.h"
#include "base/http_win.h"

namespace vsm {
namespace {

using test::LoopbackHttpServer;

TEST(HttpPostTextWin, ABodySentFarLongerThanTheCapStillGetsItsAnswer) {
  // The server takes its first 3 MB at about 640 KB a second: some five seconds of sending, more
  // than twice the cap of four 500 ms time-outs on the wait for the answer.
  LoopbackHttpServer slowLine(R"({"ok":1})", LoopbackHttpServer::Behaviour::kReadSlowly);
  const std::string body(4u << 20, 'x');
  const DWORD start = GetTickCount();
  DWORD error = 0;
  const std::optional<std::string> answer = HttpPostText(slowLine.Url(L"/index.php?to=upload-file"), L"test",
                                                         "application/octet-stream", body, 500, &error);
  const DWORD took = GetTickCount() - start;
  ASSERT_TRUE(answer) << "error " << error << " after " << took << " ms";
  EXPECT_EQ(*answer, R"({"ok":1})");
  EXPECT_GT(took, 2000u) << "the body went too fast to show the cap";
  ASSERT_EQ(slowLine.Requests().size(), 1u);
  EXPECT_TRUE(slowLine.Requests()[0].ends_with(body));
}

TEST(HttpPostTextWin, AServerThatNeverAnswersEndsTheWaitWithTheError) {
  LoopbackHttpServer stalled("", LoopbackHttpServer::Behaviour::kStall);
  DWORD error = 0;
  EXPECT_FALSE(HttpPostText(stalled.Url(L"/x"), L"test", "text/plain", "body", 500, &error));
  EXPECT_NE(error, 0u);
}

}  // namespace
}  // namespace vsm
