#pragma once
#include <QPointF>
