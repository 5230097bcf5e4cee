// The project's folder (its Config/ and Content/), for game tests that read the project's own
// files. Only its source is compiled with the folder's path, so that the other test sources
// compile the same in every checkout (and a compiler cache serves them across checkouts).
#pragma once

#include "Containers/UnrealString.h"

FString GetProductionProjectDir();
