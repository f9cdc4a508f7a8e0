#pragma once
#include <QWidget>
#include "platform/form.h"
