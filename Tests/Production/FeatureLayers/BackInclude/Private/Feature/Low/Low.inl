// Includes upward: against the order.
#include "Feature/Low/Low.h"
#include "Feature/High/High.h"
