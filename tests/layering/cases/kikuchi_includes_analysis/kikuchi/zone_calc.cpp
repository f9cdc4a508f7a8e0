#pragma once
#include <analysis/line_table.h>
