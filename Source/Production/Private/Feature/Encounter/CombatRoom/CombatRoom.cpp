#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Components/BoxComponent.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ACombatRoom, "/Script/Production")
{
    Class.Interface<IEnemyCombatRoomInterface>();
    REFLECT_FUNCTION(Class, IsInProgress, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, CombatRoomData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentWaveIndex, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, SpawnWaves, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, UniqueID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsPassed, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bDontSaveCombtRoom, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ReferenceTransforms, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HasReferenceTransform, {"Name"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetReferenceTransform, {"Name"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, DestroyCombatZone, {"bIsDestroyMember"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCombatRoomUniqueID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentWaveIndex, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, AddKillCount, {"Kills"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, LeaveCombatRoom, {"AICombat"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnUpdateKillCount, {"CurrentKillCount", "Kills"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventUpdateKillCount, {"CurrentKillCount", "Kills"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_PROPERTY(Class, CombatRoomArea, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AttackingCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bTakeEnemiesInAreaAtBeginPlay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsLocationInsideCombatRoomArea, {"WorldLocation"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetExpMultiplier, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetUpCombatRoomAndActivate, {"InvaderActor"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, StalkerSpawnPolicy, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetStalkerSpawnPolicy, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FOnAnyEnemyLeftCombatRoom& ACombatRoom::OnAnyEnemyLeft()
{
    static FOnAnyEnemyLeftCombatRoom Event;
    return Event;
}

FOnAnyCombatRoomKillCount& ACombatRoom::OnAnyKillCountChanged()
{
    static FOnAnyCombatRoomKillCount Event;
    return Event;
}

ACombatRoom::ACombatRoom() : ACombatRoom(FObjectInitializer::Get()) {}

ACombatRoom::ACombatRoom(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    CombatRoomArea = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("CombatRoomArea")));
    if (CombatRoomArea)
    {
        CombatRoomArea->SetBoxExtent(FVector(DefaultAreaExtent), false);
        CombatRoomArea->SetCollisionProfileName(FName(AreaCollisionProfile));
        SetRootComponent(CombatRoomArea);
    }
}

void ACombatRoom::BeginPlay()
{
    Super::BeginPlay();
    if (!bTakeEnemiesInAreaAtBeginPlay || !GetWorld())
    {
        return;
    }
    for (ACharacterAIBase* Enemy : TActorRange<ACharacterAIBase>(GetWorld()))
    {
        const USceneComponent* Root = Enemy->GetRootComponent();
        if (!Enemy->GetCombatRoomReference() && Root &&
            IsLocationInsideCombatRoomArea(Root->GetComponentLocation()))
        {
            RegisterSpawnedMember(Enemy, nullptr, false);
        }
    }
}

bool ACombatRoom::IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const
{
    if (!CombatRoomArea)
    {
        return false;
    }
    const FVector Local = CombatRoomArea->GetComponentTransform().InverseTransformPosition(WorldLocation);
    const FVector Extent = CombatRoomArea->GetUnscaledBoxExtent();
    return FMath::Abs(Local.X) <= Extent.X && FMath::Abs(Local.Y) <= Extent.Y &&
           FMath::Abs(Local.Z) <= Extent.Z;
}

bool ACombatRoom::RegisterSpawnedMember(ACharacterAIBase* NewMember, AActor* AIDestination,
                                        bool bSetAttackingTarget)
{
    if (!NewMember || NewMember->IsDead())
    {
        return false;
    }
    SpawnedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Member)
                             { return !Member.IsValid(); });
    if (SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(NewMember)))
    {
        return false;
    }
    if (bSetAttackingTarget)
    {
        NewMember->SetAttackingTarget(AttackingCharacter.Get());
    }
    NewMember->OnInitialCombatRoomMember(this);
    NewMember->OnInvaderEnterCombatRoom(AIDestination);
    SpawnedMembers.Add(NewMember);
    return true;
}

bool ACombatRoom::RegisterOverlappingMember(ACharacterAIBase* NewMember)
{
    return RegisterSpawnedMember(NewMember, nullptr, false);
}

void ACombatRoom::OnMemberPerceivedInvader(AActor* Invader)
{
    if (IsInProgress() || SpawnedMembers.IsEmpty())
    {
        return;
    }
    SetUpCombatRoomAndActivate(Invader);
}

void ACombatRoom::SetUpCombatRoomAndActivate(AActor* InvaderActor)
{
    IInvaderInterface* Invader = Cast<IInvaderInterface>(InvaderActor);
    ACharacterBase* Attacker = Cast<ACharacterBase>(InvaderActor);
    if (!Invader || !Attacker)
    {
        return;
    }
    AttackingCharacter = Attacker;
    Invader->StartInvadingCombatRoom(this);
    bInProgress = true;
}

void ACombatRoom::DestroyCombatZone(bool bIsDestroyMember)
{
    if (!bIsPassed)
    {
        bIsPassed = true;
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        if (!bDontSaveCombtRoom && GameInstance)
        {
            ::CombatRoomSaveData SaveData;
            SaveData.bIsPass = true;
            SaveData.bSummonCacheMonster = bMembersPlaced;
            GameInstance->SetCurrentCombatZoneData(UniqueID, SaveData);
        }
    }
    if (bIsDestroyMember)
    {
        // Destroying a member may take it out of the room: walk a copy.
        const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = SpawnedMembers;
        for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
        {
            if (ACharacterAIBase* Character = Member.Get())
            {
                Character->Destroy();
            }
        }
        SpawnedMembers.Reset();
        CountedDeadMembers.Reset();
    }
    Destroy();
}

TArray<ACharacterAIBase*> ACombatRoom::GetCombatRoomMember() const
{
    TArray<ACharacterAIBase*> Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        Members.Add(Member.Get());
    }
    return Members;
}

void ACombatRoom::CountMemberDeath(ACharacterAIBase* Member)
{
    if (!Member || !SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Member)))
    {
        return;
    }
    bool bAlreadyCounted = false;
    CountedDeadMembers.Add(TWeakObjectPtr<ACharacterAIBase>(Member), &bAlreadyCounted);
    if (bAlreadyCounted)
    {
        return;
    }
    AddKillCount(1);
}

void ACombatRoom::LeaveCombatRoom(ACharacterAIBase* AICombat)
{
    const TWeakObjectPtr<ACharacterAIBase> Member(AICombat);
    if (!AICombat || !SpawnedMembers.Contains(Member))
    {
        return;
    }
    SpawnedMembers.RemoveSingle(Member);
    if (CountedDeadMembers.Remove(Member) == 0 && AICombat->IsDead())
    {
        AddKillCount(1);
    }
    OnAnyEnemyLeft().Broadcast(AICombat, this);
}

void ACombatRoom::AddKillCount(uint8 Kills)
{
    PlayerKillCount += Kills;
    OnEventUpdateKillCount(uint8(PlayerKillCount), Kills);
    OnAnyKillCountChanged().Broadcast(this, PlayerKillCount, Kills);
}

void ACombatRoom::OnUpdateKillCount(uint8 CurrentKillCount, uint8 Kills)
{
    OnEventUpdateKillCount(CurrentKillCount, Kills);
}

void ACombatRoom::OnEventUpdateKillCount(uint8 CurrentKillCount, uint8 Kills)
{
    DispatchScriptEvent(this, TEXT("OnEventUpdateKillCount"), CurrentKillCount, Kills);
}

FTransform ACombatRoom::GetReferenceTransform(FName Name) const
{
    const FTransform* Found = ReferenceTransforms.Find(Name);
    return Found ? *Found : FTransform::Identity;
}

bool ACombatRoom::ResetCombatRoom(bool bRespawnMembers, bool bReportFailure)
{
    (void)bReportFailure;
    CurrentWaveIndex = -1;
    CountedDeadMembers.Reset();
    PlayerKillCount = 0;
    if (bRespawnMembers)
    {
        for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
        {
            if (ACharacterAIBase* Alive = Member.Get())
            {
                Alive->Destroy();
            }
        }
        SpawnedMembers.Reset();
    }
    return !SpawnedMembers.IsEmpty();
}
