#pragma once
#include "crystal/record_file.h"
