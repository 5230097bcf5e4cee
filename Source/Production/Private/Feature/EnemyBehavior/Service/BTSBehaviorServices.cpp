/*
 * Holds behaviour tree services that act on the controlled pawn, the player or the blackboard
 * while their branch is active. Paired services start an effect in OnBecomeRelevantAI and end it
 * in OnCeaseRelevantAI: a defend flag, a camera target, a blackboard bool, a navigation mesh hole,
 * a raised guard. The others work from TickNodeAI, copying the attacking target to the blackboard
 * or turning toward it. The defend flag service does both, and it alone keeps node memory, since
 * it must release the same character it raised.
 */
#include "Feature/EnemyBehavior/Service/BTSBehaviorServices.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/CombatNotify/Defence/NotifyDefendFlag.h"
#include "Feature/CombatNotify/Defence/NotifyIFrame.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Library/GameLibraryMath.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

// Tells TickNodeAI what to do when the character's temporary flag no longer matches: Never leaves
// it, WhenCleared writes it back outside a UNotifyDefendFlag window, and Always writes it back
// inside one too, unless the current flag is Invulnerable.
IMPLEMENT_ENUM(EDefendFlagReapplyMode, "/Script/Production")
{
    Enum.Value(EDefendFlagReapplyMode::Never, "Never");
    Enum.Value(EDefendFlagReapplyMode::WhenCleared, "WhenCleared");
    Enum.Value(EDefendFlagReapplyMode::Always, "Always");
}

IMPLEMENT_ENUM(ENavMeshHoleTarget, "/Script/Production")
{
    Enum.Value(ENavMeshHoleTarget::Owner, "Owner");
    Enum.Value(ENavMeshHoleTarget::Player, "Player");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Resolves the player with index 0 through the context actor's world. A null context, no world or
// a character of another class all give null, so callers need a single check.
ACharacterPlayerBase* PlayerOf(const AActor* Context)
{
    UWorld* World = Context ? Context->GetWorld() : nullptr;
    return World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
}

UPlayerCameraControllerIncludeTarget* IncludeTargetOf(const AActor* Context)
{
    const ACharacterPlayerBase* Player = PlayerOf(Context);
    const UPlayerCameraComponent* Camera = Player ? Player->GetPlayerCameraComponent() : nullptr;
    return Camera ? Camera->GetCameraControllerIncludeTarget() : nullptr;
}

// Without an actor or root component the world origin is returned, which a caller can't tell from
// a real position there.
FVector RootLocation(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

template <class T> bool HasActiveNotify(const ACharacterBase& Character)
{
    // Entries are weak, so one whose notify is gone resolves to null, fails the cast and is
    // skipped.
    for (const TWeakObjectPtr<UAnimNotifyState>& Notify : Character.Notifies)
    {
        if (Cast<T>(Notify.Get()))
        {
            return true;
        }
    }
    return false;
}

// More than one holder uses the character's temporary flag. The character counts its holders
// without showing the count: step one holder out and back in (a pure count, nothing is raised).
bool IsTemporaryDefendFlagShared(ACharacterBase& Character)
{
    // With no holder there is nothing to step out of, and going on would upset the count. The
    // caller should be a holder itself: if it is the only one, stepping out ends the use and gives
    // false; with two, the flag stays in use and gives true.
    if (!Character.IsUsingTemporaryDefendFlag())
    {
        return false;
    }
    Character.SetUseTemporaryDefendFlag(false);
    const bool bShared = Character.IsUsingTemporaryDefendFlag();
    Character.SetUseTemporaryDefendFlag(true);
    return bShared;
}

FString KeyText(const FBlackboardKeySelector& Key)
{
    return Key.SelectedKeyName.IsNone() ? FString(TEXT("None")) : Key.SelectedKeyName.ToString();
}
} // namespace

// ---- Defend flag ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSSetDefendFlag, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DefendFlag, Edit);
    REFLECT_PROPERTY(Class, HitPointDefendPercentage, Edit);
    REFLECT_PROPERTY(Class, GuardPointDefendPercentage, Edit);
    REFLECT_PROPERTY(Class, HitTags, Edit);
    REFLECT_PROPERTY(Class, ReapplyMode, Edit);
}

UBTSSetDefendFlag::UBTSSetDefendFlag()
{
    // A zero interval lets TickNodeAI check the flag as often as the tree ticks the service.
    Interval = 0.0f;
    RandomDeviation = 0.0f;
    bNotifyOnSearch = false;
}

void UBTSSetDefendFlag::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                         EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

void UBTSSetDefendFlag::CleanupMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                      EBTMemoryClear::Type CleanupType) const
{
    CleanupNodeMemory<FMemory>(NodeMemory, CleanupType);
}

// Raises the flag once per activation. bApplied records that this node counts as a holder, which
// OnCeaseRelevantAI needs to give back exactly one hold.
void UBTSSetDefendFlag::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*,
                                           APawn* ControlledPawn)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    if (!Memory || Memory->bApplied || DefendFlag == ECharacterDefendFlag::None || !Character)
    {
        return;
    }
    // The values go in before the flag is switched on, so this node's hold doesn't begin with old
    // data.
    Character->SetTemporaryDefendFlag(DefendFlag, HitPointDefendPercentage, GuardPointDefendPercentage, HitTags);
    Character->SetUseTemporaryDefendFlag(true);
    // Remembered because the pawn passed on deactivation may be another one or null by then.
    Memory->Character = Character;
    Memory->bApplied = true;
}

void UBTSSetDefendFlag::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*, APawn*)
{
    FMemory* Memory = reinterpret_cast<FMemory*>(NodeMemory);
    if (!Memory || !Memory->bApplied)
    {
        return;
    }
    ACharacterBase* Character = Memory->Character.Get();
    // Memory is cleared before the character check, so a destroyed character still leaves the node
    // ready for a fresh activation.
    Memory->Character.Reset();
    Memory->bApplied = false;
    if (!Character)
    {
        return;
    }
    Character->SetUseTemporaryDefendFlag(false);
    // Another holder may still rely on the stored values, so they are reset only when the last one
    // is out.
    if (!Character->IsUsingTemporaryDefendFlag())
    {
        Character->ResetTemporaryDefendFlag();
    }
}

// Restores the flag if something else has changed it while the branch is active. Several checks
// come first, and each of them can leave the current flag alone.
void UBTSSetDefendFlag::TickNodeAI(UBehaviorTreeComponent&, uint8* NodeMemory, AAIController*,
                                   APawn* ControlledPawn, float)
{
    const FMemory* Memory = reinterpret_cast<const FMemory*>(NodeMemory);
    ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    if (ReapplyMode == EDefendFlagReapplyMode::Never || DefendFlag == ECharacterDefendFlag::None || !Memory ||
        !Memory->bApplied || !Character)
    {
        return;
    }
    const ECharacterDefendFlag Current = Character->GetTemporaryDefendFlag().DefendFlag;
    // An active UNotifyIFrame takes precedence over both re-applying modes.
    if (Current == DefendFlag || HasActiveNotify<UNotifyIFrame>(*Character))
    {
        return;
    }
    const bool bDefendWindow = HasActiveNotify<UNotifyDefendFlag>(*Character);
    // Invulnerable is spared in both modes while there is a second holder or a defend window. The
    // holder count is probed only for this flag, because probing steps a hold out and back in.
    if (Current == ECharacterDefendFlag::Invulnerable && (IsTemporaryDefendFlagShared(*Character) || bDefendWindow))
    {
        return;
    }
    if (ReapplyMode == EDefendFlagReapplyMode::WhenCleared && bDefendWindow)
    {
        return;
    }
    // Only the values are rewritten. The use count stays as it is, so the single release in
    // OnCeaseRelevantAI still balances.
    Character->SetTemporaryDefendFlag(DefendFlag, HitPointDefendPercentage, GuardPointDefendPercentage, HitTags);
}

FString UBTSSetDefendFlag::GetStaticDescription() const
{
    FString Text = FString::Printf(
        TEXT("Flag: %s"),
        *StaticEnum<ECharacterDefendFlag>()->GetNameStringByValue(static_cast<int64>(DefendFlag)));
    if (HitPointDefendPercentage > 0.0f || GuardPointDefendPercentage > 0.0f)
    {
        Text += FString::Printf(TEXT("\nHP Defend: %.0f%% / Guard Defend: %.0f%%"), HitPointDefendPercentage,
                                GuardPointDefendPercentage);
    }
    if (HitTags.Num() > 0)
    {
        Text += FString::Printf(TEXT("\nHit Tags: %d"), HitTags.Num());
    }
    // WhenCleared adds no line, so a text without a re-apply entry means that mode.
    if (ReapplyMode == EDefendFlagReapplyMode::Never)
    {
        Text += TEXT("\nRe-apply: Never");
    }
    else if (ReapplyMode == EDefendFlagReapplyMode::Always)
    {
        Text += TEXT("\nRe-apply: Always");
    }
    return Text;
}

// ---- Camera include ------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSCameraIncludeTarget, "/Script/Production") {}

UBTSCameraIncludeTarget::UBTSCameraIncludeTarget()
{
    NodeName = TEXT("Camera Include Target");
}

// The pawn itself is the entry in the player's camera controller, so activation and deactivation
// must name the same pawn. Without a player or that controller, nothing is added.
void UBTSCameraIncludeTarget::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                 APawn* ControlledPawn)
{
    if (UPlayerCameraControllerIncludeTarget* Include = IncludeTargetOf(ControlledPawn))
    {
        Include->AddIncludeTarget(ControlledPawn);
    }
}

void UBTSCameraIncludeTarget::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                APawn* ControlledPawn)
{
    if (UPlayerCameraControllerIncludeTarget* Include = IncludeTargetOf(ControlledPawn))
    {
        Include->RemoveIncludeTarget(ControlledPawn);
    }
}

// ---- Attacking target to the blackboard ---------------------------------------------------------

IMPLEMENT_CLASS(UBTSSetBBAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterKey, Edit);
    REFLECT_PROPERTY(Class, LocationKey, Edit);
    REFLECT_PROPERTY(Class, bUseFeetLocation, Edit);
}

UBTSSetBBAttackingTarget::UBTSSetBBAttackingTarget()
{
    CharacterKey.SelectedKeyName = FName(TEXT("CharacterKey"));
    CharacterKey.AddObjectFilter(ACharacterBase::StaticClass());
    LocationKey.SelectedKeyName = FName(TEXT("LocationKey"));
    LocationKey.AddVectorFilter();
}

// Copies the enemy's attacking target to the blackboard on each service tick, so a moving target's
// location stays current. While there is no target the keys keep their last values.
void UBTSSetBBAttackingTarget::TickNodeAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                          APawn* ControlledPawn, float)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    ACharacterBase* Target = Enemy ? Cast<ACharacterBase>(Enemy->GetAttackingTarget()) : nullptr;
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (!Target || !Blackboard)
    {
        return;
    }
    Blackboard->SetValueAsObject(CharacterKey.SelectedKeyName, Target);
    Blackboard->SetValueAsVector(LocationKey.SelectedKeyName,
                                 bUseFeetLocation ? Target->GetCharacterFeetLocation() : RootLocation(Target));
}

FString UBTSSetBBAttackingTarget::GetStaticDescription() const
{
    return FString::Printf(TEXT("Character: %s\nLocation: %s"), *KeyText(CharacterKey), *KeyText(LocationKey));
}

// ---- Blackboard bool -----------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSFlagBlackboardBoolValue, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BoolValueKey, Edit);
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
    REFLECT_PROPERTY(Class, bOverrideActiveValue, Edit);
    REFLECT_PROPERTY(Class, bActiveValue, Edit);
    REFLECT_PROPERTY(Class, bOverrideDeactiveValue, Edit);
    REFLECT_PROPERTY(Class, bDeactiveValue, Edit);
}

UBTSFlagBlackboardBoolValue::UBTSFlagBlackboardBoolValue()
{
    BoolValueKey.SelectedKeyName = FName(TEXT("BoolValueKey"));
    BoolValueKey.AddBoolFilter();
    // The key is written only at the two ends of the branch, so neither ticks nor searches are
    // needed. A value changed elsewhere in between stays until deactivation.
    bNotifyTick = false;
    bNotifyOnSearch = false;
}

void UBTSFlagBlackboardBoolValue::OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                     APawn*)
{
    if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
    {
        Blackboard->SetValueAsBool(BoolValueKey.SelectedKeyName, GetActiveValue());
    }
}

void UBTSFlagBlackboardBoolValue::OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*,
                                                    APawn*)
{
    if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
    {
        Blackboard->SetValueAsBool(BoolValueKey.SelectedKeyName, GetDeactiveValue());
    }
}

FString UBTSFlagBlackboardBoolValue::GetStaticDescription() const
{
    // Uses the same getters as the two writes, so the text shows the values the key will get.
    return FString::Printf(TEXT("Key: %s\nActive to %s\nDeactive to %s"), *BoolValueKey.SelectedKeyName.ToString(),
                           GetActiveValue() ? TEXT("true") : TEXT("false"),
                           GetDeactiveValue() ? TEXT("true") : TEXT("false"));
}

// ---- Navigation-mesh hole ------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSNavMeshHole, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Target, Edit);
    REFLECT_PROPERTY(Class, Radius, Edit);
}

// Picks whose hole is meant, and is asked again on deactivation rather than remembered. The player
// is looked up through the controlled pawn's world, so even that choice needs a pawn.
ACharacterBase* UBTSNavMeshHole::HoleCharacter(APawn* ControlledPawn) const
{
    if (Target == ENavMeshHoleTarget::Player)
    {
        return PlayerOf(ControlledPawn);
    }
    return Cast<ACharacterBase>(ControlledPawn);
}

void UBTSNavMeshHole::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn* ControlledPawn)
{
    if (ACharacterBase* Character = HoleCharacter(ControlledPawn))
    {
        Character->ActivateNavMeshHole(Radius);
    }
}

void UBTSNavMeshHole::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn* ControlledPawn)
{
    if (ACharacterBase* Character = HoleCharacter(ControlledPawn))
    {
        Character->DeactivateNavMeshHole();
    }
}

// ---- Turn toward the target ----------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSRotateToAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InterpFactor, Edit);
}

UBTSRotateToAttackingTarget::UBTSRotateToAttackingTarget()
{
    Interval = 0.001f;
    RandomDeviation = 0.0f;
}

// Turns the character by a share of the remaining angle per tick, so the turn starts fast and
// settles gently.
void UBTSRotateToAttackingTarget::TickNodeAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                             APawn* ControlledPawn, float)
{
    ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    const AActor* Target = Character ? Character->GetAttackingTarget() : nullptr;
    if (!Target || !Character->GetWorld())
    {
        return;
    }
    const FRotator Wanted = UGameLibraryMath::FindLookAtRotationYaw(RootLocation(Character), RootLocation(Target));
    // The sine eases the factor: 0 gives no turn, 1 faces the target in one tick, and 0.5 gives
    // about 0.71. At 0.5 a 90 degree gap shrinks to about 26 degrees after one tick and 8 after
    // two. Beyond 1 the share falls again. It is a share per tick, not a speed, and isn't scaled
    // by elapsed time.
    const double Alpha = FMath::Sin(double(InterpFactor) * UE_DOUBLE_PI / 2.0);
    // Slerp_NotNormalized takes the shorter way round but may return a quaternion off unit length,
    // so it is normalised before use as a rotation.
    const FQuat Turned =
        FQuat::Slerp_NotNormalized(Character->GetActorQuat(), Wanted.Quaternion(), Alpha).GetNormalized(1e-8);
    Character->SetActorRotation(Turned);
}

FString UBTSRotateToAttackingTarget::GetStaticDescription() const
{
    return FString::Printf(TEXT("Interp Factor: %f"), InterpFactor);
}

// ---- Guard up ------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTSGuardUp, "/Script/Production") {}

UBTSGuardUp::UBTSGuardUp()
{
    bNotifyTick = false;
}

// Raises the guard once on entry and relies on OnCeaseRelevantAI to lower it; with ticks off,
// nothing raises it again in between.
void UBTSGuardUp::OnBecomeRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn* ControlledPawn)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Enemy->GuardUp();
    }
}

void UBTSGuardUp::OnCeaseRelevantAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn* ControlledPawn)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Enemy->GuardDown();
    }
}
