#pragma once
// Everything a window needs from the platform layer.

#include "platform/buttons.h"
#include "platform/common_dialog.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/key_codes.h"
#include "platform/label.h"
#include "platform/lists.h"
#include "platform/menu.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/progress_bar.h"
#include "platform/text_box.h"
