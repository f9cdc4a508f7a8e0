#pragma once
// The hourglass pointer over a window for the length of a calculation; the
// normal pointer comes back however the calculation ends.

#include "platform/form.h"

namespace qx {

class Hourglass {
public:
    explicit Hourglass(ui::Form& form) : form_(form) { form_.setPointer(ui::Pointer::Hourglass); }
    ~Hourglass() {
        if (form_.isLoaded()) form_.setPointer(ui::Pointer::Default);
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    ui::Form& form_;
};

}  // namespace qx
