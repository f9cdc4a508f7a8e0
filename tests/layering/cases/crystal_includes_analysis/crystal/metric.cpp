#pragma once
#include "analysis/triplet_match.h"
