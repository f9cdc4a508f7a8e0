/*
 * Pattern's first click handler plans a thing of size 3 and shows the plan.
 */
#include "patterns/thing.h"
void Pattern::Command1_Click() {
    const auto plan = qx::planThing(3);
    show(plan);
}
