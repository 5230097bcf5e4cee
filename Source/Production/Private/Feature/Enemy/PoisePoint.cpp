/*
 * Keeps a poise value that drains over time, and a pause timer that holds the drain back. Each
 * update works on one of the two and then calls a hook; the AI variant uses the hook to refill the
 * pause while its enemy is in certain states.
 */
#include "Feature/Enemy/PoisePoint.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPoisePoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PoisePoint, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PoisePointPauseTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PoisePointRegenerationSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetPoisePointRegeneration, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetPoisePointRegeneration, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetValue, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UAIPoisePoint, "/Script/Production") {}

UPoisePoint::UPoisePoint()
{
    PoisePoint.MaxValue = 100.0f;
    PoisePointPauseTime.MaxValue = 1.0f;
}

void UPoisePoint::ResetValue()
{
    PoisePoint.SetValue(PoisePoint.MinValue);
    PoisePointPauseTime.SetValue(PoisePointPauseTime.MinValue);
}

void UPoisePoint::UpdatePoise(float DeltaTime)
{
    // Only one branch runs per update, so the update in which the pause runs out does not drain
    // yet.
    if (PoisePointPauseTime.Value <= 0.0f)
    {
        DecayPoise(DeltaTime);
    }
    else
    {
        CountDownPause(DeltaTime);
    }
    AfterPoiseUpdate(DeltaTime);
}

void UPoisePoint::DecayPoise(float DeltaTime)
{
    if (PoisePoint.Value > 0.0f)
    {
        // Regeneration lowers the value: from 60 at speed 20, an update of 0.5 seconds asks for
        // 50.
        PoisePoint.SetValue(PoisePoint.Value - DeltaTime * PoisePointRegenerationSpeed);
    }
}

void UPoisePoint::CountDownPause(float DeltaTime)
{
    if (PoisePointPauseTime.Value > 0.0f)
    {
        PoisePointPauseTime.SetValue(PoisePointPauseTime.Value - DeltaTime);
    }
}

void UAIPoisePoint::AfterPoiseUpdate(float DeltaTime)
{
    (void)DeltaTime;
    // The enemy is found through the outer object, so the refill works only if this object was
    // created with the enemy as its outer.
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetOuter());
    if (!Enemy)
    {
        return;
    }
    const EFSMAIStateType State = Enemy->GetCurrentStateType();
    if (State == EFSMAIStateType::Action || State == EFSMAIStateType::Hurt ||
        State == EFSMAIStateType::GuardBreak)
    {
        // This runs after the countdown and undoes it, so the full pause starts only once the
        // enemy leaves these states.
        PoisePointPauseTime.SetValue(PoisePointPauseTime.MaxValue);
    }
}
