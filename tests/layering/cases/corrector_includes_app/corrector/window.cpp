#pragma once
#include "app/workbench.h"
