// UPlayerSwordStanceComponent: whether the player's sword is in its hand or sheathed, and the
// stance machine between the two (Sheathed, Drawing, Drawn, Sheathing). Each stance change is told
// to native listeners with the in-hand and hidden flags. This first version keeps the stance,
// the state type it was last told and the sheath requests; the draw and sheath montages come with
// the stance machine.
// A player state asks it (StartStateRuleTransition) before playing its montage; each request is
// answered exactly once, at once with success while no stance rule is authored.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Templates/Function.h"

class UAnimMontage;

enum class ESwordStance : uint8
{
    Sheathed = 0,
    Drawing = 1,
    Drawn = 2,
    Sheathing = 3,
};
DECLARE_ENUM(ESwordStance)

// The sword's stance changed: in hand, hidden.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSwordStanceChanged, bool, bool);

class PRODUCTION_API UPlayerSwordStanceComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerSwordStanceComponent, UActorComponent)
public:
    using FStanceCallback = TFunction<void(bool bSuccess)>;

    // No stance rules are authored yet, so no change is ever due: the callback runs at once
    // with success.
    void StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback);

    FOnSwordStanceChanged OnSwordStanceChanged;

    ESwordStance GetCurrentStance() const { return CurrentStance; }
    bool IsSwordInHand() const
    {
        return CurrentStance == ESwordStance::Drawing || CurrentStance == ESwordStance::Drawn;
    }
    bool IsSwordHidden() const { return bSwordHidden; }
    // Moves to the stance and tells the listeners when it changed.
    void SetStance(ESwordStance NewStance);
    // Applies the stance rule of the new player state type (the type is kept).
    void OnPlayerStateTypeChanged(EFSMPlayerStateType NewType);
    EFSMPlayerStateType GetLastStateType() const { return LastStateType; }
    int32 GetStateTypeNoticeCount() const { return StateTypeNoticeCount; }
    // Sheathes the sword (with its animation when bPlayAnimation); nothing while sheathed.
    void RequestSheath(bool bPlayAnimation);
    int32 GetSheathRequestCount() const { return SheathRequestCount; }

private:
    ESwordStance CurrentStance = ESwordStance::Sheathed;
    EFSMPlayerStateType LastStateType = EFSMPlayerStateType::Idle;
    int32 StateTypeNoticeCount = 0;
    int32 SheathRequestCount = 0;
    bool bSwordHidden = false;
};
