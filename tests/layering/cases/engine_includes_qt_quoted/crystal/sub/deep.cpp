#pragma once
#  include "QString"
