// UNavModifierComponent: marks a box around its owner (FailsafeExtent, half size) with an area
// class on the navigation mesh; UNavArea_Null cuts a hole. Read when the mesh is built.
#pragma once

#include "Components/ActorComponent.h"
#include "NavigationTypes.h"

class NAVIGATIONSYSTEM_API UNavModifierComponent : public UActorComponent
{
    DECLARE_CLASS(UNavModifierComponent, UActorComponent)
public:
    UNavModifierComponent();

    TSubclassOf<UNavArea> AreaClass;
    FVector FailsafeExtent = FVector(100.0, 100.0, 100.0);

    void SetAreaClass(TSubclassOf<UNavArea> NewAreaClass) { AreaClass = NewAreaClass; }
    FBox GetBounds() const;
};
