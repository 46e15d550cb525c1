#pragma once
// The theme's colours and fonts as GDI wants them.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/DpiScale.h"
#include "ui/Gdi_win.h"
#include "ui/Theme.h"

namespace vsm {

inline COLORREF ToColorRef(uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// A font of a role at the window's scale. A non-null `face` (the language file's font) replaces
// the role's face and `charset` its character set.
TFontHandle CreateRoleFont(const TFontRole& role, TDpiScale scale, const wchar_t* face = nullptr,
                           int charset = DEFAULT_CHARSET);

// Fills a rectangle with a theme colour (alpha ignored).
void FillColour(HDC dc, const RECT& rect, uint32_t argb);

// Selects the DC's own brush in a theme colour, for filled shapes: no brush is created.
class TSelectColourBrush {
 public:
  TSelectColourBrush(HDC dc, uint32_t argb);

 private:
  TSelectObject selected_;
};

// The pens a window keeps for its life: each colour and scaled width is made once, on first use.
// One-pixel lines can take the DC's own pen instead.
class TThemePens {
 public:
  // A solid pen `width` 96-dpi units wide at the scale (at least one pixel).
  HPEN Solid(uint32_t argb, int width, TDpiScale scale);

 private:
  struct TEntry {
    uint32_t argb;
    int pixels;
    TPenHandle pen;
  };
  std::vector<TEntry> pens_;
};

}  // namespace vsm
