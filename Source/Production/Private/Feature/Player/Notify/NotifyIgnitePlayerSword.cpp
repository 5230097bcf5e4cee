/*
 * Sets the player's sword burning during an animation span, either at once or after a damage
 * result that qualifies. In the second mode the begin call binds a handler to the player's damage
 * event and lists the player in BoundPlayers. The handler ignites and unbinds on the first result
 * that passes its checks, and the end call unbinds if that never happened.
 */
#include "Feature/Player/Notify/NotifyIgnitePlayerSword.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

namespace
{
// Binding and removal both go by this name, so it must match the function registered for
// reflection below.
const FName HandleDamageResultName(TEXT("HandleDamageResult"));

bool OwnsBurningStatePassive(const ACharacterPlayerBase& Player)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(&Player);
    const FGameplayTag Tag =
        Skills ? Skills->GetSkillTag(FName(UNotifyIgnitePlayerSword::BurningStatePassive)) : FGameplayTag();
    // Skills needs no null check here: without the subsystem the tag is empty, and the first test
    // stops the evaluation.
    return Tag.IsValid() && Skills->IsSkillOwned(Tag, 0);
}
} // namespace

IMPLEMENT_CLASS(UNotifyIgnitePlayerSword, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ConsumeIgniteStacks, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIgniteSwordEvenNotHit, CPF_Edit | CPF_BlueprintVisible);
    // BindUFunction finds its target by name through reflection, so the handler depends on this
    // registration.
    REFLECT_FUNCTION(Class, HandleDamageResult, {"Result"}, FUNC_BlueprintCallable);
}

void UNotifyIgnitePlayerSword::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float TotalDuration,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player)
    {
        return;
    }
    // This mode ignites straight away and binds nothing. It asks for neither the passive skill nor
    // a sufficient number of stacks.
    if (bIgniteSwordEvenNotHit)
    {
        Ignite(*Player);
        return;
    }
    FScriptDelegate Handler;
    Handler.BindUFunction(this, HandleDamageResultName);
    // A repeated begin does not bind the handler twice, so one damage result is handled once.
    Player->OnEventDamageResult.AddUnique(Handler);
    BoundPlayers.AddUnique(Player);
}

void UNotifyIgnitePlayerSword::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (Player && !bIgniteSwordEvenNotHit)
    {
        Unbind(*Player);
    }
}

void UNotifyIgnitePlayerSword::HandleDamageResult(const DamageResult& Result)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Result.DamageOwner.Get());
    // The notify object can serve several players, so the result must come from one that is bound
    // at present. The passive skill is checked per result, not when the window opens.
    if (!Player || !BoundPlayers.Contains(Player) || !OwnsBurningStatePassive(*Player))
    {
        return;
    }
    // Returning here keeps the binding, so a later result in the same window can still succeed.
    // With ConsumeIgniteStacks at 2, a hit made with 1 stack is passed over, and the next hit with
    // 2 stacks ignites.
    if (Player->GetIgniteStacksCount() < ConsumeIgniteStacks ||
        (Result.Resolve == EDamageResolve::Miss && !bIgniteSwordEvenNotHit))
    {
        return;
    }
    Ignite(*Player);
    // Limits the window to one ignition; further hits find no handler.
    Unbind(*Player);
}

void UNotifyIgnitePlayerSword::Ignite(ACharacterPlayerBase& Player) const
{
    // A setting of 0 ignites without spending any stacks.
    if (ConsumeIgniteStacks > 0)
    {
        Player.ConsumeIgniteStacks(ConsumeIgniteStacks);
    }
    // The buff starts or is refreshed whether or not the stacks could be spent.
    if (Player.IsBurningBuffActive())
    {
        // A buff that is already running is refreshed through the gauge and not activated a second
        // time.
        Player.ResetIgniteGauge(true);
        return;
    }
    Player.ActivateBurningBuff(1.0f);
}

void UNotifyIgnitePlayerSword::Unbind(ACharacterPlayerBase& Player)
{
    // Removing the player from the list decides whether there is a binding to undo. After a
    // successful hit, NotifyEnd comes here again, finds no entry and leaves the event alone.
    if (BoundPlayers.Remove(&Player) > 0)
    {
        Player.OnEventDamageResult.Remove(this, HandleDamageResultName);
    }
}
