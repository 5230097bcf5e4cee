/*
 * Marks a span of an animation on the player with one counter for each enabled movement axis.
 * NotifyBegin raises the counters and NotifyEnd lowers them, so the state lives on the character
 * and the notify itself remembers nothing. The two axis flags must therefore read the same at both
 * ends for the calls to pair up.
 */
#include "Feature/Player/Notify/NotifyInverseInputRawMovement.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyInverseInputRawMovement, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsInverseMoveRight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsInverseMoveForward, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}

// The counter calls on the player take an int32, so the enum values are converted once here and
// both ends use the same constants.
constexpr int32 MoveRightCounter = static_cast<int32>(EPlayerNotifyType::InverseRawInputMoveRight);
constexpr int32 MoveForwardCounter = static_cast<int32>(EPlayerNotifyType::InverseRawInputMoveForward);
} // namespace

void UNotifyInverseInputRawMovement::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                 UAnimSequenceBase* Animation, float TotalDuration,
                                                 const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    // An empty GetNotifyCharacter() ends the begin with nothing raised, so NotifyEnd can run
    // without a matching raise.
    if (!Player || Player->GetNotifyCharacter().IsEmpty())
    {
        return;
    }
    if (bIsInverseMoveRight)
    {
        Player->RaiseNotifyCharacter(MoveRightCounter);
    }
    if (bIsInverseMoveForward)
    {
        Player->RaiseNotifyCharacter(MoveForwardCounter);
    }
}

void UNotifyInverseInputRawMovement::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    // The active check covers a begin that returned early: lowering happens only on a counter that
    // is raised at this moment.
    if (bIsInverseMoveRight && Player->IsNotifyCharacterActive(MoveRightCounter))
    {
        Player->LowerNotifyCharacter(MoveRightCounter);
    }
    if (bIsInverseMoveForward && Player->IsNotifyCharacterActive(MoveForwardCounter))
    {
        Player->LowerNotifyCharacter(MoveForwardCounter);
    }
}
