// The player's sword: forced stances, sheathing and disarming, its visibility, the counted switch
// that disables the sword effect, and the perfect-dodge sphere's window.
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerSword, Log, All);

namespace
{
constexpr uint8 MaxSwordEffectDisableCount = 255;
}

void ACharacterPlayerBase::ForceSwordStance(ESwordStance Stance)
{
    if (SwordStanceComp)
    {
        SwordStanceComp->ForceStance(Stance);
    }
}

void ACharacterPlayerBase::SetIsDrawingSwordLegacy(bool bDrawn)
{
    ForceSwordStance(bDrawn ? ESwordStance::Drawn : ESwordStance::Sheathed);
}

bool ACharacterPlayerBase::IsSwordInHand() const
{
    // Without a sword component this reads a default-constructed SwordStanceSummary, so that
    // type's defaults decide the answer.
    return GetSwordStanceSummary().bInHand;
}

void ACharacterPlayerBase::RequestSheathSword(bool bPlayAnimation)
{
    if (SwordStanceComp)
    {
        SwordStanceComp->RequestSheath(bPlayAnimation);
    }
}

void ACharacterPlayerBase::Disarm(bool bPlayDisarmAnimation, bool bIsDeactivateBurningBuff)
{
    // The buff can end only on the way out of Combat. When the mode is already Normal the flag has
    // no effect, while the timer reset and the sheathing request below happen in either case.
    if (PlayerActionMode == EPlayerActionMode::Combat)
    {
        SetActionModeNormal();
        if (bIsDeactivateBurningBuff)
        {
            DeactivateBurningBuff();
        }
    }
    CurrentBackToNormalModeTime = 0.0f;
    RequestSheathSword(bPlayDisarmAnimation);
}

void ACharacterPlayerBase::SetSwordHidden(bool bSwordHidden)
{
    if (SwordStanceComp)
    {
        SwordStanceComp->SetHidden(bSwordHidden);
    }
}

bool ACharacterPlayerBase::IsSwordHidden() const
{
    return SwordStanceComp && SwordStanceComp->IsSwordHidden();
}

void ACharacterPlayerBase::SetDisableSwordEffect(bool bIsDisableEffect)
{
    // An enable without an outstanding disable is ignored; counting below zero would wrap and
    // leave the effect disabled.
    if (!bIsDisableEffect && SwordEffectDisableCount == 0)
    {
        return;
    }
    if (bIsDisableEffect && SwordEffectDisableCount == MaxSwordEffectDisableCount)
    {
        // One more would wrap to zero and switch the effect back on while requests are out.
        UE_LOG(LogPlayerSword, Warning,
               TEXT("%s: %d requests already disable the sword effect; this one is not counted"), *GetName(),
               static_cast<int32>(MaxSwordEffectDisableCount));
        return;
    }
    // The event fires only when the count leaves or reaches zero. Two disables and two enables
    // take it through 1, 2, 1, 0: the first step reports true, the last reports false, and the two
    // between are silent. Each disable therefore needs its own enable.
    const bool bWasDisabled = SwordEffectDisableCount != 0;
    SwordEffectDisableCount = bIsDisableEffect ? SwordEffectDisableCount + 1 : SwordEffectDisableCount - 1;
    const bool bDisabled = SwordEffectDisableCount != 0;
    if (bDisabled != bWasDisabled)
    {
        OnEventForceDisableSwordEffect(bDisabled);
    }
}

void ACharacterPlayerBase::OnEventForceDisableSwordEffect(bool bIsDisableEffect)
{
    DispatchScriptEvent(this, TEXT("OnEventForceDisableSwordEffect"), bIsDisableEffect);
}

SwordStanceSummary ACharacterPlayerBase::GetSwordStanceSummary() const
{
    return SwordStanceComp ? SwordStanceComp->GetStanceSummary() : SwordStanceSummary();
}

// The callback may be empty. With a component it is moved on, so ownership passes to the
// transition and it must not be used here afterwards.
void ACharacterPlayerBase::StartSwordStanceTransition(UAnimMontage* Montage, TFunction<void(bool)> Callback)
{
    if (SwordStanceComp)
    {
        SwordStanceComp->StartStateRuleTransition(Montage, MoveTemp(Callback));
        return;
    }
    // With no component there is no transition to wait for, so the callback runs at once, before
    // this function returns, and receives true. Callers must be ready for that immediate call.
    if (Callback)
    {
        Callback(true);
    }
}

void ACharacterPlayerBase::OpenPerfectDodgeWindow(ESimpleDirection Type)
{
    if (PerfectDodgeCollisionComp)
    {
        PerfectDodgeCollisionComp->OpenWindow(Type);
    }
}

void ACharacterPlayerBase::ClosePerfectDodgeWindow()
{
    if (PerfectDodgeCollisionComp)
    {
        PerfectDodgeCollisionComp->CloseWindow();
    }
}

// Without the dodge sphere no hit can count as being on it, so the answer is false.
bool ACharacterPlayerBase::IsPerfectDodgeCollisionHit(const FHitResult& HitResult) const
{
    return PerfectDodgeCollisionComp && PerfectDodgeCollisionComp->IsHitOnSphere(HitResult);
}
