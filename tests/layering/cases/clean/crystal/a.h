#pragma once
#include "crystal/numbers.h"
