// Includes its own folder: allowed.
#pragma once
#include "Feature/Low/Other.h"
