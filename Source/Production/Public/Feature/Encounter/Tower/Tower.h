// ATower: a destructible structure of a combat room with enemies on or around it. It takes
// HitPointValue hits, WeakPointDamage from a hit on one of its active weak points (ATowerWeakPoint,
// which hand their hits to the tower), and is destroyed at once by a hit carrying one of
// InstantDestroyTags (or, on a weak point, WeakPointInstantDestroyTags). The room activates it when
// its fight starts (the enemies inside EnemyReferenceArea are recorded) and resets it with the
// room. When every recorded enemy has died it crumbles and is destroyed CrumbleDuration later;
// a destroyed tower drops its recorded enemies, who fall and die.
//
// Rules a caller must know:
// - Reset draws the active weak points with rand(): exactly min(WeakPointCount, count) of them
//   (a negative count activates none).
// - Hits while the tower is not active, or carrying one of IgnoreDamageTags, change nothing and
//   raise nothing; tag tests are exact.
// - A destroyed tower stays in the world, hidden and without collision, until it is reset.
// - Line-of-sight tests treat a tower in the way as blocking.
#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "GenericTeamAgentInterface.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class ATowerWeakPoint;
class UBoxComponent;
class UStaticMeshComponent;

class PRODUCTION_API ATower : public AActor,
                              public IDamageableInterface,
                              public IGenericTeamAgentInterface,
                              public ISoftLockInterface
{
    DECLARE_CLASS(ATower, AActor)
public:
    ATower();

    static constexpr const TCHAR* BodyProfile = TEXT("Destructible");
    static constexpr const TCHAR* OffProfile = TEXT("IgnoreAllCollision");

    int32 HitPointValue = 10;
    bool bCrumbleWhenAllEnemyDied = true;
    float CrumbleDuration = 3.0f;
    FGameplayTagContainer InstantDestroyTags;
    TArray<ATowerWeakPoint*> WeakPoints;
    int32 WeakPointCount = 2;
    int32 WeakPointDamage = 3;
    FGameplayTagContainer WeakPointInstantDestroyTags;
    FOnEventCharacterTakeDamage OnTakeDamageDelegate;
    UStaticMeshComponent* Mesh = nullptr;
    UBoxComponent* EnemyReferenceArea = nullptr;
    TArray<TWeakObjectPtr<ACharacterAIBase>> Enemies;
    FGameplayTagContainer IgnoreDamageTags;

    int32 CurrentHitPoint = 10;
    int32 DeadEnemyCount = 0;
    bool bActive = false;
    bool bCrumbling = false;
    float CrumbleTimeLeft = 0.0f;
    bool bDestroyed = false;

    bool IsTowerActive() const { return bActive; }
    bool IsTowerDestroyed() const { return bDestroyed; }
    // Whether the weak point is one of the tower's active ones (its collision blocks).
    bool IsWeakPointActive(const ATowerWeakPoint* WeakPoint) const;

    // Records the enemies in EnemyReferenceArea; with none (and bCrumbleWhenAllEnemyDied) the
    // tower crumbles at once.
    void ActivateTower();
    // Back to full hit points, inactive, shown, with a fresh draw of weak points.
    void ResetTower();
    // Starts the crumble (nothing while crumbling or destroyed).
    void CrumbleTower();
    // Destroys the tower once: hidden, no collision, OnDestroyTower, the recorded enemies fall and
    // die.
    void DestroyTower(bool bIsHit, const FHitResult& HitResult);
    // A recorded enemy died.
    void OnEnemyDead(ACharacterBase* Character, bool bHit);
    // Active and one of WeakPointInstantDestroyTags among HitTags (exact): destroyed, true. The
    // bullets that overlap a weak point call it.
    bool TryInstantDestroyByWeakPoint(const FGameplayTagContainer& HitTags, const FHitResult& HitResult);

    // Script events; natively nothing.
    void OnCrumbleTower();
    void OnDestroyTower(bool bIsHit, const FHitResult& HitResult);
    void OnResetTower();

    bool IsDeadInterface() const override { return CurrentHitPoint < 1; }
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override { return &OnTakeDamageDelegate; }
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(2); }
    bool CanSoftLock() const override { return CurrentHitPoint > 0; }

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void UnbindEnemies();
    void SetWeakPointsOff();
};
