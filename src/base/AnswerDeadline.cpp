#include "base/AnswerDeadline.h"

namespace vsm {

bool TAnswerDeadline::Expired(uint32_t now) const {
  // Unsigned difference: right across the counter's wrap.
  return FSentAt && static_cast<uint32_t>(now - *FSentAt) > FLimitMs;
}

}  // namespace vsm
