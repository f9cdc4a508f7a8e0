/*
 * Win's click handlers pass its members to list functions. They build and draw a list, read and
 * show one, import, and check and scale one. Command3 hands importList to importStep uncalled,
 * with the caption "Import".
 */
#include "app/Win.h"
void Win::Command1_Click() {
    auto r = qx::buildList(in);
    // An empty result ends the handler before anything is drawn or opened.
    if (r.empty()) return;
    drawList(r, *Picture1);
    open(wb.path("C:\\My Documents\\x"));
}
std::string Win::Command2_Click() {
    const List l = readList(name);
    show(l.listText());
    show(holder->listLines());
    return "";
}
void Win::Command3_Click() { importStep(importList, "Import"); }
void Win::Command4_Click() {
    if (ok) checkList(x);
    if (!isEmptyList(x)) y = a * scaleOf(x);
}
List Win::load() { return returnedList(x); }
