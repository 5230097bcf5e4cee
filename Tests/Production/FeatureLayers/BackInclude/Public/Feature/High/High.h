// Includes downward: allowed.
#pragma once
#include "Feature/Low/Low.h"
