#pragma once
#include <QWidget>
#include "crystal/numbers.h"
#include "analysis/x.h"
#include "../kikuchi/band_sort.h"
