// A canvas whose every operation is moved down by a number of pixels, so a sheet can follow the
// results page (or another sheet) on one surface.
#pragma once

#include "platform/canvas/canvas.h"

namespace velmora {

// Every operation moved down by `top`.
class ShiftedCanvas final : public Canvas {
  public:
    ShiftedCanvas(Canvas& target, int top) : target_(target), top_(top) {}

    void SetPatternBrush(const PatternBrush& brush) override { target_.SetPatternBrush(brush); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        target_.Rectangle(x1, y1 + top_, x2, y2 + top_);
    }
    void TextOut(int x, int y, const std::string& text) override {
        target_.TextOut(x, y + top_, text);
    }
    void MoveTo(int x, int y) override { target_.MoveTo(x, y + top_); }
    void LineTo(int x, int y) override { target_.LineTo(x, y + top_); }

  private:
    Canvas& target_;
    int top_;
};

} // namespace velmora
