/*
 * Keeps the player's hit combo and turns its count into a bonus multiplier. AddComboHit raises the
 * count and starts the timeout, while events from the player character are classified as
 * continuing the combo, breaking it or neither. HandleComboEvent and TickComponent then refresh,
 * break or expire the shared State and broadcast the result. BeginPlay makes the bindings and
 * EndPlay undoes them, both going through PlayerCharacter.
 */
#include "Feature/Combat/PlayerComboCounterComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/PlayerComboCounterConfig.h"
#include "Feature/Combat/PlayerReviveEventInterface.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogComboCounter, Log, All);

namespace
{
// The player sits above this folder: it is known by its class path and its dead-in-combat event
// by its property name.
constexpr const TCHAR* PlayerClassPath = TEXT("/Script/Production.CharacterPlayerBase");
const FName DeadInCombatStartedName(TEXT("OnDeadInCombatStarted"));
// Must equal the reflected name of the handler, because the death event is bound and unbound by
// name.
const FName DeadInCombatHandlerName(TEXT("OnPlayerDeadInCombat"));
} // namespace

IMPLEMENT_CLASS(UPlayerComboCounterComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnComboCounterChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnComboCounterTimerChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Config, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, AddComboHit, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetComboBonusMultiplier, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // The three handlers are reflected because dynamic delegates find their target function by
    // name.
    REFLECT_FUNCTION(Class, OnPlayerDamageResult, {"DamageResult"});
    REFLECT_FUNCTION(Class, OnPlayerTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, OnPlayerDeadInCombat, {});
}

UPlayerComboCounterComponent::UPlayerComboCounterComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking is switched on only while a combo timer has to run down.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UPlayerComboCounterComponent::UPlayerComboCounterComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerComboCounterComponent()
{
    (void)ObjectInitializer;
}

void UPlayerComboCounterComponent::AddComboHit(int32 Value)
{
    LastComboValue = Value;
    // The timeout is read again on each hit, so a changed Config applies from the next one.
    // Without a Config the window is 0: no timer starts and the combo lasts until a Break event.
    State.Window = Config ? Config->ComboTimeout : 0.0f;
    State.RegisterHit();
    if (State.Window > 0.0f)
    {
        SetComponentTickEnabled(true);
        OnComboCounterTimerChanged.Broadcast(1.0f);
    }
    OnComboCounterChanged.Broadcast(GetComboBonusMultiplier());
}

float UPlayerComboCounterComponent::GetComboBonusMultiplier() const
{
    return Config ? FindComboBonusMultiplier(Config->ComboBonusTiers, State.Count) : 1.0f;
}

// Picks the value of the highest tier key that does not exceed Count, whatever order the map is
// in. With tiers 5 to 1.2 and 10 to 1.5, a count of 7 gives 1.2, 12 gives 1.5 and 3 gives the
// neutral 1.0.
float UPlayerComboCounterComponent::FindComboBonusMultiplier(const TMap<int32, float>& Tiers, int32 Count)
{
    if (Count < 1)
    {
        return 1.0f;
    }
    bool bFound = false;
    int32 BestKey = 0;
    float Multiplier = 1.0f;
    for (const auto& Tier : Tiers)
    {
        // bFound lets the first match in even when its key is 0, which would not be greater than
        // the initial BestKey.
        if (Tier.Key <= Count && (!bFound || Tier.Key > BestKey))
        {
            bFound = true;
            BestKey = Tier.Key;
            Multiplier = Tier.Value;
        }
    }
    return Multiplier;
}

void UPlayerComboCounterComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    const UClass* PlayerClass = UClass::FindByPath(PlayerClassPath);
    ACharacterBase* Player = Cast<ACharacterBase>(Owner);
    // On an owner that is not the player class nothing is bound, so only direct AddComboHit calls
    // drive the combo.
    if (!Player || !PlayerClass || !Player->IsA(PlayerClass))
    {
        return;
    }
    // Has to be set before FindDeadInCombatStartedEvent is called, since that method reads it.
    PlayerCharacter = Player;
    Player->OnEventDamageResult.AddUniqueDynamic(this, &UPlayerComboCounterComponent::OnPlayerDamageResult);
    Player->OnEventCharacterTakeDamage.AddUniqueDynamic(this,
                                                        &UPlayerComboCounterComponent::OnPlayerTakeDamage);
    if (FMulticastScriptDelegate* DeadInCombatStarted = FindDeadInCombatStartedEvent())
    {
        FScriptDelegate Handler;
        Handler.BindUFunction(this, DeadInCombatHandlerName);
        DeadInCombatStarted->AddUnique(Handler);
    }
    if (IPlayerReviveEventInterface* Revive = Cast<IPlayerReviveEventInterface>(Player))
    {
        if (FSimpleMulticastDelegate* ReviveEvent = Revive->GetReviveEvent())
        {
            // A revive shares the death handler and so breaks the combo too. The handle is kept
            // because EndPlay needs it to remove this native binding.
            ReviveHandle = ReviveEvent->AddUObject(this, &UPlayerComboCounterComponent::OnPlayerDeadInCombat);
        }
    }
}

void UPlayerComboCounterComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // If the player is already gone there is nothing to unbind, and only the local references are
    // reset.
    if (ACharacterBase* Player = PlayerCharacter.Get())
    {
        Player->OnEventDamageResult.RemoveDynamic(this, &UPlayerComboCounterComponent::OnPlayerDamageResult);
        Player->OnEventCharacterTakeDamage.RemoveDynamic(this,
                                                         &UPlayerComboCounterComponent::OnPlayerTakeDamage);
        if (FMulticastScriptDelegate* DeadInCombatStarted = FindDeadInCombatStartedEvent())
        {
            DeadInCombatStarted->Remove(this, DeadInCombatHandlerName);
        }
        if (IPlayerReviveEventInterface* Revive = Cast<IPlayerReviveEventInterface>(Player))
        {
            if (FSimpleMulticastDelegate* ReviveEvent = Revive->GetReviveEvent())
            {
                ReviveEvent->Remove(ReviveHandle);
            }
        }
    }
    ReviveHandle.Reset();
    PlayerCharacter.Reset();
    OnComboEvent.Clear();
    Super::EndPlay(EndPlayReason);
}

FMulticastScriptDelegate* UPlayerComboCounterComponent::FindDeadInCombatStartedEvent() const
{
    ACharacterBase* Player = PlayerCharacter.Get();
    if (!Player)
    {
        return nullptr;
    }
    // The result is null both when the name is unknown and when the property is not a multicast
    // delegate.
    const FMulticastDelegateProperty* Property = CastField<FMulticastDelegateProperty>(
        Player->GetClass()->FindPropertyByName(DeadInCombatStartedName));
    if (!Property)
    {
        UE_LOG(LogComboCounter, Warning,
               TEXT("%s: the player %s has no %s event; a death does not break the combo"), *GetName(),
               *Player->GetName(), *DeadInCombatStartedName.ToString());
        return nullptr;
    }
    // Points into the player object itself, so it must not be kept longer than the player lives.
    return Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Player);
}

EComboEventKind UPlayerComboCounterComponent::ClassifyDealtHit(const DamageResult& Result)
{
    // Checked before Resolve, so a Qi drain continues the combo whatever its outcome was.
    if (Result.bIsQiDrain)
    {
        return EComboEventKind::Continue;
    }
    switch (Result.Resolve)
    {
    case EDamageResolve::Hit:
    case EDamageResolve::Blocked:
    case EDamageResolve::FinishMove:
    case EDamageResolve::GuardBreak:
    case EDamageResolve::ShieldBreak:
    case EDamageResolve::ShieldBlocked:
    case EDamageResolve::GuardBreakRebound:
    case EDamageResolve::PoiseBreak:
        return EComboEventKind::Continue;
    // Other outcomes leave the combo untouched; a dealt hit can never break it.
    default:
        return EComboEventKind::None;
    }
}

EComboEventKind UPlayerComboCounterComponent::ClassifyTakenHit(const DamageResult& Result)
{
    switch (Result.Resolve)
    {
    case EDamageResolve::Hit:
    case EDamageResolve::GuardBreak:
        return EComboEventKind::Break;
    case EDamageResolve::Deflected:
    case EDamageResolve::DodgePerfect:
    case EDamageResolve::Parried:
        return EComboEventKind::Continue;
    // For example, a Blocked hit neither breaks the combo nor refreshes its timer.
    default:
        return EComboEventKind::None;
    }
}

void UPlayerComboCounterComponent::OnPlayerDamageResult(const DamageResult& Result)
{
    HandleComboEvent(ClassifyDealtHit(Result));
}

void UPlayerComboCounterComponent::OnPlayerTakeDamage(const FHitResult& HitResult,
                                                      const DamageProperty& Damage,
                                                      const DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    HandleComboEvent(ClassifyTakenHit(Result));
}

void UPlayerComboCounterComponent::OnPlayerDeadInCombat()
{
    HandleComboEvent(EComboEventKind::Break);
}

// Continue only refreshes the timer, as counting hits is left to AddComboHit.
void UPlayerComboCounterComponent::HandleComboEvent(EComboEventKind Kind)
{
    if (Kind == EComboEventKind::None)
    {
        return;
    }
    // Sent before State changes, so a listener to a Break can still read the old multiplier.
    OnComboEvent.Broadcast(Kind);
    if (Kind == EComboEventKind::Break)
    {
        SetComponentTickEnabled(false);
        // A second Break, such as a revive after a death, finds no count and sends no further
        // counter updates.
        if (State.Count > 0)
        {
            State.BreakCombo();
            OnComboCounterTimerChanged.Broadcast(0.0f);
            OnComboCounterChanged.Broadcast(1.0f);
        }
        return;
    }
    if (State.RefreshTimer())
    {
        SetComponentTickEnabled(true);
        OnComboCounterTimerChanged.Broadcast(1.0f);
    }
}

void UPlayerComboCounterComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Also guards the division at the end of this method against a zero window.
    if (State.Count <= 0 || State.Window <= 0.0f)
    {
        SetComponentTickEnabled(false);
        return;
    }
    // Running out of time resets the displays as a Break does, but sends no OnComboEvent.
    if (State.Tick(DeltaTime))
    {
        SetComponentTickEnabled(false);
        OnComboCounterTimerChanged.Broadcast(0.0f);
        OnComboCounterChanged.Broadcast(1.0f);
        return;
    }
    // Sends the remaining share of the window: 1.5 seconds left of 3 gives 0.5.
    OnComboCounterTimerChanged.Broadcast(State.TimeLeft / State.Window);
}
