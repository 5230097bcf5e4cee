// The enemy's hooks on the character base: its attacking target and the player's
// targeted-by-enemies count, the death trigger box, falling out of the world, the death reward and
// the killed record.
#include "Feature/Enemy/CharacterAIBase.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/DamageType.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogCharacterAIHooks, Log, All);

namespace
{
// The player character lives above the enemy: its class is looked up at run time.
const TCHAR* const PlayerCharacterClassPath = TEXT("/Script/Production.CharacterPlayerBase");

bool IsPlayerCharacter(const AActor* Actor)
{
    const UClass* PlayerClass = UClass::FindByPath(PlayerCharacterClassPath);
    return Actor && PlayerClass && Actor->IsA(PlayerClass);
}

// Value to the nearest integer, halves up, within the range of int32.
int32 RoundHalfUp(double Value)
{
    const double Rounded = FMath::FloorToDouble(Value + 0.5);
    return int32(FMath::Clamp(Rounded, double(std::numeric_limits<int32>::min()),
                              double(std::numeric_limits<int32>::max())));
}
} // namespace

void ACharacterAIBase::RegisterHookReflection(TClassBuilder<ACharacterAIBase>& Class)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, AttackingTargetActor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CombatRoomReference, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ExpDropAmount, Edit);
    REFLECT_PROPERTY(Class, CurrentDeadTime, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetAttackingTarget, {}, Pure);
    REFLECT_FUNCTION(Class, HasAttackingTarget, {}, Pure);
    REFLECT_FUNCTION(Class, SetAttackingTarget, {"Target"}, Callable);
    REFLECT_FUNCTION(Class, GetCombatRoomReference, {}, Pure);
    REFLECT_FUNCTION(Class, OnEnterDeathTriggerBox, {"TriggerBox"}, Callable);
    REFLECT_FUNCTION(Class, OnKnockdownResistanceBegin, {"WindowDuration"}, Event);
    REFLECT_FUNCTION(Class, OnKnockdownResistanceEnd, {}, Event);
}

// ---- Attacking target -------------------------------------------------------------------------------------

AActor* ACharacterAIBase::GetAttackingTarget() const
{
    AActor* Target = AttackingTargetActor.Get();
    return Target && !Target->IsActorBeingDestroyed() ? Target : nullptr;
}

void ACharacterAIBase::SetAttackingTarget(AActor* Target)
{
    const UPlayerTargetedByEnemiesComponent* Tracking = FindTargetedByEnemiesComponent(Target);
    const bool bAccepted =
        Target && (!IsPlayerCharacter(Target) || (Tracking && Tracking->IsTrackingEnabled()));
    if (bAccepted && DormancyComp)
    {
        DormancyComp->HandleCommand(nullptr);
    }
    AttackingTargetActor = bAccepted ? Target : nullptr;
    if (TargetRelevantActionMemoryComp)
    {
        if (bAccepted)
        {
            TargetRelevantActionMemoryComp->SetTargetActorRelevantAction(Target);
        }
        else
        {
            TargetRelevantActionMemoryComp->ResetTargetActorRelevantAction();
        }
    }
    RefreshTargetedByEnemies();
}

// ---- The player's targeted-by-enemies component
// -------------------------------------------------------------

UPlayerTargetedByEnemiesComponent* ACharacterAIBase::FindTargetedByEnemiesComponent(const AActor* Actor)
{
    return IsPlayerCharacter(Actor) ? Actor->FindComponentByClass<UPlayerTargetedByEnemiesComponent>()
                                    : nullptr;
}

ACharacter* ACharacterAIBase::FindPlayerCharacter() const
{
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    return IsPlayerCharacter(Player) ? Player : nullptr;
}

void ACharacterAIBase::BindTargetedByEnemiesComponent(ACharacter* Player)
{
    if (UPlayerTargetedByEnemiesComponent* Previous =
            FindTargetedByEnemiesComponent(TargetedByEnemiesBoundPlayer.Get()))
    {
        Previous->OnTrackingEnabledChanged.Remove(TargetedByEnemiesChangedHandle);
    }
    TargetedByEnemiesChangedHandle.Reset();
    TargetedByEnemiesBoundPlayer.Reset();
    UPlayerTargetedByEnemiesComponent* Tracking = FindTargetedByEnemiesComponent(Player);
    if (!Tracking)
    {
        return;
    }
    TargetedByEnemiesBoundPlayer = Player;
    TargetedByEnemiesChangedHandle = Tracking->OnTrackingEnabledChanged.AddUObject(
        this, &ACharacterAIBase::HandleTargetedByEnemiesTrackingChanged);
}

void ACharacterAIBase::RefreshTargetedByEnemies()
{
    const bool bInPlay = GetWorld() && HasActorBegunPlay() && !IsActorBeingDestroyed();
    ACharacter* Wanted = nullptr;
    if (bInPlay && IsAIControlEnabled() && !IsDead())
    {
        ACharacter* Target = Cast<ACharacter>(GetAttackingTarget());
        const UPlayerTargetedByEnemiesComponent* Tracking = FindTargetedByEnemiesComponent(Target);
        Wanted = Tracking && Tracking->IsTrackingEnabled() ? Target : nullptr;
    }
    if (Wanted == TargetedByEnemiesRegisteredPlayer.Get())
    {
        return;
    }
    UnregisterFromTargetedByEnemies();
    if (!Wanted)
    {
        return;
    }
    if (TargetedByEnemiesBoundPlayer.Get() != Wanted)
    {
        BindTargetedByEnemiesComponent(Wanted);
    }
    TargetedByEnemiesRegisteredPlayer = Wanted;
    FindTargetedByEnemiesComponent(Wanted)->RegisterTargetingEnemy(this);
}

void ACharacterAIBase::UnregisterFromTargetedByEnemies()
{
    if (UPlayerTargetedByEnemiesComponent* Tracking =
            FindTargetedByEnemiesComponent(TargetedByEnemiesRegisteredPlayer.Get()))
    {
        Tracking->UnregisterTargetingEnemy(this);
    }
    TargetedByEnemiesRegisteredPlayer.Reset();
}

void ACharacterAIBase::SetAIControlEnabled(bool bEnabled)
{
    bAIControlDisabled = !bEnabled;
    if (DormancyComp)
    {
        DormancyComp->SetDormancyDisabled(!bEnabled);
    }
    if (!bEnabled)
    {
        UnregisterFromTargetedByEnemies();
    }
    SetPoolActive(bEnabled);
    RefreshTargetedByEnemies();
}

void ACharacterAIBase::SetHitPoint(float Value)
{
    Super::SetHitPoint(Value);
    RefreshTargetedByEnemies();
}

// ---- Death trigger box and falling out of the world
// -----------------------------------------------------------

void ACharacterAIBase::OnEnterDeathTriggerBox(AActor* TriggerBox)
{
    (void)TriggerBox;
    const bool bWasAlive = !IsDead();
    AwardExperience();
    CurrentDeadTime = 0.0f;
    SetHitPoint(0.0f);
    if (bWasAlive)
    {
        RequestAllyDiedVoice();
    }
    LeaveCombatRoom();
}

void ACharacterAIBase::FellOutOfWorld(const UDamageType& DamageType)
{
    (void)DamageType;
    AwardExperience();
    if (!GetCombatRoomReference())
    {
        RecordKilledCharacter();
    }
    if (!IsDead())
    {
        RequestAllyDiedVoice();
    }
    LeaveCombatRoom();
    SetPoolActive(false);
}

void ACharacterAIBase::LeaveCombatRoom()
{
    AActor* Room = GetCombatRoomReference();
    CombatRoomReference.Reset();
    if (IEnemyCombatRoomInterface* RoomInterface = Cast<IEnemyCombatRoomInterface>(Room))
    {
        RoomInterface->LeaveCombatRoom(this);
    }
    else if (Room)
    {
        UE_LOG(LogCharacterAIHooks, Warning, TEXT("%s: combat room %s cannot remove its members"), *GetName(),
               *Room->GetName());
    }
}

void ACharacterAIBase::RequestAllyDiedVoice()
{
    if (UEnemyVoiceDirectorSubsystem* Director = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        Director->HandleAllyDied(this);
    }
}

// ---- Death reward and killed record
// --------------------------------------------------------------------------

void ACharacterAIBase::AwardExperience()
{
    ACharacter* Player = FindPlayerCharacter();
    if (!Player)
    {
        return;
    }
    UPlayerComboCounterComponent* Combo = Player->FindComponentByClass<UPlayerComboCounterComponent>();
    if (!bExpGiven)
    {
        bExpGiven = true;
        const int32 Amount = bGivesExp ? RoundHalfUp(double(ExpMultiplier) * ExpDropAmount) : 0;
        const IProductionGameInstance* Game = IProductionGameInstance::Get();
        if (Combo && Game && Game->IsStageRunInProgress())
        {
            Combo->AddComboHit(Amount);
        }
    }
    UPlayerCurrencyComponent* Currency = Player->FindComponentByClass<UPlayerCurrencyComponent>();
    if (!Currency || !bGivesExp)
    {
        return;
    }
    const double ComboMultiplier = Combo ? Combo->GetComboBonusMultiplier() : 1.0;
    const int32 Earned = RoundHalfUp(double(ExpDropAmount) * ExpMultiplier * ComboMultiplier);
    bGivesExp = !Currency->EarnCurrency(EPlayerCurrencyType::Exp, Earned);
}

void ACharacterAIBase::RecordKilledCharacter()
{
    const FName UniqueID = GetCharacterUniqueID();
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (UniqueID.IsNone() || !Game)
    {
        return;
    }
    TArray<FName>& Killed = Game->GetCurrentLevelProgressionSaveData().KilledCharacterID;
    if (!Killed.Contains(UniqueID))
    {
        Killed.Add(UniqueID);
    }
    Game->SaveCurrentLevelProgressionSaveData();
}

// ---- Knock-down resistance notices
// ---------------------------------------------------------------------------

void ACharacterAIBase::OnKnockdownResistanceBegin(float WindowDuration)
{
    DispatchScriptEvent(this, TEXT("OnKnockdownResistanceBegin"), WindowDuration);
}

void ACharacterAIBase::OnKnockdownResistanceEnd()
{
    DispatchScriptEvent(this, TEXT("OnKnockdownResistanceEnd"));
}
