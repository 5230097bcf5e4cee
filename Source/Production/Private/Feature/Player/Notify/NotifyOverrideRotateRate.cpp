/*
 * Replaces the player's movement rotation rate for the span of a notify state. NotifyBegin raises
 * the OverrideRotateRate counter and sets the new rate; NotifyEnd lowers the counter and restores
 * the default once no window is active. Keeping the count on the character lets windows from
 * several notifies overlap.
 */
#include "Feature/Player/Notify/NotifyOverrideRotateRate.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyOverrideRotateRate, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OverrideRotateRate, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyOverrideRotateRate::GetNotifyName() const
{
    return TEXT("Override Rotate Rate");
}

void UNotifyOverrideRotateRate::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            float TotalDuration,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    // Raised before the movement component is looked up, because NotifyEnd lowers the counter
    // whether or not there is a component.
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::OverrideRotateRate));
    if (UDesiredMovementComponent* DesiredMovement = Player->GetDesiredMovementComponent())
    {
        // The rate is overwritten without saving the previous one, so among overlapping windows
        // the latest to begin sets the speed.
        DesiredMovement->SetMovementRotationRate(OverrideRotateRate);
    }
}

void UNotifyOverrideRotateRate::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    const int32 Counter = static_cast<int32>(EPlayerNotifyType::OverrideRotateRate);
    // Lowering has to come before the check below, or this window would count itself as still
    // running. With two windows open, the first end leaves one active and the rate stays; the
    // second leaves none and the default returns.
    Player->LowerNotifyCharacter(Counter);
    UDesiredMovementComponent* DesiredMovement = Player->GetDesiredMovementComponent();
    // A window still running keeps its rate.
    if (DesiredMovement && !Player->IsNotifyCharacterActive(Counter))
    {
        // Goes back to the component's default and not to the rate found at begin, which could
        // have been another window's override.
        DesiredMovement->SetMovementRotationRate(DesiredMovement->GetDefaultMovementRotationRate());
    }
}
