// OverlappedActor: one interactable inside an interaction sphere, and whether it passes that
// sphere's test now (bHover).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

struct PRODUCTION_API OverlappedActor
{
    DECLARE_STRUCT(OverlappedActor)
    TWeakObjectPtr<AActor> Actor;
    bool bHover = false;
};
