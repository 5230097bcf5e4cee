/*
 * Restores a share of the interacting player's maximum health and qi, each only if its flag is
 * set, then reports the gains and calls OpenSwitcherOrFinish. Without an interacting player it
 * changes nothing, and the spot is not marked as interacted.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeHealingSpot.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeHealingSpot, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealthRestoreFraction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiRestoreFraction, CPF_Edit | CPF_BlueprintVisible);
}

bool ARoguelikeHealingSpot::RestoreAtSpot()
{
    ACharacterPlayerBase* Player = GetInteractingPlayer();
    if (!Player)
    {
        return false;
    }
    SetIsInteracted(true);
    // Read before anything is added, so that the notice below carries the measured change and not
    // the requested amount.
    const float HitPointsBefore = Player->GetHitPoint();
    const int32 QiBefore = Player->GetQiValue();
    if (bHPRestore)
    {
        const float Fraction = FMath::Clamp(HealthRestoreFraction, 0.0f, 1.0f);
        // Rounded up, so a small fraction still restores something: a maximum of 95 at 0.5 gives
        // 47.5, which becomes 48.
        Player->AddHitPoint(FMath::CeilToFloat(Player->GetMaxHitPoint() * Fraction), EHealType::Default);
    }
    if (bQiRestore)
    {
        const float Fraction = FMath::Clamp(QiRestoreFraction, 0.0f, 1.0f);
        Player->AddQi(FMath::CeilToInt(float(Player->GetMaxQiValue()) * Fraction));
    }
    FRoguelikeRunEvents::Broadcast(
        URoguelikeSubsystem::GetRoguelikeSubsystem(this), ERoguelikeRunNotice::RunHealed, FName(*GetName()),
        FMath::RoundToInt(Player->GetHitPoint() - HitPointsBefore), Player->GetQiValue() - QiBefore);
    OnAnyHealingSpotRestored().Broadcast(*this, *Player);
    OpenSwitcherOrFinish();
    return false;
}
