#pragma once
#include "crystal_tools/radiation.h"
