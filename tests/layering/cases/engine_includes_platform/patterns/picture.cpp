#pragma once
#include "platform/picture_box.h"
