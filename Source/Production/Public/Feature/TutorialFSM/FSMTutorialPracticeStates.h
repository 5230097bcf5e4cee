// The tutorial's practice states: the player does what the topic teaches while the goal line
// shows the running score. Most count the player's landed hits that meet a condition (the
// player's state, a relevant action seen, a full ignite gauge, the Cindervane buff); one counts
// frames of the burning buff, one counts entries into a player state, and free practice keeps
// qi regenerating and has no success.
//
// Rules a caller must know:
// - Each visit starts afresh: initialised holds the player, clears the score and success and
//   applies the resets in the order health, qi, burning buff, ignite gauge.
// - Hits are marked by the player's damage results (a Miss marks nothing, and a later result of
//   the same frame overwrites an earlier one) and evaluated once on the next update, reading the
//   player's state then. Any number of hits in one frame is one evaluation.
// - Success (bIsSuccess) is set once CurrentCount reaches RequireCount, also by a hit that did
//   not count: with RequireCount 0 the first evaluated hit succeeds.
// - UFSMTutorialStateCount forgets a relevant action seen as soon as the player leaves
//   RequireStateType; with bIsOnlyOneTime a hit counts only once per entry into that state.
// - UFSMTutorialSkillAttackCombo counts a hit when the player's state type is RequireStateType;
//   its other fields (LightAttackComboIndex, DelayUpdateWidgetIfFail, the combo timer) are kept
//   for content and read by no native code.
// - UFSMTutorialCindervaneBuff keeps the buff on and the gauge at its floor while it runs, and at
//   its end empties the gauge and restores the configuration id the player had before.
// - Qi regenerates one point per RegenerateQiDuration below the maximum, the first a full period
//   after qi drops; free practice's countdown is never reset, so on its first visit the first point
//   comes on the first frame below the maximum. Free practice's burning-gauge fields are read by
//   no native code.
// - Without a player (or one that is not the game's player) nothing is bound, reset or counted;
//   without a goal panel counting goes on and nothing is shown.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/TutorialFSM/FSMTutorialStates.h"
#include "UObject/WeakObjectPtr.h"

class UWidgetGoalTutorial;

class PRODUCTION_API UFSMTutorialPractice : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialPractice, UFSMTutorialBase)
public:
    bool bResetPlayerHealth = false;
    bool bResetPlayerQi = false;
    bool bResetPlayerCindervaneBuff = false;
    bool bResetPlayerIgnite = false;
    int32 RequireCount = 0;
    bool bIsSuccess = false;
    bool bIsHit = false;

    TWeakObjectPtr<ACharacterPlayerBase> Player;
    int32 CurrentCount = 0;
    TWeakObjectPtr<UWidgetGoalTutorial> GoalWidget;

    ETutorialState GetTutorialState() const override { return ETutorialState::TutorialPractice; }
    bool IsSuccess() const { return bIsSuccess; }

    // Whether the hit being evaluated counts.
    virtual bool CheckPracticeCondition() const { return true; }
    // After every evaluated hit.
    virtual void OnPracticeHitEvaluated() {}
    // Shows CurrentCount of RequireCount on the goal line.
    virtual void UpdateGoalWidget();
    // Bound to the player's damage results.
    virtual void OnDamageResult(const DamageResult& Result);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMTutorialActivateBurningState : public UFSMTutorialPractice
{
    DECLARE_CLASS(UFSMTutorialActivateBurningState, UFSMTutorialPractice)
public:
    UFSMTutorialActivateBurningState() { RequireCount = 1; }

    bool bLastBuffActive = false;

    bool CheckPracticeCondition() const override { return false; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
};

class PRODUCTION_API UFSMTutorialSkillAttackCombo : public UFSMTutorialPractice
{
    DECLARE_CLASS(UFSMTutorialSkillAttackCombo, UFSMTutorialPractice)
public:
    EFSMPlayerStateType RequireStateType = EFSMPlayerStateType::Idle;
    int32 LightAttackComboIndex = 0;
    float DelayUpdateWidgetIfFail = 0.5f;

    bool CheckPracticeCondition() const override;
    void OnPracticeHitEvaluated() override;
    void ClearComboTimer();

protected:
    void OnStateEnd_Implementation() override;

private:
    FTimerHandle ComboTimerHandle;
};

class PRODUCTION_API UFSMTutorialStateCount : public UFSMTutorialPractice
{
    DECLARE_CLASS(UFSMTutorialStateCount, UFSMTutorialPractice)
public:
    bool IsAnyState = false;
    EFSMPlayerStateType RequireStateType = EFSMPlayerStateType::Idle;
    bool bCheckRelevantAction = false;
    EPlayerRelevantAction RequireRelevantAction = EPlayerRelevantAction::LightAttack;
    bool bIsOnlyOneTime = false;

    bool bRelevantActionSeen = false;
    bool bLeftRequiredState = false;
    EPlayerRelevantAction LastRelevantAction = EPlayerRelevantAction::LightAttack;

    void OnRelevantAction(EPlayerRelevantAction Action);
    bool CheckPracticeCondition() const override;
    void OnPracticeHitEvaluated() override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    FDelegateHandle RelevantActionHandle;
};

class PRODUCTION_API UFSMTutorialIgniteGauge : public UFSMTutorialStateCount
{
    DECLARE_CLASS(UFSMTutorialIgniteGauge, UFSMTutorialStateCount)
public:
    bool CheckPracticeCondition() const override;
};

class PRODUCTION_API UFSMTutorialGuardSkill : public UFSMTutorialStateCount
{
    DECLARE_CLASS(UFSMTutorialGuardSkill, UFSMTutorialStateCount)
public:
    float RegenerateQiDuration = 1.0f;
    float QiRegenerateCountdown = 0.0f;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
};

class PRODUCTION_API UFSMTutorialCindervaneBuff : public UFSMTutorialStateCount
{
    DECLARE_CLASS(UFSMTutorialCindervaneBuff, UFSMTutorialStateCount)
public:
    float MinIgniteValueRatio = 0.3f;
    float GoalIgniteValueRatio = 0.98f;
    FName PlayerConfigID = FName(TEXT("S-C01_BurningState"));

    float MinIgniteValue = 0.0f;
    TWeakObjectPtr<ACharacterPlayerBase> BuffPlayer;
    FName SavedConfigID;
    bool bBuffWasActive = false;

    // Keeps the gauge at its floor and the burning buff on.
    void KeepBuffActive();
    bool CheckPracticeCondition() const override;
    void OnPracticeHitEvaluated() override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMTutorialCheckPlayerState : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialCheckPlayerState, UFSMTutorialBase)
public:
    EFSMPlayerStateType State = EFSMPlayerStateType::Idle;
    int32 ExpectCount = 0;
    bool bResetPlayerHealth = false;
    bool bResetPlayerQi = false;
    bool bResetPlayerCindervaneBuff = false;
    bool bResetPlayerIgnite = false;

    TWeakObjectPtr<ACharacterPlayerBase> Player;
    int32 CurrentCount = 0;
    bool bSuccess = false;
    TWeakObjectPtr<UWidgetGoalTutorial> GoalWidget;
    EFSMPlayerStateType LastStateType = EFSMPlayerStateType::Idle;

    ETutorialState GetTutorialState() const override { return ETutorialState::TutorialPractice; }
    bool IsSuccess() const { return bSuccess; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMTutorialFreeAttackDefense : public UFSMTutorialBase
{
    DECLARE_CLASS(UFSMTutorialFreeAttackDefense, UFSMTutorialBase)
public:
    bool bResetPlayerHealth = false;
    bool bResetPlayerQitoMax = false;
    bool bResetPlayerCindervaneBuff = false;
    float RegenerateQiDuration = 1.0f;
    float RegenerateBurningGuadgeSpeed = 1.0f;
    float RegenerationBurningGauge = 100.0f;

    float QiRegenerateCountdown = 0.0f;
    TWeakObjectPtr<ACharacterPlayerBase> Player;

    ETutorialState GetTutorialState() const override { return ETutorialState::TutorialPractice; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
};
