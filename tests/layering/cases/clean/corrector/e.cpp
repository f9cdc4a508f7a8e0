#pragma once
#include "corrector/least_squares.h"
