#pragma once
#include "Feature/Low/Low.h"
