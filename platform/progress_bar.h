#pragma once
// Progress bar: Min, Max and Value, any of them (Min = Max, a value outside
// the range are drawn clamped).  Setting the value repaints at once, without
// running the event loop, so it moves during a blocking calculation while
// no other handler can run.

#include "platform/control.h"

namespace qx::ui {

class ProgressBar : public Control {
public:
    ProgressBar(Form& form, QWidget* parent);

    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    void setValue(double v);
    // The filled share, 0..1, as drawn.
    double fraction() const;

private:
    void redraw();
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

}  // namespace qx::ui
