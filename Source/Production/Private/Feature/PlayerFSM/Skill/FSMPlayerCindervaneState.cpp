/*
 * Gates and runs a skill state that the player reaches by pressing an input inside a timing
 * window. The transition listens to one input action and to two window events of the player, folds
 * them into flags, and lets CanEnterTransition read those flags together with the passive skills.
 * The state picks its montage while initializing, reports the action to analytics on begin, and
 * turns the player's activation event into a relevant-action broadcast. Both classes undo their
 * bindings through Unbind, which runs before binding again and once more at shutdown.
 */
#include "Feature/PlayerFSM/Skill/FSMPlayerCindervaneState.h"

#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/AnimationChooserTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"
#include "InputAction.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerCindervane, Log, All);

IMPLEMENT_CLASS(UFSMCindervaneTransition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, InputAction, Edit);
    REFLECT_PROPERTY(Class, bIsEasyMode, Edit);
    REFLECT_PROPERTY(Class, bCheckDisableBurstStrike, Edit);
    REFLECT_FUNCTION(Class, OnTriggerred, {"Instance"});
}

IMPLEMENT_CLASS(UFSMPlayerCindervaneState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
}

// ---- UFSMCindervaneTransition -------------------------------------------------------------------------

void UFSMCindervaneTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    // Drops bindings left from an earlier initialization, which would otherwise let one press or
    // window event reach the handlers twice.
    Unbind();
    bTriggered = false;
    bMissed = false;
    bInWindow = false;
    bInHitWindow = false;
    bHitWindowSeen = false;
    const UFSMPlayerStateNodeBase* Source = GetSourcePlayerState();
    // Read once per initialization: coming from an ignite skill changes how an earlier press is
    // treated and adds a passive requirement in CanEnterTransition.
    bFromIgniteSkill = Source && Source->GetPlayerStateType() == EFSMPlayerStateType::IgniteSkill;
    ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    // The handles belong to this player, so Unbind uses the pointer kept here instead of asking
    // Player again.
    BoundPlayer = Owner;
    WindowHandle =
        Owner->OnCindervaneWindowChanged.AddUObject(this, &UFSMCindervaneTransition::HandleCindervaneWindow);
    HitWindowHandle =
        Owner->OnBurstStrikeWindowChanged.AddUObject(this, &UFSMCindervaneTransition::HandleHitWindow);
    InputActionDelegate Started;
    // The handler is looked up by its reflected name, so this string and the REFLECT_FUNCTION
    // entry have to be spelled alike.
    Started.BindUFunction(this, FName(TEXT("OnTriggerred")));
    InputHandle = Owner->SubscribeToAction(InputAction, ETriggerEvent::Started, Started);
}

void UFSMCindervaneTransition::Unbind()
{
    if (ACharacterPlayerBase* Owner = BoundPlayer.Get())
    {
        Owner->OnCindervaneWindowChanged.Remove(WindowHandle);
        Owner->OnBurstStrikeWindowChanged.Remove(HitWindowHandle);
        Owner->UnsubscribeFromAction(InputHandle);
    }
    BoundPlayer.Reset();
    WindowHandle.Reset();
    HitWindowHandle.Reset();
    InputHandle = FInputHandlerId();
}

void UFSMCindervaneTransition::OnTransitionShutdown_Implementation()
{
    Unbind();
    Super::OnTransitionShutdown_Implementation();
}

void UFSMCindervaneTransition::HandleCindervaneWindow(bool bOpen)
{
    bInWindow = bOpen;
    // After an ignite skill, a press made before this window opened no longer counts. A press in
    // the hit window sets bTriggered, the opening clears it, and a new press is needed. bMissed is
    // left as it is.
    if (bFromIgniteSkill && bOpen)
    {
        bTriggered = false;
    }
}

void UFSMCindervaneTransition::HandleHitWindow(bool bOpen)
{
    bInHitWindow = bOpen;
    if (bFromIgniteSkill && bOpen)
    {
        bHitWindowSeen = true;
    }
}

void UFSMCindervaneTransition::OnTriggerred(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (!Player.IsValid() || IsInputBlockedBySourceState(InputAction))
    {
        return;
    }
    // A press outside both windows sets bMissed, which is cleared only by the next initialization,
    // so one early press blocks the transition even if a later one lands in a window. With
    // bIsEasyMode the timing does not matter.
    if (!bInWindow && !bInHitWindow && !bIsEasyMode)
    {
        bMissed = true;
    }
    bTriggered = true;
}

bool UFSMCindervaneTransition::CanEnterTransition_Implementation() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || !IsRequiredPassiveSkillMet() || IsInputBlockedBySourceState(InputAction))
    {
        return false;
    }
    if (bCheckDisableBurstStrike && Owner->IsPassiveSkillTagNameActive(FName(DisableBurstStrikePassive)))
    {
        return false;
    }
    if (bFromIgniteSkill && !Owner->IsPassiveSkillTagNameActive(FName(FromIgniteSkillPassive)))
    {
        return false;
    }
    return bTriggered && !bMissed;
}

// ---- UFSMPlayerCindervaneState ------------------------------------------------------------------------

UFSMPlayerCindervaneState::UFSMPlayerCindervaneState()
{
    StateType = EFSMPlayerStateType::BurstStrike;
}

void UFSMPlayerCindervaneState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Has to run before CharacterPlayer is overwritten, because Unbind removes the handle from the
    // player stored there.
    Unbind();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    CharacterPlayer = Player;
    if (!Player)
    {
        return;
    }
    AnimMontageInfo = Player->NextLightAttackAnimation(ELightAttackType::BurningLightAttack);
    // A null result is only logged; the state goes on and still binds the activation event.
    if (!AnimMontageInfo)
    {
        UE_LOG(LogPlayerCindervane, Warning,
               TEXT("%s: the light-attack chooser gave no burning light attack"), *GetNodeName());
    }
    ActivatedHandle =
        Player->OnCindervaneActivated.AddUObject(this, &UFSMPlayerCindervaneState::HandleCindervaneActivated);
}

void UFSMPlayerCindervaneState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    SendPlayerSkillAction(GameAnalyticsNames::Cindervane);
}

void UFSMPlayerCindervaneState::HandleCindervaneActivated(bool bActivated)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (bActivated && Player)
    {
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Cindervane);
    }
}

void UFSMPlayerCindervaneState::Unbind()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnCindervaneActivated.Remove(ActivatedHandle);
    }
    ActivatedHandle.Reset();
}

void UFSMPlayerCindervaneState::OnStateShutdown_Implementation()
{
    Unbind();
    Super::OnStateShutdown_Implementation();
}
