/*
 * Defines PATTERN3's showSolution, which returns a stored line by index, and a list click that
 * selects entry 0.
 */
#include "app/PATTERN3.h"
const std::string& PATTERN3::showSolution(int line) { return lines_[line]; }
void PATTERN3::List1_Click() { List1->setListIndex(0); }
