/*
 * Keeps a player alive through a grab and lets a lethal hit land when the grab is over. The
 * transition sleeps until the player's grab event wakes it. On initialization the state binds to
 * the cutscene manager, the player's attack interception and the pair animation's finish event.
 * InterceptAttack stores the first lethal hit, and whichever finish event comes first leads to
 * FinishGrab, which replays it. The bindings stay until the state shuts down or is initialized
 * again.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerGetGrabAttackState.h"

#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogPlayerGrab);

IMPLEMENT_CLASS(UFSMPlayerGetGrabAttackState, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleCutsceneFinished, {});
    REFLECT_FUNCTION(Class, OnFinishPlayAnimation, {"PairTarget"});
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMPlayerGetGrabAttackTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bGetGrabAttack, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_FUNCTION(Class, HandleGetGrabAttack, {});
}

// ---- UFSMPlayerGetGrabAttackState ---------------------------------------------------------------

UFSMPlayerGetGrabAttackState::UFSMPlayerGetGrabAttackState()
{
    // Any-state transitions are kept off this state, so they do not cut a grab short.
    SetExcludeFromAnyState(true);
}

void UFSMPlayerGetGrabAttackState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ClearAnimationEnded();
    bGrabHitReceived = false;
    bGrabFinished = false;
    // Drops bindings left from an earlier initialization before new ones are made; otherwise the
    // old interceptor handle would be overwritten and could no longer be removed.
    Unbind();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    BoundPlayer = Player;
    if (UCutSceneManager* CutScenes = UCutSceneManager::Get(Player))
    {
        CutScenes->OnCutsceneFinished.AddUniqueDynamic(this,
                                                       &UFSMPlayerGetGrabAttackState::HandleCutsceneFinished);
        BoundCutSceneManager = CutScenes;
    }
    InterceptorHandle = Player->AddReceiveAttackDelegate(
        FReceiveAttackDelegate::CreateUObject(this, &UFSMPlayerGetGrabAttackState::InterceptAttack));
    if (FOnFinishPairAnimation* PairFinished = Player->GetPairAnimationFinishDelegate())
    {
        PairFinished->AddUniqueDynamic(this, &UFSMPlayerGetGrabAttackState::OnFinishPlayAnimation);
    }
}

// Returns true for the lethal hit it stores and for every hit after it, and false for hits that
// would not kill. Example: at 50 health, a hit predicted to kill is stored with its full damage
// and health becomes 1; a second hit during the same grab returns true at the top and does not
// replace the stored one.
bool UFSMPlayerGetGrabAttackState::InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage,
                                                   DamageResult& Result)
{
    (void)Result;
    if (bGrabHitReceived)
    {
        return true;
    }
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player || !Player->PredictLethalDamage(Damage))
    {
        return false;
    }
    bGrabHitReceived = true;
    HeldHitResult = HitResult;
    HeldDamage = Damage;
    // Comes after the lethal prediction, which has to be made against the health the player really
    // had.
    Player->SetHitPoint(1.0f);
    UE_LOG(LogPlayerGrab, Log, TEXT("%s: lethal hit of %.1f held until the grab ends"), *Player->GetName(),
           Damage.AttackDamage);
    return true;
}

void UFSMPlayerGetGrabAttackState::HandleCutsceneFinished()
{
    FinishGrab();
}

void UFSMPlayerGetGrabAttackState::OnFinishPlayAnimation(ACharacterBase* PairTarget)
{
    (void)PairTarget;
    FinishGrab();
}

void UFSMPlayerGetGrabAttackState::FinishGrab()
{
    // The cutscene and the pair may both finish: the grab ends (and its held hit lands) once.
    if (bGrabFinished)
    {
        return;
    }
    // Set before the damage is replayed, so a finish event raised during that work returns at the
    // check above.
    bGrabFinished = true;
    ACharacterPlayerBase* Player = BoundPlayer.Get();
    if (Player)
    {
        // The interceptor goes before the replay: bGrabHitReceived is still true, so
        // InterceptAttack would answer true for the stored hit as well.
        Player->RemoveReceiveAttackDelegate(InterceptorHandle);
    }
    InterceptorHandle.Reset();
    if (bGrabHitReceived && Player)
    {
        DamageResult Result;
        Player->ReceiveDamage(HeldHitResult, HeldDamage, Result);
        if (!Player->IsReviveActive())
        {
            UE_LOG(LogPlayerGrab, Log, TEXT("%s: the held hit kills after the grab"), *Player->GetName());
            Player->OnDeadInCombat();
            const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
            // With a live run the method returns here, so the animation is not reported as ended
            // after the death.
            if (Roguelike && Roguelike->HasLiveRunState())
            {
                return;
            }
        }
    }
    NotifyAnimationEnded();
}

// Uses the stored weak references rather than looking the objects up again, so handlers leave the
// objects they were added to. Anything never bound or already destroyed is skipped, which lets
// initialization call this unconditionally.
void UFSMPlayerGetGrabAttackState::Unbind()
{
    if (UCutSceneManager* CutScenes = BoundCutSceneManager.Get())
    {
        CutScenes->OnCutsceneFinished.RemoveDynamic(this,
                                                    &UFSMPlayerGetGrabAttackState::HandleCutsceneFinished);
    }
    BoundCutSceneManager.Reset();
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->RemoveReceiveAttackDelegate(InterceptorHandle);
        if (FOnFinishPairAnimation* PairFinished = Player->GetPairAnimationFinishDelegate())
        {
            PairFinished->RemoveDynamic(this, &UFSMPlayerGetGrabAttackState::OnFinishPlayAnimation);
        }
    }
    InterceptorHandle.Reset();
    BoundPlayer.Reset();
}

void UFSMPlayerGetGrabAttackState::OnStateShutdown_Implementation()
{
    Unbind();
    Super::OnStateShutdown_Implementation();
}

// ---- UFSMPlayerGetGrabAttackTransition ----------------------------------------------------------

void UFSMPlayerGetGrabAttackTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    BoundPlayer = Player;
    if (Player)
    {
        Player->OnGetGrabAttack.AddUniqueDynamic(this,
                                                 &UFSMPlayerGetGrabAttackTransition::HandleGetGrabAttack);
    }
    SetCanEvaluate(false);
}

void UFSMPlayerGetGrabAttackTransition::HandleGetGrabAttack()
{
    bGetGrabAttack = true;
    // Evaluation has to be enabled before the manual request below. It stays enabled, with
    // bGetGrabAttack set, until shutdown clears both.
    SetCanEvaluate(true);
    EvaluateFromManuallyBoundEvent();
}

void UFSMPlayerGetGrabAttackTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnGetGrabAttack.RemoveDynamic(this, &UFSMPlayerGetGrabAttackTransition::HandleGetGrabAttack);
    }
    BoundPlayer.Reset();
    bGetGrabAttack = false;
    SetCanEvaluate(false);
    Super::OnTransitionShutdown_Implementation();
}
