#pragma once
#include <imports/cif_import.h>
