/*
 * Records, per mesh, how much of the animation is left when a watching window opens, and forgets
 * it when the window ends. GetRemainingTime returns this stored value, which is not counted down
 * as the animation plays. The conditions and reactions in Actions are exposed as properties but
 * not evaluated by these methods.
 */
#include "Feature/CombatNotify/MontageControl/NotifyStateAIWatching.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

#include <algorithm>

IMPLEMENT_STRUCT(WatchingActionSet, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bUseDistanceCondition, Edit);
    REFLECT_PROPERTY(Struct, bInverseDistanceCondition, Edit);
    REFLECT_PROPERTY(Struct, InDistance, Edit);
    REFLECT_PROPERTY(Struct, bUseStateCondition, Edit);
    REFLECT_PROPERTY(Struct, PlayerState, Edit);
    REFLECT_PROPERTY(Struct, Reaction, Edit);
    REFLECT_PROPERTY(Struct, DelayTime, Edit);
}

IMPLEMENT_CLASS(UNotifyStateAIWatching, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsShowDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Actions, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyStateAIWatching::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (!MeshComp)
    {
        return;
    }
    const FAnimNotifyEvent* Event = EventReference.GetNotify();
    // Measured to the end of the animation, not of the window: a 3.0 second animation with the
    // notify at 1.2 gives 1.8, even if the window lasts 0.5. TotalDuration is used when the
    // animation or event is absent.
    const float Remaining =
        Animation && Event ? Animation->GetPlayLength() - Event->GetTriggerTime() : TotalDuration;
    // Add overwrites the value if begin runs again for the same mesh. The clamp covers a trigger
    // time past the animation's end.
    RemainingTimes.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), std::max(Remaining, 0.0f));
}

void UNotifyStateAIWatching::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    RemainingTimes.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
}

float UNotifyStateAIWatching::GetRemainingTime(const USkeletalMeshComponent* MeshComp) const
{
    const float* Remaining = RemainingTimes.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    // Zero can mean no open window as well as no time left.
    return Remaining ? *Remaining : 0.0f;
}
