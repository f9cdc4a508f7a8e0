#pragma once
#include "kikuchi/band_sort.h"
// the window in app/Main1.cpp calls this; <QString> is not used here
