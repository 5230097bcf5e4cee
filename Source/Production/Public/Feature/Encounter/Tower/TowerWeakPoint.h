// ATowerWeakPoint: a spot of a tower that some attacks destroy it through (see ATower).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class ATower;

class PRODUCTION_API ATowerWeakPoint : public AActor
{
    DECLARE_CLASS(ATowerWeakPoint, AActor)
public:
    ATowerWeakPoint();

    TWeakObjectPtr<ATower> Tower;
    ATower* GetTower() const { return Tower.Get(); }
};
