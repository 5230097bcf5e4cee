// The enemy's death and corpse: the weapon it drops, the corpse it leaves and when that corpse is
// taken out of play, and the reflection of its combat-room membership.
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/BossHUDInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/Enemy/WidgetGuardPoint.h"
#include "Feature/Enemy/WidgetGuardPointComponent.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// Handles an enemy's death in two phases. HandleCharacterDeath does the immediate work: the weapon
// drop, the announcements, the memory resets, the experience and the HUD. OnUpdateDeadCountDown
// then ages the body by frame time until CorpseDespawnTime, after which UpdateCorpse is tried on
// later updates until the body has been off screen long enough to be cleaned up.
DEFINE_LOG_CATEGORY_STATIC(LogCharacterAIDeath, Log, All);

void ACharacterAIBase::RegisterDeathReflection(TClassBuilder<ACharacterAIBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    Class.Interface<ICombatZoneMemberInterface>();
    REFLECT_FUNCTION(Class, OnInitialCombatRoomMember, {"NewCombatZoneController"}, Callable);
    REFLECT_FUNCTION(Class, OnInsideFightArea, {"FightArea"}, Callable);
    REFLECT_FUNCTION(Class, OnOutsideFightArea, {"FightArea"}, Callable);
    REFLECT_FUNCTION(Class, OnInvaderEnterCombatRoom, {"AiDestination"}, Callable);
    REFLECT_FUNCTION(Class, TryRegisterIntoOverlappingCombatRoom, {}, Callable);
}

// The event is a function-local static, built on the first call and shared by all enemies, so a
// listener binds once and learns from the broadcast argument whose corpse it is.
FOnAnyEnemyCorpse& ACharacterAIBase::OnAnyCorpse()
{
    static FOnAnyEnemyCorpse Event;
    return Event;
}

// Null covers three cases: no room, a room that is being destroyed, and an actor without the
// interface. Callers need just one test.
IEnemyCombatRoomInterface* ACharacterAIBase::GetCombatRoomInterface() const
{
    AActor* Room = GetCombatRoomReference();
    return IsValid(Room) ? Cast<IEnemyCombatRoomInterface>(Room) : nullptr;
}

bool ACharacterAIBase::WasRenderedWithin(float Seconds) const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    const double Now = World->GetTimeSeconds();
    TArray<UPrimitiveComponent*> Primitives;
    GetComponents(Primitives);
    for (const UPrimitiveComponent* Primitive : Primitives)
    {
        // One recently drawn primitive is enough. With Now at 100, Seconds at 2 and a last render
        // at 98.5, the gap of 1.5 counts as seen.
        if (Now - double(Primitive->GetLastRenderTimeOnScreen()) <= double(Seconds))
        {
            return true;
        }
    }
    return false;
}

// ---- Dead count-down ---------------------------------------------------------------------------

void ACharacterAIBase::OnUpdateDeadCountDown(float DeltaSecond)
{
    if (!IsDead())
    {
        return;
    }
    // Runs ahead of the finishing-move test, so the Qi drain window keeps updating while the
    // count-down is held.
    UpdateQiDrainWindowAfterDeath();
    // A finishing move plays on the body: the count-down waits for it.
    if (CurrentStateType == EFSMAIStateType::FinishMove)
    {
        return;
    }
    // The test comes before the addition, so the update that brings the time up to
    // CorpseDespawnTime only stores it and the next one handles the corpse. From then on the time
    // stops growing and this branch repeats until the body is gone.
    if (CurrentDeadTime >= CorpseDespawnTime && !IsActorBeingDestroyed())
    {
        UpdateCorpse();
        return;
    }
    CurrentDeadTime += DeltaSecond;
}

void ACharacterAIBase::UpdateCorpse()
{
    // Runs before the visibility test and so again on each retry: it has to tolerate repeated
    // calls.
    FinalizeDeadBody();
    if (WasRenderedWithin(CorpseSeenGrace))
    {
        return;
    }
    if (WidgetInteractComponent)
    {
        WidgetInteractComponent->Reset();
    }
    // Sent before the clean-up, while listeners can still read the enemy they are handed.
    OnAnyCorpse().Broadcast(this, true);
    // Back to the pool the enemy came from, else destroyed.
    CleanUpCharacter();
}

// ---- Death -------------------------------------------------------------------------------------

void ACharacterAIBase::DropWeaponAtDeath()
{
    // The chance is rolled last, and a roll above it means no drop: at 0.25 about one death in
    // four leaves a weapon. An empty right hand has nothing to drop.
    if (!DroppedWeaponClass || WeaponTypeRightHanded == EAIWeaponType::Hand ||
        FMath::FRand() > DroppedWeaponChance)
    {
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        UE_LOG(LogCharacterAIDeath, Warning, TEXT("%s: no world to drop its weapon %s in"), *GetName(),
               *DroppedWeaponClass->GetName());
        return;
    }
    const FTransform At =
        GetRootComponent() ? GetRootComponent()->GetComponentTransform() : GetActorTransform();
    AActor* Dropped = World->SpawnActor(DroppedWeaponClass.Get(), &At);
    if (!Dropped)
    {
        UE_LOG(LogCharacterAIDeath, Warning, TEXT("%s: its dropped weapon %s could not be spawned"),
               *GetName(), *DroppedWeaponClass->GetName());
        return;
    }
    Dropped->SetLifeSpan(DroppedWeaponLifeSpanTime);
    // The right hand is emptied only once the spawn has succeeded; the early returns above leave
    // the weapon types as they were.
    SetWeaponLeftHandAndRightHand(WeaponTypeLeftHanded, EAIWeaponType::Hand);
    if (APickableWeapon* Weapon = Cast<APickableWeapon>(Dropped))
    {
        Weapon->LaunchDroppedWeapon();
    }
}

void ACharacterAIBase::HandleCharacterDeath(bool bHit)
{
    DropWeaponAtDeath();
    DestroyPickedWeapon();
    // Both hit-point damage paths test CanTakeHitPointDamage first, so turning it off here keeps
    // later hits on the body from running this handler again.
    SetCanTakeHitPointDamage(false);
    if (GetLastTakenDamage().HitTags.HasTag(TAG_Player_Move_FatalFinish))
    {
        BeginDeathCollisionBypass();
    }
    OnCharacterDead.Broadcast(this, bHit);
    if (IEnemyCombatRoomInterface* Room = GetCombatRoomInterface())
    {
        Room->CountMemberDeath(this);
    }
    RequestAllyDiedVoice();
    if (TargetRelevantActionMemoryComp)
    {
        TargetRelevantActionMemoryComp->ResetTargetActorRelevantAction();
        TargetRelevantActionMemoryComp->Reset();
    }
    if (DamageResolveMemoryComp)
    {
        DamageResolveMemoryComp->Reset();
    }
    AwardExperience();
    if (GetCombatRoomInterface() && !GetCharacterUniqueID().IsNone())
    {
        RecordKilledCharacter();
    }
    // Relies on the order of EEnemyRank: Elite and every rank declared after it close the boss
    // HUD.
    if (EnemyRank >= EEnemyRank::Elite)
    {
        if (IBossHUDInterface* HUD = Cast<IBossHUDInterface>(UGameplayStatics::GetPlayerController(this, 0)))
        {
            HUD->CloseWidgetBossHUD();
        }
    }
    if (UWidgetGuardPoint* Bar =
            WidgetGuardPointComponent
                ? Cast<UWidgetGuardPoint>(WidgetGuardPointComponent->GetUserWidgetObject())
                : nullptr)
    {
        Bar->HideOnOwnerDeath();
    }
    // The flag guards only the opening of the Qi drain, which happens once per death; the steps
    // above run on each call.
    if (!bDeathHandled)
    {
        bDeathHandled = true;
        OpenQiDrainAtDeath();
    }
    UpdateQiDrainWindowAfterDeath();
}
