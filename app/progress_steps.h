#pragma once
// Feeds a progress bar from a long loop: the bar takes the new value only
// when it has moved by a two-hundredth of its range (and at the end), so a
// loop of millions of steps repaints it a few hundred times at most.

#include <cmath>

#include "platform/progress_bar.h"

namespace qx {

class ProgressSteps {
public:
    ProgressSteps(ui::ProgressBar& bar, double min, double max) : bar_(bar), min_(min), max_(max) {
        bar_.setMin(min);
        bar_.setMax(max);
        step_ = std::fabs(max - min) / 200;
    }
    void operator()(double value) {
        if (shown_ && std::fabs(value - last_) < step_ && value != max_) return;
        shown_ = true;
        last_ = value;
        bar_.setValue(value);
    }

private:
    ui::ProgressBar& bar_;
    double min_, max_;
    double step_ = 0;
    double last_ = 0;
    bool shown_ = false;
};

}  // namespace qx
