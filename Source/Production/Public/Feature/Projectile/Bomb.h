// ABomb: an explosive an enemy throws. The bomb keeps the enemy that threw it as its owner, so
// the damage of its blast is the thrower's.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ABomb : public AActor
{
    DECLARE_CLASS(ABomb, AActor)
public:
    ABomb();
    explicit ABomb(const FObjectInitializer& ObjectInitializer);
};
