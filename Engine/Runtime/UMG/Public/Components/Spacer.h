// USpacer: empty space of a size.
#pragma once

#include "Components/Widget.h"

class UMG_API USpacer : public UWidget
{
    DECLARE_CLASS(USpacer, UWidget)
public:
    FVector2D Size = FVector2D(1.0, 1.0);

    void SetSize(const FVector2D& InSize) { Size = InSize; }
};
