// UBoundsComponent: the bounds box every character carries (no collision of its own).
#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"

class UBoundsComponent : public UBoxComponent
{
    DECLARE_CLASS(UBoundsComponent, UBoxComponent)
public:
    UBoundsComponent();
    explicit UBoundsComponent(const FObjectInitializer& ObjectInitializer);
};
