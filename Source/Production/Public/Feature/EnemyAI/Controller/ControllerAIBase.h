// AControllerAIBase: the controller of every enemy. It tells its pawn which actors its perception
// updated (OnAIPerceptionTargetUpdated); the enemy decides from them whom to attack.
#pragma once

#include "AIController.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnAIPerceptionTargetUpdated, const TArray<AActor*>&,
                                            UpdatedActors);

class PRODUCTION_API AControllerAIBase : public AAIController
{
    DECLARE_CLASS(AControllerAIBase, AAIController)
public:
    AControllerAIBase();
    explicit AControllerAIBase(const FObjectInitializer& ObjectInitializer);

    FOnAIPerceptionTargetUpdated OnAIPerceptionTargetUpdated;
};
