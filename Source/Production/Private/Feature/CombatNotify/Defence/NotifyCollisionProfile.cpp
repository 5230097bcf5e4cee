/*
 * Swaps a character's collision profile at the start of the notify and again at its end, either to
 * EndCollision or back to the default. The character's list of active notify states settles
 * overlaps: an ending notify leaves the profile alone while another of its class is active.
 */
#include "Feature/CombatNotify/Defence/NotifyCollisionProfile.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCollisionProfile, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsReturnToDefaultAfter, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StartCollision, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndCollision, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyCollisionProfile::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          float TotalDuration,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    if (StartCollision.IsNone())
    {
        UE_LOG(LogCombatNotify, Warning, TEXT("%s on %s: no StartCollision; the capsule keeps its profile"),
               *GetNotifyName(), *Character->GetName());
    }
    else
    {
        Character->SetTransientCollisionProfile(StartCollision);
    }
    // Registered even when StartCollision is missing, so this notify still counts as active for
    // others of its class.
    Character->AddNotifyState(this);
}

void UNotifyCollisionProfile::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    // If A and B overlap and A ends first, the profile stays as it is; when B ends with no other
    // left, it applies its own end setting.
    if (!FNotifyOwner::HasOtherActiveNotifyState(*Character, GetClass(), this))
    {
        if (bIsReturnToDefaultAfter || EndCollision.IsNone())
        {
            // Falling back to the default is worth a warning only when bIsReturnToDefaultAfter did
            // not ask for it.
            UE_CLOG(!bIsReturnToDefaultAfter, LogCombatNotify, Warning,
                    TEXT("%s on %s: no EndCollision; the capsule takes its default profile"),
                    *GetNotifyName(), *Character->GetName());
            Character->RestoreCollisionProfile();
        }
        else
        {
            Character->SetTransientCollisionProfile(EndCollision);
        }
    }
    Character->RemoveNotifyState(this);
}
