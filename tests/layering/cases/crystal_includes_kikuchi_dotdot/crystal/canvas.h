#pragma once
#include "../kikuchi/band_geometry.h"
