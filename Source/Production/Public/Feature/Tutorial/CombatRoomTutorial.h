// ACombatRoomTutorial: a combat room that teaches while it fights. It answers the player's events
// with one-time event tips through the player controller (the ignite gauge is full, an enemy can be
// drained, the player is low on hit points, the player overheated), each at most once per its
// cooldown.
//
// Rules a caller must know:
// - A tip type without an entry in OneTimeEventTutorialTips, or whose cooldown runs, shows nothing.
// - The cooldown starts as soon as a tip is asked for (even when another tip on screen keeps it
//   from showing); a cooldown of zero never blocks.
// - Another one-time tip on screen wins, except for the overheat tip, which replaces it.
// - The room's end and its end of play close the shown tip (end only) and drop every cooldown.
// - Needs the first player controller to be the game's own; without it nothing is shown.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameCore/Types/TutorialTypes.h"

class AControllerPlayerBase;

enum class EOneTimeEventTutorialTip : uint8
{
    None = 0,
    IgniteGaugeFull = 1,
    QiDrain = 2,
    QiDrainOnLowHp = 3,
    PlayerOverheat = 4,
};
DECLARE_ENUM(EOneTimeEventTutorialTip)

struct PRODUCTION_API OneTimeEventTutorialTip
{
    DECLARE_STRUCT(OneTimeEventTutorialTip)
    // The tip's identity and the tutorial flag it records.
    FName TutorialFlag;
    ::TutorialTextData TextData;
    float DisplayDuration = 0.0f;
    float CooldownTime = 0.0f;
    bool bIgnoreTutorialSetting = false;
};

class PRODUCTION_API ACombatRoomTutorial : public ACombatRoom
{
    DECLARE_CLASS(ACombatRoomTutorial, ACombatRoom)
public:
    ACombatRoomTutorial();
    explicit ACombatRoomTutorial(const FObjectInitializer& ObjectInitializer);

    // The hit-point fraction at or below which a hit the player survives shows the low-hit-point tip.
    float HpPercentThatConsideredAsLow = 0.3f;
    TMap<EOneTimeEventTutorialTip, OneTimeEventTutorialTip> OneTimeEventTutorialTips;

    void ShowOneTimeEventTip(EOneTimeEventTutorialTip Type, bool bReplaceShown);
    void OnTipCooldownEnded(EOneTimeEventTutorialTip Type);
    void ClearTipCooldowns();
    // Closes whichever one-time event tip the controller shows or waits to show.
    void CloseCurrentOneTimeTip();
    bool IsTipCoolingDown(EOneTimeEventTutorialTip Type) const { return TipCooldowns.Contains(Type); }

    void OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                            const DamageResult& Result) override;
    void OnPlayerDeath() override;
    void OnPlayerIgnitableHit() override;
    void OnQiOrbSpawned(const QiDrainData& QiDrain) override;
    void OnPlayerIgniteGaugeDecreasedFromFull() override;
    void OnPlayerIgniteGaugeFull() override;
    void OnPlayerOverheated(float OverheatDamage) override;
    void OnEnterCombatRoomState(ECombatRoomState State, int32 Wave) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

private:
    AControllerPlayerBase* GetTipController() const;
    // Closes the tip of the type when the room has one for it.
    void CloseTip(EOneTimeEventTutorialTip Type);

    TMap<EOneTimeEventTutorialTip, FTimerHandle> TipCooldowns;
};
