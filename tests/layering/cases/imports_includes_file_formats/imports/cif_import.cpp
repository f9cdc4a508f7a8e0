#pragma once
#include "file_formats/crystal_file.h"
