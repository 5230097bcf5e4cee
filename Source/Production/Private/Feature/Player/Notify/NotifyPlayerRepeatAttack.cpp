/*
 * Replays a montage section for as long as the player's presses have earned more loops.
 * NotifyBegin subscribes OnTriggered to the input action, each trigger adds to the press count,
 * and NotifyEnd either jumps to LoopSectionName again or lets the montage go on at normal speed.
 * Both counts live on the character and so outlast each window. UNotifyResetPlayerRepeatAttack
 * sets them to zero and has to run between attacks, or the old counts carry over.
 */
#include "Feature/Player/Notify/NotifyPlayerRepeatAttack.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStatePlayerRepeatAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TriggerEvent, Edit);
    REFLECT_PROPERTY(Class, InputAction, Edit);
    REFLECT_PROPERTY(Class, InputRequire, Edit);
    REFLECT_PROPERTY(Class, InitialLoopCount, Edit);
    REFLECT_PROPERTY(Class, MaxLoopCount, Edit);
    REFLECT_PROPERTY(Class, LoopPlayRateScale, Edit);
    REFLECT_PROPERTY(Class, LoopSectionName, Edit);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    // NotifyBegin binds this function by name, so the registered name and the string used there
    // have to match.
    REFLECT_FUNCTION(Class, OnTriggered, {"InputActionInstance"});
}

IMPLEMENT_CLASS(UNotifyResetPlayerRepeatAttack, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifyPerformLightChargeAttack, "/Script/Production") {}

namespace
{
ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}
} // namespace

int32 UNotifyStatePlayerRepeatAttack::GetLoopLimit(int32 InputCount) const
{
    // Keeps zero out of the division below and stops a negative value from taking loops away; only
    // the initial loops remain, still under the maximum.
    if (InputRequire <= 0)
    {
        UE_LOG(LogPlayerInput, Warning, TEXT("%s: InputRequire %d is not above 0; presses earn no loops"),
               *GetNotifyName(), InputRequire);
        return FMath::Min(InitialLoopCount, MaxLoopCount);
    }
    // Integer division drops incomplete groups of presses. With InitialLoopCount 1, InputRequire 3
    // and MaxLoopCount 4, 5 presses give 1 + 1 = 2 loops, and 20 presses give 1 + 6 = 7, capped at
    // 4.
    return FMath::Min(InitialLoopCount + InputCount / InputRequire, MaxLoopCount);
}

void UNotifyStatePlayerRepeatAttack::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                 UAnimSequenceBase* Animation, float TotalDuration,
                                                 const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    // OnTriggered receives no mesh, so the player has to be kept here for it.
    CharacterPlayer = Player;
    // A subscription left from an earlier begin is dropped before its handle is overwritten;
    // otherwise it could no longer be removed and a press might count twice.
    Player->UnsubscribeFromAction(InputHandle);
    InputActionDelegate Delegate;
    Delegate.BindUFunction(this, FName(TEXT("OnTriggered")));
    InputHandle = Player->SubscribeToAction(InputAction, TriggerEvent, Delegate);
}

void UNotifyStatePlayerRepeatAttack::OnTriggered(const FInputActionInstance& InputActionInstance)
{
    (void)InputActionInstance;
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->SetRepeatAttackInputCount(Player->GetRepeatAttackInputCount() + 1);
    }
}

void UNotifyStatePlayerRepeatAttack::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    // Unsubscribing comes before the montage checks, so presses stop counting at the end of the
    // window even when one of them returns early.
    Player->UnsubscribeFromAction(InputHandle);
    InputHandle = FInputHandlerId();
    UAnimInstancePlayerBase* AnimInstance = Player->GetAnimInstancePlayerBase();
    UAnimMontage* Montage = AnimInstance ? AnimInstance->GetCurrentActiveMontage() : nullptr;
    if (!Montage)
    {
        return;
    }
    const int32 Loops = Player->GetRepeatAttackLoopCount();
    // Loops is the number of jumps already made. With a limit of 2, the jump is taken at 0 and 1
    // and refused at 2.
    if (Loops < GetLoopLimit(Player->GetRepeatAttackInputCount()))
    {
        Player->SetRepeatAttackLoopCount(Loops + 1);
        AnimInstance->Montage_JumpToSection(LoopSectionName, Montage);
        // The rate grows by a power with each loop: a scale of 1.1 gives 1.1 on the first jump,
        // 1.21 on the second and 1.331 on the third.
        AnimInstance->Montage_SetPlayRate(Montage,
                                          FMath::Pow(LoopPlayRateScale, static_cast<float>(Loops + 1)));
        return;
    }
    // Takes back the rate of the last loop, so the rest of the montage plays at normal speed.
    AnimInstance->Montage_SetPlayRate(Montage, 1.0f);
}

void UNotifyResetPlayerRepeatAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = PlayerOf(MeshComp))
    {
        // The two counts belong together: clearing only the presses would leave old loops to use
        // up the new limit, and clearing only the loops would let old presses earn loops again.
        Player->SetRepeatAttackInputCount(0);
        Player->SetRepeatAttackLoopCount(0);
    }
}
