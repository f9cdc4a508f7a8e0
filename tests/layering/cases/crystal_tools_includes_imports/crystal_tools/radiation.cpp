#pragma once
#include "imports/line_split.h"
