// APooledPawnBase: the game's base of pooled pawns. Like the pooled actor base, its effect
// components simulate on their own from begin play on.
#pragma once

#include "CoreMinimal.h"
#include "PooledPawn.h"

class PRODUCTION_API APooledPawnBase : public APooledPawn
{
    DECLARE_CLASS(APooledPawnBase, APooledPawn)
public:
    APooledPawnBase() = default;

    void BeginPlay() override;
};
