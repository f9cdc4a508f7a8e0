#include "kikuchi/steps.h"
#define CENTRE(v) toCentre(v)
void Pattern2::Picture1_DblClick() {
    // toCentre(view) would do it
    /* toCentre(view); */
    msgBox("toCentre(view)");
    const char* raw = R"x(toCentre(view))x";
    const char quote = '(';
    transfer();
}
