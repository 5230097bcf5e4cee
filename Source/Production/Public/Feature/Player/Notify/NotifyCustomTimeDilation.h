// NotifyCustomTimeDilation: asks slow time for the length of a montage window: for the whole
// world, the world except the player, or the animated character alone. Filters can skip the
// window (the player's overheat, the player's or the enemy's state type, the last hit's tags).
//
// Rules a caller must know:
// - Each owner (mesh) of the window holds a request of its own, so overlapping windows of
//   different characters never share or end each other's request; an owner whose begin was
//   skipped ends nothing.
// - The Local context slows only the owner; the world stays at 1.0.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "GameplayTagQuery.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UCurveFloat;

enum class ETimeDilationContext : uint8
{
    Global = 0,
    GlobalExceptPlayer = 1,
    Local = 2,
};
DECLARE_ENUM(ETimeDilationContext)

class PRODUCTION_API NotifyCustomTimeDilation : public UAnimNotifyState
{
    DECLARE_CLASS(NotifyCustomTimeDilation, UAnimNotifyState)
public:
    float StartTimeDilation = 1.0f;
    float EndTimeDilation = 1.0f;
    EAlphaBlendOption BlendOption = EAlphaBlendOption::Custom;
    UCurveFloat* Curve = nullptr;
    bool bCheckOverheat = false;
    // Bit masks of EFSMPlayerStateType / EFSMAIStateType (types 0 to 30); 0 means any.
    int32 OnlyInPlayerStateTypes = 0;
    int32 OnlyInAIStateTypes = 0;
    FGameplayTagQuery LastTakenDamageHitTagQuery;
    bool bIsFirstPriority = false;
    ETimeDilationContext TimeDilationContext = ETimeDilationContext::Global;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // The requester that stands for this window on the mesh, or null while it holds none.
    UObject* FindRequester(const USkeletalMeshComponent* MeshComp) const;

private:
    TMap<TWeakObjectPtr<const USkeletalMeshComponent>, TWeakObjectPtr<UObject>> Requesters;

    bool ShouldSkip(const AActor* Owner) const;
};
