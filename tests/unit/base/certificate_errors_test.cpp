#include <gtest/gtest.h>

#include "base/CertificateErrors.h"

namespace vsm {
namespace {

TEST(CertificateErrors, OnlyARefusedCertificateCountsAsOne) {
  struct Case {
    uint32_t error;
    bool certificate;
  };
  const Case cases[] = {
      {12045, true},   // no trusted authority
      {12038, true},   // another host's name
      {12037, true},   // out of date
      {12055, true},   // several faults at once
      {12057, true},   // revocation could not be checked
      {12169, true},   // damaged
      {12170, true},   // revoked
      {12002, false},  // time-out
      {12007, false},  // host not found
      {12029, false},  // cannot connect
      {12157, false},  // the secure channel failed for another reason
      {12044, false},  // the server asks for the client's certificate
      {0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCertificateError(c.error), c.certificate) << c.error;
}

}  // namespace
}  // namespace vsm
