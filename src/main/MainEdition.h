// main: the main edition's program entry (src/main/main.cpp).
#pragma once

#include "platform/Platform.h"

// Returned when no window could be opened: there is nothing to play in.
constexpr int kNoDisplayStatus = 1;
