#pragma once
#include <QWidget>
#include "crystal/numbers.h"
