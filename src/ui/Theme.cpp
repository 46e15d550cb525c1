#include "ui/Theme.h"

#include <algorithm>

namespace vsm {

TFontRole LanguageSized(TFontRole role, int points) {
  const int clamped = std::clamp(points, 6, 12);
  const int scaled = role.height * clamped;
  // Half away from zero, as GDI's MulDiv rounds.
  role.height = (scaled + (scaled < 0 ? -kThemeFontPoints / 2 : kThemeFontPoints / 2)) / kThemeFontPoints;
  return role;
}

}  // namespace vsm
