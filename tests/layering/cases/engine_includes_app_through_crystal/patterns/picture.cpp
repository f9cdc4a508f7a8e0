#pragma once
#include "crystal/../app/workbench.h"
