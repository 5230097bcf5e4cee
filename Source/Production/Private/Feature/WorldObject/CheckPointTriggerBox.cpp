/*
 * Records a checkpoint when a player enters the box. BeginPlay restores from the save whether the
 * box was already taken and registers it with the game instance; an overlap then runs OnSaveData,
 * which moves the respawn point, stores a record of the player and may save at once. Boxes for
 * falling only move the falling respawn point and keep no record. Retriggerable boxes never set
 * bWasTriggered, so they react to each entry and use a timer to limit their notices.
 */
#include "Feature/WorldObject/CheckPointTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACheckPointTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bWasTriggered, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bRespawnFromFallingCheckPoint, Edit);
    REFLECT_PROPERTY(Class, bInstantSave, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, SpawnTransform, Edit);
    REFLECT_PROPERTY(Class, bRetriggerable, Edit);
    REFLECT_FUNCTION(Class, WasTriggered, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetUniqueID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetWorldSpawnTransform, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnSaveData, {"PlayerCharacter"}, FUNC_BlueprintCallable);
}

FOnAnyCheckPointTaken& ACheckPointTriggerBox::OnAnyCheckPointTaken()
{
    // One event serves all boxes. As a local static it is made at first use, so it exists for
    // whoever asks first.
    static FOnAnyCheckPointTaken Event;
    return Event;
}

ACheckPointTriggerBox::ACheckPointTriggerBox()
{
    // The tick is needed only to run the notice timer down.
    PrimaryActorTick.bCanEverTick = true;
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

void ACheckPointTriggerBox::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // Saved progress is keyed by this ID, so one that exists is kept; a new ID would make a taken
    // checkpoint look untouched.
    if (UniqueID.IsNone())
    {
        UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
    }
}

FTransform ACheckPointTriggerBox::GetWorldSpawnTransform() const
{
    const USceneComponent* Root = GetRootComponent();
    // SpawnTransform is relative to the box. An offset of X 100 on an unscaled root at (1000, 0,
    // 0) with yaw 90 gives (1000, 100, 0). Without a root the result is the world origin.
    return Root ? SpawnTransform * Root->GetComponentTransform() : FTransform::Identity;
}

void ACheckPointTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    if (bRespawnFromFallingCheckPoint)
    {
        // Falling boxes keep no state and are not registered.
        if (bRetriggerable)
        {
            bWasTriggered = false;
        }
        return;
    }
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    const TMap<FName, bool>& Taken =
        GameInstance->GetCurrentLevelProgressionSaveData().CheckPointCollisionData;
    // A retriggerable box ignores the save and starts untaken. A box without a saved entry keeps
    // the value it has.
    if (bRetriggerable)
    {
        bWasTriggered = false;
    }
    else if (const bool* bSavedTaken = Taken.Find(UniqueID))
    {
        bWasTriggered = *bSavedTaken;
    }
    GameInstance->AddCurrentLevelCheckPointTriggerBox(UniqueID, this);
    // Must follow the restore above, so that the value handed on is the saved one.
    GameInstance->AddCurrentCheckPointCollisionData(UniqueID, bWasTriggered);
}

void ACheckPointTriggerBox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (RetriggerNoticeTimer > 0.0f)
    {
        RetriggerNoticeTimer = FMath::Max(RetriggerNoticeTimer - DeltaSeconds, 0.0f);
    }
}

void ACheckPointTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    // Only boxes that work once ever get past UpdateRespawnPoint with this flag set, so
    // retriggerable ones keep reacting.
    if (bWasTriggered)
    {
        return;
    }
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
    {
        OnSaveData(Player);
    }
}

void ACheckPointTriggerBox::OnSaveData(ACharacterPlayerBase* PlayerCharacter)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    UWorld* World = GetWorld();
    if (!World || !GameInstance)
    {
        return;
    }
    const FTransform Transform = GetWorldSpawnTransform();
    // False only without a player or for a taken box that works once. Blueprints can call
    // OnSaveData directly, and such a box then keeps the respawn point but still writes its
    // record.
    if (PlayerCharacter && !(bWasTriggered && !bRetriggerable))
    {
        // Has to run before the collision data is stored below, because it may set bWasTriggered.
        UpdateRespawnPoint(*PlayerCharacter, Transform);
    }
    if (bRespawnFromFallingCheckPoint)
    {
        return;
    }
    if (PlayerCharacter && PlayerCharacter->IsActorBeginningPlay())
    {
        if (UPlayerCurrencyComponent* Currency = PlayerCharacter->GetPlayerCurrencyComponent())
        {
            Currency->SaveToProgression(GameInstance->GetProgressionDataRef());
        }
    }
    CheckPointData Record;
    Record.LevelName = FName(*World->GetMapName());
    Record.UniqueID = UniqueID;
    Record.CurrentPlayerTransform = Transform;
    // Without a player the record still holds the level, ID and place, while health and gauges
    // keep their defaults.
    if (PlayerCharacter)
    {
        Record.CurrentPlayerHP = PlayerCharacter->GetHitPoint();
        Record.CurrentPlayerQi = static_cast<float>(PlayerCharacter->GetQiValue());
        Record.CurrentPlayerIgniteGauge = PlayerCharacter->GetIgniteGaugeRawValue();
    }
    GameInstance->SetCurrentCheckPointData(Record);
    GameInstance->SetCurrentCheckPointCollisionData(UniqueID, bWasTriggered);
    // The level data is updated before it is saved, so the file includes this checkpoint. Without
    // bInstantSave the record stays with the game instance for a later save.
    if (bInstantSave)
    {
        GameInstance->UpdateCurrentLevelProgressionSaveData();
        GameInstance->SaveCurrentLevelProgressionSaveData();
        GameInstance->SaveCharacterProgressionData();
    }
    if (PlayerCharacter)
    {
        // Sent last, so listeners find the record and any save already done.
        OnAnyCheckPointTaken().Broadcast(*this, *PlayerCharacter);
    }
}

void ACheckPointTriggerBox::UpdateRespawnPoint(ACharacterPlayerBase& Player, const FTransform& Transform)
{
    UCheckPointComponent* CheckPoint = Player.GetCheckPointComponent();
    // Leaves before bWasTriggered is set, so the box can still be taken later.
    if (!CheckPoint)
    {
        return;
    }
    const FVector Location = Transform.GetLocation();
    const FRotator Rotation = Transform.Rotator();
    // Every box moves the falling point; the ordinary respawn point below is left to boxes that
    // are not just for falling.
    CheckPoint->UpdateFallingSpawnLocation(Location);
    CheckPoint->UpdateFallingSpawnRotation(Rotation);
    if (bRespawnFromFallingCheckPoint)
    {
        return;
    }
    CheckPoint->UpdateSpawnLocation(Location);
    CheckPoint->UpdateSpawnRotation(Rotation);
    if (!bRetriggerable)
    {
        bWasTriggered = true;
        ShowNotice(Player);
        return;
    }
    // With a cooldown of 5, an entry 3 seconds after the first finds 2 left and shows nothing, yet
    // sets the timer back to 5. A player who keeps returning sooner than that sees no further
    // notice.
    if (RetriggerNoticeTimer <= 0.0f)
    {
        ShowNotice(Player);
    }
    RetriggerNoticeTimer = RetriggerNoticeCooldown;
}

void ACheckPointTriggerBox::ShowNotice(const ACharacterPlayerBase& Player) const
{
    const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player.GetController());
    if (UCheckPointWidget* Widget = Controller ? Controller->GetCheckPointWidget() : nullptr)
    {
        Widget->OnEventTriggerRender();
    }
}
