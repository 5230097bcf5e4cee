/*
 * Behaviour tree nodes that let an enemy take a combat control token from the character it
 * attacks, hold it while a branch runs and hand it back afterwards. They find the token's source
 * through the pawn's attacking target, and they share the token with other nodes through a
 * blackboard key. The use-token decorator also keeps the token in its node memory and decides by
 * that copy, while the has-token decorator looks at the key alone. The preventation nodes take no
 * token; they set a delay on the same component of the target.
 */
#include "Feature/EnemyBehavior/CombatControlNodes.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyBehavior/BlackboardKeyResolve.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/CombatControlToken.h"
#include "UObject/Reflection.h"

namespace
{
UBlackboardComponent* BlackboardOf(UBehaviorTreeComponent& OwnerComp)
{
    return OwnerComp.GetBlackboardComponent();
}

// A missing blackboard, an unnamed key and a value of another class all come back as null, so
// callers need a single test. The value is looked up by the key's name, which works whether or not
// the selector has been resolved.
UCombatControlToken* TokenInKey(UBehaviorTreeComponent& OwnerComp, const FBlackboardKeySelector& Key)
{
    const UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
    return Blackboard && !Key.SelectedKeyName.IsNone()
               ? Cast<UCombatControlToken>(Blackboard->GetValueAsObject(Key.SelectedKeyName))
               : nullptr;
}

// With an unnamed key nothing is written: the caller still owns its token, but other nodes cannot
// see it.
void SetKey(UBehaviorTreeComponent& OwnerComp, const FBlackboardKeySelector& Key, UObject* Value)
{
    if (UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
        Blackboard && !Key.SelectedKeyName.IsNone())
    {
        Blackboard->SetValueAsObject(Key.SelectedKeyName, Value);
    }
}

void ClearKey(UBehaviorTreeComponent& OwnerComp, const FBlackboardKeySelector& Key)
{
    if (UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
        Blackboard && !Key.SelectedKeyName.IsNone())
    {
        Blackboard->ClearValue(Key.SelectedKeyName);
    }
}
} // namespace

// The attacking target is read afresh on each call, so two calls can reach different components if
// the enemy changes target in between. Null when the pawn is not an enemy, has no target, or its
// target is not an ACharacterBase.
UCombatControlComponent* CombatControlNodes::TargetComponentOf(APawn* Pawn)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Pawn);
    const ACharacterBase* Target = Enemy ? Cast<ACharacterBase>(Enemy->GetAttackingTarget()) : nullptr;
    return Target ? Target->GetCombatControlComponent() : nullptr;
}

// ==== Request service ====================================================================================

IMPLEMENT_CLASS(UBTSRequestCombatControlToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetKey, CPF_Edit);
    REFLECT_PROPERTY(Class, Power, CPF_Edit);
    REFLECT_PROPERTY(Class, Weight, CPF_Edit);
    REFLECT_PROPERTY(Class, bShouldTakeTokenByForce, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseTokenCooldown, CPF_Edit);
}

UBTSRequestCombatControlToken::UBTSRequestCombatControlToken()
{
    NodeName = TEXT("Request Combat Control Token");
    // The work is done in OnSearchStartAI and OnCeaseRelevantAI, so neither ticks nor the
    // become-relevant call are needed.
    bNotifyTick = false;
    bNotifyBecomeRelevant = false;
    TargetKey.AddObjectFilter(UCombatControlToken::StaticClass());
}

void UBTSRequestCombatControlToken::OnSearchStartAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                    APawn* ControlledPawn)
{
    // A search can pass this service again while its branch is in use. A token already in the key
    // ends the call, so that a second one is not requested on top of it.
    if (TokenInKey(OwnerComp, TargetKey))
    {
        return;
    }
    if (UCombatControlComponent* Component = CombatControlNodes::TargetComponentOf(ControlledPawn))
    {
        // A refused request leaves the key as it was, and the next search through this service
        // tries again.
        if (UCombatControlToken* Token =
                Component->RequestCombatControlToken(ControlledPawn, Power, Weight, bShouldTakeTokenByForce))
        {
            SetKey(OwnerComp, TargetKey, Token);
        }
    }
}

void UBTSRequestCombatControlToken::OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                      AAIController*, APawn*)
{
    // The key is the one place where this service keeps its token, so the token must be returned
    // before the key is cleared.
    if (UCombatControlToken* Token = TokenInKey(OwnerComp, TargetKey))
    {
        Token->Return(bUseTokenCooldown);
    }
    // Runs even when no token was found, so the key is empty once the branch is left.
    ClearKey(OwnerComp, TargetKey);
}

// ==== Use-token decorator ================================================================================

IMPLEMENT_CLASS(UBTDUseCombatControlToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetKey, CPF_Edit);
    REFLECT_PROPERTY(Class, Power, CPF_Edit);
    REFLECT_PROPERTY(Class, Weight, CPF_Edit);
    REFLECT_PROPERTY(Class, bShouldTakeTokenByForce, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseTokenCooldown, CPF_Edit);
}

UBTDUseCombatControlToken::UBTDUseCombatControlToken()
{
    NodeName = TEXT("Use Combat Control Token");
    // The token can be lost while the branch runs; aborting itself lets the decorator stop the
    // branch when its condition turns false.
    FlowAbortMode = EBTFlowAbortMode::Self;
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    TargetKey.AddObjectFilter(UCombatControlToken::StaticClass());
}

void UBTDUseCombatControlToken::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // Set here and not in the constructor, because the abort mode can be edited per node and the
    // constructor sees only the default. With mode None a running branch is not to be aborted, so
    // ticks are left off.
    bNotifyTick = FlowAbortMode != EBTFlowAbortMode::None;
    EnemyBehavior::ResolveNamedKeys(*this, {&TargetKey});
}

// The tree hands over raw bytes. FMemory must be constructed in them before the condition check
// reads its token and flags; CleanupMemory is the matching end.
void UBTDUseCombatControlToken::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                                 EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

void UBTDUseCombatControlToken::CleanupMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                              EBTMemoryClear::Type CleanupType) const
{
    CleanupNodeMemory<FMemory>(NodeMemory, CleanupType);
}

// Works in two phases. Before the branch is active, it passes if the pawn owns the remembered
// token or the target says that one could be granted. Once the branch is active, only a token
// really held counts. A pawn that is not an enemy fails in both.
bool UBTDUseCombatControlToken::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8* NodeMemory,
                                                          AAIController*, APawn* ControlledPawn) const
{
    if (!Cast<ACharacterAIBase>(ControlledPawn))
    {
        return false;
    }
    // The method is const, yet it records the grant: that state belongs to one running tree and
    // lives in node memory, not in the node.
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    const UCombatControlToken* Token = Memory.Token.Get();
    // A token that still exists may belong to someone else by now, so its owner is compared with
    // this pawn.
    const bool bOwnToken = Token && Token->GetOwnerActor() == ControlledPawn;
    if (Memory.bActive)
    {
        // A grant is no longer enough here. If the request in OnBecomeRelevantAI was refused, or
        // the token has gone to another owner, the condition becomes false.
        return bOwnToken;
    }
    if (bOwnToken)
    {
        return true;
    }
    if (!Memory.bGranted)
    {
        // This only asks whether a request would succeed. The token itself is taken in
        // OnBecomeRelevantAI, so a search that tests this branch without entering it takes nothing
        // from the target.
        UCombatControlComponent* Component = CombatControlNodes::TargetComponentOf(ControlledPawn);
        if (Component &&
            Component->CanRequestCombatControlToken(ControlledPawn, Power, Weight, bShouldTakeTokenByForce))
        {
            Memory.bGranted = true;
        }
    }
    return Memory.bGranted;
}

void UBTDUseCombatControlToken::OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                   AAIController*, APawn* ControlledPawn)
{
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    // Set ahead of the early return, so that later checks demand a held token even if no request
    // is made here.
    Memory.bActive = true;
    if (!Memory.bGranted)
    {
        return;
    }
    if (UCombatControlComponent* Component = CombatControlNodes::TargetComponentOf(ControlledPawn))
    {
        // The earlier check reserved nothing, so the request can still be refused. Key and memory
        // are then left unwritten.
        if (UCombatControlToken* Token =
                Component->RequestCombatControlToken(ControlledPawn, Power, Weight, bShouldTakeTokenByForce))
        {
            SetKey(OwnerComp, TargetKey, Token);
            Memory.Token = Token;
        }
    }
}

void UBTDUseCombatControlToken::OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                  AAIController*, APawn*)
{
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    Memory.bActive = false;
    // The token is taken from node memory and not from the key, so this returns the one this node
    // obtained even if another node has since written the key.
    if (UCombatControlToken* Token = Memory.Token.Get())
    {
        Token->Return(bUseTokenCooldown);
        Memory.bGranted = false;
        Memory.Token.Reset();
        // Inside the test on purpose: a node that obtained no token leaves the key's content
        // alone.
        ClearKey(OwnerComp, TargetKey);
    }
}

FString UBTDUseCombatControlToken::GetStaticDescription() const
{
    FString Text = GetBaseStaticDescription();
    Text += TargetKey.SelectedKeyName.IsNone()
                ? FString(TEXT("Target Key: None"))
                : FString::Printf(TEXT("Target Key: %s"), *TargetKey.SelectedKeyName.ToString());
    Text += FString::Printf(TEXT("\nPower: %d"), Power);
    Text += FString::Printf(TEXT("\nWeight: %d"), Weight);
    Text += FString::Printf(TEXT("\nForce Take Token: %s"),
                            bShouldTakeTokenByForce ? TEXT("True") : TEXT("False"));
    return Text;
}

// ==== Has-token decorator ================================================================================

IMPLEMENT_CLASS(UBTDHasCombatControlToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetKey, CPF_Edit);
}

UBTDHasCombatControlToken::UBTDHasCombatControlToken()
{
    NodeName = TEXT("Has Combat Control Token");
    TargetKey.AddObjectFilter(UCombatControlToken::StaticClass());
}

// Looks at the key, not at who owns the token, so it can serve below whichever node filled the
// key. A token object that no longer reports itself valid does not count.
bool UBTDHasCombatControlToken::OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                          AAIController*, APawn*) const
{
    const UCombatControlToken* Token = TokenInKey(OwnerComp, TargetKey);
    return Token && Token->IsValid();
}

// ==== Preventation task and decorator ====================================================================

IMPLEMENT_CLASS(UBTTCombatControlPreventation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PreventationDelay, CPF_Edit);
}

UBTTCombatControlPreventation::UBTTCombatControlPreventation()
{
    NodeName = TEXT("Combat Control Preventation");
}

// Succeeds as soon as the delay is set and does not wait for it to run out. Without a target
// component it fails, which a parent sequence will notice.
EBTNodeResult::Type UBTTCombatControlPreventation::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                                 AAIController*, APawn* ControlledPawn)
{
    UCombatControlComponent* Component = CombatControlNodes::TargetComponentOf(ControlledPawn);
    if (!Component)
    {
        return EBTNodeResult::Failed;
    }
    Component->SetCombatControlPreventationDelay(PreventationDelay);
    return EBTNodeResult::Succeeded;
}

FString UBTTCombatControlPreventation::GetStaticDescription() const
{
    return FString::Printf(TEXT("Preventation Delay: %s"), *FString::SanitizeFloat(PreventationDelay));
}

IMPLEMENT_CLASS(UBTDCombatControlPreventation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCallOnExecutionStart, CPF_Edit);
    REFLECT_PROPERTY(Class, bCallOnExecutionFinish, CPF_Edit);
    REFLECT_PROPERTY(Class, PreventationDelay, CPF_Edit);
}

UBTDCombatControlPreventation::UBTDCombatControlPreventation()
{
    NodeName = TEXT("Combat Control Preventation");
    bNotifyActivation = bCallOnExecutionStart;
    bNotifyDeactivation = bCallOnExecutionFinish;
}

void UBTDCombatControlPreventation::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // The constructor could copy only the default flags. The edited ones are known here, so the
    // notifications are set again; otherwise ticking one of the two options would not change which
    // calls arrive.
    bNotifyActivation = bCallOnExecutionStart;
    bNotifyDeactivation = bCallOnExecutionFinish;
}

// Does nothing without a target. The target is looked up at each call, so the start and finish
// calls may reach different characters.
void UBTDCombatControlPreventation::Prevent(APawn* ControlledPawn) const
{
    if (UCombatControlComponent* Component = CombatControlNodes::TargetComponentOf(ControlledPawn))
    {
        Component->SetCombatControlPreventationDelay(PreventationDelay);
    }
}

void UBTDCombatControlPreventation::OnNodeActivationAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn, FBehaviorTreeSearchData&)
{
    if (bCallOnExecutionStart)
    {
        Prevent(ControlledPawn);
    }
}

void UBTDCombatControlPreventation::OnNodeDeactivationAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                         APawn* ControlledPawn, FBehaviorTreeSearchData&,
                                                         EBTNodeResult::Type)
{
    // The result is not looked at: the delay is set after success, failure and abort alike.
    if (bCallOnExecutionFinish)
    {
        Prevent(ControlledPawn);
    }
}

FString UBTDCombatControlPreventation::GetStaticDescription() const
{
    FString Text = GetBaseStaticDescription();
    // Only the text treats zero and negative delays as none; Prevent passes the number on
    // unchanged.
    Text += PreventationDelay > 0.0f
                ? FString::Printf(TEXT("Preventation Delay: %s"), *FString::SanitizeFloat(PreventationDelay))
                : FString(TEXT("No Preventation Delay"));
    if (bCallOnExecutionStart)
    {
        Text += TEXT("\nCall On Execution Start");
    }
    if (bCallOnExecutionFinish)
    {
        Text += TEXT("\nCall On Execution Finish");
    }
    if (!bCallOnExecutionStart && !bCallOnExecutionFinish)
    {
        Text += TEXT("\nNo Call On Execution, Decorator will not do anything.");
    }
    return Text;
}
