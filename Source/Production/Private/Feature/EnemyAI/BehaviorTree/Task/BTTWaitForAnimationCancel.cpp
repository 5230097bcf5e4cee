/*
 * Tracks whether an enemy's animation cancel window is open by subscribing to the event on the
 * character. Watching stores the character and the subscription handle, the handler turns each
 * relevant change into bCancelAllowed, and stopping uses the stored pair to unsubscribe.
 */
#include "Feature/EnemyAI/BehaviorTree/Task/BTTWaitForAnimationCancel.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitForAnimationCancel, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimationToCancel, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelMode, Edit);
    REFLECT_PROPERTY(Class, CancelEventName, Edit);
    REFLECT_PROPERTY(Class, bIsCancelOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, bCancelOnLoopAnimation, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
}

void UBTTWaitForAnimationCancel::WatchAnimationCancelWindow(ACharacterBase* Enemy)
{
    // On a change of enemy the old subscription must go before Character is overwritten, because
    // removal looks the old enemy up through Character.
    if (Character.Get() != Enemy)
    {
        StopWatchingAnimationCancelWindow();
        Character = Enemy;
    }
    // A valid handle means this enemy is already watched, so repeated calls do not subscribe
    // twice.
    if (!Enemy || CancelWindowHandle.IsValid())
    {
        return;
    }
    CancelWindowHandle = Enemy->OnAnimationCancelWindowChanged.AddWeakLambda(
        this, [this](bool bOpen) { HandleAnimationCancelWindowChanged(bOpen); });
}

void UBTTWaitForAnimationCancel::StopWatchingAnimationCancelWindow()
{
    if (ACharacterBase* Enemy = Character.Get())
    {
        Enemy->OnAnimationCancelWindowChanged.Remove(CancelWindowHandle);
    }
    // Reset even when the enemy is gone; a leftover handle would look like a live subscription and
    // block the next watch.
    CancelWindowHandle.Reset();
}

void UBTTWaitForAnimationCancel::HandleAnimationCancelWindowChanged(bool bOpen)
{
    const ACharacterBase* Enemy = Character.Get();
    if (!Enemy || !IsWatchedAnimationPlaying(*Enemy))
    {
        return;
    }
    bCancelAllowed = bOpen;
}

bool UBTTWaitForAnimationCancel::IsWatchedAnimationPlaying(const ACharacterBase& Enemy) const
{
    // With no montage chosen, whatever the enemy plays counts as the watched animation.
    if (!AnimationToCancel)
    {
        return true;
    }
    const USkeletalMeshComponent* Mesh = Enemy.GetMesh();
    const UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
    return AnimInstance && AnimInstance->Montage_IsPlaying(AnimationToCancel);
}
