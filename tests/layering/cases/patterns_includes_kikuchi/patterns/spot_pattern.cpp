#pragma once
#include "kikuchi/camera_boxes.h"
