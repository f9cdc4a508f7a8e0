#pragma once
#include "../crystal/numbers.h"
#include "./h_parts.h"
#include <vector>
