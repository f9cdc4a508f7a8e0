#pragma once
#include "crystal/metric.h"
