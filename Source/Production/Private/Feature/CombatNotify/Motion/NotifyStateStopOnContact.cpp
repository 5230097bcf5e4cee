/*
 * Stops root motion from pushing a character further once something is close in front of it. Each
 * tick of the window traces forward, and a hit switches the anim instance to ignoring root motion.
 * The switch is not undone by later ticks that find nothing; only the end of the window sets root
 * motion again.
 */
#include "Feature/CombatNotify/Motion/NotifyStateStopOnContact.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateStopOnContact, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Distance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Wide, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CollisionProfile, CPF_Edit | CPF_BlueprintVisible);
}

// Casts three parallel lines from the actor's location, centre first and then one to each side,
// and stops at the first hit. With Distance 100 and Wide 30 the lines are 100 long and start 0, 30
// and -30 along the right vector.
bool UNotifyStateStopOnContact::HasContact(const ACharacterBase& Character) const
{
    const UWorld* World = Character.GetWorld();
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params;
    // The traces start inside the character's own collision, which would otherwise count as
    // contact.
    Params.AddIgnoredActor(&Character);
    const FVector Location = Character.GetActorLocation();
    const FVector Reach = Character.GetActorForwardVector() * Distance;
    const FVector Side = Character.GetActorRightVector() * Wide;
    for (const FVector& Start : {Location, Location + Side, Location - Side})
    {
        FHitResult Hit;
        if (World->LineTraceSingleByProfile(Hit, Start, Start + Reach, CollisionProfile, Params))
        {
            return true;
        }
    }
    return false;
}

void UNotifyStateStopOnContact::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float FrameDeltaTime,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    const ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    UAnimInstance* AnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    if (Character && AnimInstance && HasContact(*Character))
    {
        AnimInstance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    }
}

void UNotifyStateStopOnContact::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    UAnimInstance* AnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    if (FNotifyOwner::Character(MeshComp) && AnimInstance)
    {
        // Runs whether or not contact was found, and sets this fixed mode rather than one
        // remembered from before the window.
        AnimInstance->SetRootMotionMode(ERootMotionMode::RootMotionFromEverything);
    }
}
