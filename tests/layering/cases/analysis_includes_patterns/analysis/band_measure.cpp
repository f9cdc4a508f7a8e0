#pragma once
#include "patterns/point_loop.h"
