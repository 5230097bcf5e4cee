// The pointer types under which cultures are handed out. Cultures are immutable once made and
// live as long as anything points at them.
#pragma once

#include "Templates/SharedPointer.h"

class FCulture;

using FCultureRef = TSharedRef<FCulture>;
using FCulturePtr = TSharedPtr<FCulture>;
