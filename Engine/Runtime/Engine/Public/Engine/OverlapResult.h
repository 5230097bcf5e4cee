// FOverlapResult: one component found by an overlap query; bBlockingHit when the component and
// the query block each other (else they only overlap). Held weakly, like FHitResult.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UPrimitiveComponent;

struct ENGINE_API FOverlapResult
{
    TWeakObjectPtr<AActor> OverlapObjectHandle;
    TWeakObjectPtr<UPrimitiveComponent> Component;
    int32 ItemIndex = INDEX_NONE;
    bool bBlockingHit = false;

    AActor* GetActor() const { return OverlapObjectHandle.Get(); }
    UPrimitiveComponent* GetComponent() const { return Component.Get(); }
};
