/*
 * Sets up in-memory character data for status-effect tests and points the game's config at it
 * while the object lives. The constructor registers two empty tables and a data asset under fixed
 * paths, then swaps the config's asset reference; the destructor undoes both. A test calls
 * AddProfile and AddType first, because SpawnCharacter is the step that turns the collected
 * profiles into rows, builds a machine class from the collected types and spawns a character that
 * uses them.
 */
#include "StatusEffectTestGame.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/AssetRegistry.h"

namespace
{
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_StatusEffectStatesTest.DA_StatusEffectStatesTest");
const TCHAR* const ProfileTablePath = TEXT("/Game/Data/DT_StatusEffectStatesTest.DT_StatusEffectStatesTest");
const TCHAR* const MinionTablePath =
    TEXT("/Game/Data/DT_StatusEffectStatesMinions.DT_StatusEffectStatesMinions");
} // namespace

FStatusEffectTestGame::FStatusEffectTestGame()
{
    ProfileTable = NewObject<UDataTable>();
    ProfileTable->SetRowStruct(StatusEffectProfileData::StaticStruct());
    MinionTable = NewObject<UDataTable>();
    MinionTable->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
    DataAsset = NewObject<UCharacterDataAsset>();
    DataAsset->StatusEffectProfileDataTable = TSoftObjectPtr<UDataTable>(FSoftObjectPath(ProfileTablePath));
    DataAsset->AIMinionData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(MinionTablePath));
    // The soft pointers above hold only paths; registering the objects under the same paths is
    // what ties the two together.
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ProfileTablePath), ProfileTable);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(MinionTablePath), MinionTable);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
    // The default object is shared by the whole process, so its old value is saved before the
    // overwrite and restored in the destructor.
    Config = GetMutableDefault<UConfigGame>();
    SavedDataAsset = Config->CharacterDataAsset;
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
    Machine = NewObject<UDAStatusEffectStateMachine>();
}

FStatusEffectTestGame::~FStatusEffectTestGame()
{
    // A destructor body runs before the members are destroyed, so Game still exists during this
    // clean-up.
    Config->CharacterDataAsset = SavedDataAsset;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(MinionTablePath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(ProfileTablePath));
}

StatusEffectProfileData& FStatusEffectTestGame::AddProfile(const FGameplayTag& ProfileTag,
                                                           float ActiveDuration, float CooldownDuration,
                                                           const StatusEffectInstancedConfig& ProfileConfig)
{
    // The returned reference points into Profiles: finish with it before the next AddProfile,
    // which may move the array, and before SpawnCharacter, which empties it.
    StatusEffectProfileData& Row = Profiles.AddDefaulted_GetRef();
    Row.ProfileTag = ProfileTag;
    Row.ActiveDuration = ActiveDuration;
    Row.CooldownDuration = CooldownDuration;
    Row.Config = ProfileConfig;
    return Row;
}

StatusEffectStateMachineTypeEntry& FStatusEffectTestGame::AddType(const FGameplayTag& TypeTag,
                                                                  UScriptStruct* ConfigStruct,
                                                                  UClass* ActiveStateClass)
{
    // Entries stay in the machine after a spawn, so a later character's class is built from the
    // earlier types too.
    StatusEffectStateMachineTypeEntry& Entry = Machine->Types.AddDefaulted_GetRef();
    Entry.TypeTag = TypeTag;
    Entry.ConfigStruct = ConfigStruct;
    Entry.ActiveStateClass = ActiveStateClass;
    return Entry;
}

ACharacterBase* FStatusEffectTestGame::SpawnCharacter(UClass* Class)
{
    CharacterAIMinionDataTable Row;
    Row.BaseHitPoint = 100;
    // Two collected profiles give Row0 and Row1 and two items in "Target". The list is then
    // emptied, so the next call starts again at Row0 with just the profiles added since.
    for (int32 Index = 0; Index < Profiles.Num(); ++Index)
    {
        ProfileTable->AddRow(FName(*FString::Printf(TEXT("Row%d"), Index)), Profiles[Index]);
        StatusEffectCharacterDataItem Item;
        Item.ProfileTag = Profiles[Index].ProfileTag;
        Row.StatusEffectCharacterData.Items.Add(Item);
    }
    Profiles.Reset();
    MinionTable->AddRow(FName(TEXT("Target")), Row);
    UClass* MachineClass =
        Machine->GetStateMachineClass(FString::Printf(TEXT("SM_StatusEffectTest%d"), NextMachine++));
    FActorSpawnParameters Parameters;
    // Construction is deferred so that the config row and machine class are set before
    // FinishSpawning completes the spawn.
    Parameters.bDeferConstruction = true;
    auto* Character = Cast<ACharacterBase>(Game.World()->SpawnActor(Class, nullptr, nullptr, Parameters));
    if (!Character)
    {
        return nullptr;
    }
    Character->ConfigType = EDataTableConfigType::AIMinion;
    Character->CharacterConfigID = FName(TEXT("Target"));
    Character->StatusEffectComponent->OverrideStateMachineClass = MachineClass;
    Character->FinishSpawning(FTransform::Identity);
    // The machine enters each type's states on its first update.
    Game.TickFrames(1);
    return Character;
}
