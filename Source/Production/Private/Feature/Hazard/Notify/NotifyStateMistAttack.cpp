/*
 * Spawns mist at the listed sockets again and again while the animation window ticks, with a pause
 * of SpawnDelayTime between bursts. The notify object keeps a separate countdown for each mesh, so
 * casters playing the same animation do not use up each other's delay.
 */
#include "Feature/Hazard/Notify/NotifyStateMistAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Hazard/MistAttackBulletBase.h"
#include "Feature/Hazard/Notify/NotifyMistAttack.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateMistAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MistAttackClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Sockets, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpawnDelayTime, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyStateMistAttack::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    if (!MeshComp || !MeshComp->GetOwner())
    {
        return;
    }
    // Casters that are gone leave no countdown behind.
    for (auto It = SpawnCountdown.CreateIterator(); It; ++It)
    {
        if (!It->Key.IsValid())
        {
            It.RemoveCurrent();
        }
    }
    // A mesh seen for the first time starts at zero and so spawns on its first tick. With a delay
    // of 0.5 and frames of 0.2 the countdown then runs 0.3, 0.1, -0.1 and fires on the third tick.
    float& Countdown = SpawnCountdown.FindOrAdd(MeshComp);
    Countdown -= FrameDeltaTime;
    if (Countdown > 0.0f)
    {
        return;
    }
    UNotifyMistAttack::SpawnAtSockets(MeshComp, MistAttackClass.Get(), Sockets);
    Countdown = SpawnDelayTime;
}
