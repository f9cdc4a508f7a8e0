#pragma once
#include <app/Main1.h>
