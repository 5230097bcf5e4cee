// UNotifyLineTraceAttack: an enemy's one-shot attack along the line to its attacking target. The
// line runs on TraceChannel and stops at the first of the listed object types or the target that
// blocks it; that hit is reported to the enemy.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/DamageCalculation.h"

class PRODUCTION_API UNotifyLineTraceAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyLineTraceAttack, UAnimNotify)
public:
    // Object types that may stop the line (besides the target).
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    ECollisionChannel TraceChannel = ECC_WorldStatic;
    ::DamageCalculation DamageCalculation;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

// A debugging aid: the same line, by object type, drawn while the state runs; no gameplay effect.
class PRODUCTION_API UNotifyStateDebugDrawLineTrace : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateDebugDrawLineTrace, UAnimNotifyState)
public:
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
};
