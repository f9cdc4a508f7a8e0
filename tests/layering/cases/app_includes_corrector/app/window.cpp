#pragma once
#include "corrector/corrector_files.h"
