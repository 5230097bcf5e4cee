/*
 * Holds one display gamma for the whole process.
 */
#include "Display/DisplayGamma.h"

namespace
{
float GDisplayGamma = FDisplayGamma::DefaultGamma;
}

float FDisplayGamma::Get()
{
    return GDisplayGamma;
}

bool FDisplayGamma::Set(float NewGamma)
{
    // Written as a negation to refuse NaN too.
    if (!(NewGamma > 0.0f))
    {
        return false;
    }
    GDisplayGamma = NewGamma;
    return true;
}
