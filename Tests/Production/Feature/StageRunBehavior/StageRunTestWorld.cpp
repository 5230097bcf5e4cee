/*
 * Builds the game the stage-run suites play in. The constructor fills the skill catalogue and the
 * run configuration, registers the two maps and points the default UStageRunSettings at them, so
 * all of that is in place before Start() opens the hub. Start() then sets Game and StageRun, which
 * LiveState() and Progression() dereference without a check, and Stop() clears both. The settings
 * object and the script event list are shared by the whole process, so the destructor puts the
 * replaced settings back and two of these worlds must not overlap.
 */
#include "StageRunTestWorld.h"

#include "Engine/Engine.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagPickA, "Player.Skill.Passive.PickA");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagPickB, "Player.Skill.Passive.PickB");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagPickC, "Player.Skill.Passive.PickC");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagPickD, "Player.Skill.Passive.PickD");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagExtra, "Player.Skill.Passive.PickExtra");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagMain, "Stage.RunTestWorld.Main");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagSecond, "Stage.RunTestWorld.Second");

// Start() makes "Slot1" the current main slot; this is the side slot that SavedRun() and
// WriteSideSlot() use next to it.
constexpr const TCHAR* SideSlot = TEXT("Slot1_StageRun");
constexpr const TCHAR* ShopCatalogPath = TEXT("/Game/Data/DA_TestStageShop.DA_TestStageShop");
} // namespace

// The game mode of the stage-run maps: the game's own player controller.
class AStageRunTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(AStageRunTestGameMode, AGameModeBase)
public:
    // Both constructors set the controller class, so it holds whichever of them creates the
    // object.
    AStageRunTestGameMode() { PlayerControllerClass = AControllerPlayerBase::StaticClass(); }
    explicit AStageRunTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        PlayerControllerClass = AControllerPlayerBase::StaticClass();
    }
};
IMPLEMENT_CLASS(AStageRunTestGameMode, "/Script/ProductionTests") {}

TArray<FString>& FStageRunTestWorld::ScriptEvents()
{
    // One list for the process: level scripts have no pointer to the test world, so they report
    // here, and the constructor of each world empties it.
    static TArray<FString> Events;
    return Events;
}

namespace
{
UClass* RecordingLevelScriptClass()
{
    // Built on the first call and reused by later worlds, so the class name is registered once.
    static UClass* Class = nullptr;
    if (!Class)
    {
        FGeneratedClassBuilder Builder(ALevelScriptActorBase::StaticClass(), TEXT("BP_StageRunTestWorldScript_C"));
        // The lambda captures nothing and writes to the static list, because the class outlives
        // the world that first asked for it.
        Builder.Override(TEXT("OnArrivedAtHub"),
                         [](ALevelScriptActorBase*, const StageRunHubArrivalInfo& Info)
                         {
                             FStageRunTestWorld::ScriptEvents().Add(FString::Printf(
                                 TEXT("script %s %d"), *UEnum::GetValueAsString(Info.Arrival), Info.ClearCount));
                         });
        Class = Builder.Finish();
        // A static pointer does not keep an object alive; without the root set, garbage collection
        // could leave Class dangling for the next world.
        Class->AddToRoot();
    }
    return Class;
}
} // namespace

namespace StageRunTestTags
{
// The tag objects are local to this source file, so the suites reach them through these functions.
FGameplayTag PickA() { return TagPickA.GetTag(); }
FGameplayTag PickB() { return TagPickB.GetTag(); }
FGameplayTag PickC() { return TagPickC.GetTag(); }
FGameplayTag PickD() { return TagPickD.GetTag(); }
FGameplayTag Extra() { return TagExtra.GetTag(); }
FGameplayTag Main() { return TagMain.GetTag(); }
FGameplayTag Second() { return TagSecond.GetTag(); }
} // namespace StageRunTestTags

TSoftObjectPtr<UWorld> StageRunTestMapRef(const TCHAR* Package)
{
    const FString Name(Package);
    FString Leaf = Name;
    int32 Slash = INDEX_NONE;
    // An object path names the package and the object in it: "/Game/Maps/StageRunTestWorld_Hub"
    // becomes "/Game/Maps/StageRunTestWorld_Hub.StageRunTestWorld_Hub". A name without a slash
    // serves as its own leaf.
    if (Name.FindLastChar(TEXT('/'), Slash))
    {
        Leaf = Name.Mid(Slash + 1);
    }
    return TSoftObjectPtr<UWorld>(FSoftObjectPath(Name + TEXT(".") + Leaf));
}

FStageRunTestWorld::FStageRunTestWorld()
{
    // Drops what an earlier test recorded, which would otherwise count as events of this one.
    ScriptEvents().Reset();
    using namespace StageRunTestTags;
    const TPair<FGameplayTag, ECharmRarity> Rarities[] = {{PickA(), ECharmRarity::Common},
                                                         {PickB(), ECharmRarity::Rare},
                                                         {PickC(), ECharmRarity::Epic},
                                                         {PickD(), ECharmRarity::Common},
                                                         {Extra(), ECharmRarity::Common}};
    for (const auto& [Tag, Rarity] : Rarities)
    {
        UPassiveSkillInfo* Info = NewObject<UPassiveSkillInfo>();
        Info->SkillTag = Tag;
        // One default level entry, so that level index 0 exists.
        Info->PassiveSkillLevelInfos.SetNum(1);
        Info->PassiveSkillType = EPassiveSkillType::Charm;
        Info->CharmRarity = Rarity;
        Info->SkillName = FText::FromString(Tag.GetTagLeafName().ToString());
        SkillCatalogue.Catalogue->CharmPassiveSkills.Add(Info);
        Charms.Add(Tag, Info);
    }
    Slots = MakeUnique<FScopedStageRunSlots>();
    Config = Slots->WithConfig();
    // PickD and Extra have catalogue entries but stay out of this pool; a test that wants them
    // offered has to name them in a pool itself.
    Config->CharmPool = {PickA(), PickB(), PickC()};
    Config->LevelXPThresholds = {100, 250, 450};

    for (const TCHAR* Package : {StageRunTestMaps::Hub, StageRunTestMaps::Stage})
    {
        FMapDescription Map;
        Map.PackageName = Package;
        Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
        Map.GameModeClass = AStageRunTestGameMode::StaticClass();
        Map.LevelScriptClass = RecordingLevelScriptClass();
        FMapRegistry::Get().Register(Map);
    }
    Catalogue = NewObject<UStageDataAsset>();
    // The member is a plain pointer that garbage collection does not see, so the root set holds
    // the catalogue until the destructor releases it.
    Catalogue->AddToRoot();
    // Both stages share one map, so a test can tell them apart by StageId but not by level.
    for (const FGameplayTag& StageId : {Main(), Second()})
    {
        StageDefinition Stage;
        Stage.StageId = StageId;
        Stage.Level = StageRunTestMapRef(StageRunTestMaps::Stage);
        Catalogue->Stages.Add(Stage);
    }
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    // The settings are the class default object and outlive this world; the old values must be
    // read before the two assignments below.
    PreviousHub = Settings->HubLevel;
    PreviousStageData = Settings->StageData;
    Settings->HubLevel = StageRunTestMapRef(StageRunTestMaps::Hub);
    Settings->StageData = Catalogue;
}

FStageRunTestWorld::~FStageRunTestWorld()
{
    // The game ends first, so it never runs against the restored settings.
    Stop();
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    Settings->HubLevel = PreviousHub;
    Settings->StageData = PreviousStageData;
    // Without a WithShopCatalog() call PreviousShopCatalog was never filled, and restoring it
    // would wipe the real setting.
    if (bShopRegistered)
    {
        Settings->ShopCatalog = PreviousShopCatalog;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ShopCatalogPath));
    }
    // Out of the root set first, since a rooted object must not be marked as garbage.
    Catalogue->RemoveFromRoot();
    Catalogue->MarkAsGarbage();
}

// False can also come after the game has begun to run; Stop() or the destructor still ends it.
bool FStageRunTestWorld::Start()
{
    if (!Runs.Start(nullptr, StageRunTestMaps::Hub))
    {
        return false;
    }
    Game = Runs.GameInstance();
    StageRun = UStageRunSubsystem::Get(Game);
    if (!Game || !StageRun)
    {
        return false;
    }
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    if (!FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1")))
    {
        return false;
    }
    Game->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));
    return Game->GetCurrentSaveGameData() != nullptr;
}

void FStageRunTestWorld::Stop()
{
    // Makes a second call harmless: a suite stops the world in its teardown and the destructor
    // stops it again.
    if (Runs.IsRunning())
    {
        Runs.Stop();
    }
    Game = nullptr;
    StageRun = nullptr;
}

namespace
{
struct FStateAccess : UStageRunSubsystem
{
    // A derived class may form a pointer to a protected base member through its own name. The
    // pointer has the base's member type, so it applies to any UStageRunSubsystem, with no cast
    // and no FStateAccess object.
    static StageRunState& Of(UStageRunSubsystem& Subsystem) { return Subsystem.*(&FStateAccess::State); }
};
} // namespace

StageRunState& FStageRunTestWorld::LiveState()
{
    return FStateAccess::Of(*StageRun);
}

StageRunState FStageRunTestWorld::SavedRun() const
{
    // A missing slot and one of another class both give the default state, so a caller cannot tell
    // them from a saved empty run.
    const UStageRunSaveGame* Save = Cast<UStageRunSaveGame>(FProductionSaveSlots::LoadSlot(SideSlot));
    return Save ? Save->State : StageRunState();
}

void FStageRunTestWorld::WriteSideSlot(const StageRunState& State) const
{
    UStageRunSaveGame* Save = NewObject<UStageRunSaveGame>();
    Save->State = State;
    // Stamped as current whatever the state holds; a test of an older version has to write the
    // slot itself.
    Save->StateVersion = UStageRunSaveGame::CurrentStateVersion;
    FProductionSaveSlots::WriteSlot(Save, SideSlot);
}

StageRunProgressionData& FStageRunTestWorld::Progression()
{
    return Game->GetProgressionDataRef().StageRunProgression;
}

USkillManagerSubsystem* FStageRunTestWorld::Skills() const
{
    return USkillManagerSubsystem::Get(Runs.World());
}

FString FStageRunTestWorld::PendingTravel() const
{
    const ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(Game);
    // The travel subsystem is asked first and answers with a level name; the engine's own pending
    // travel answers with a URL, so the two forms differ.
    if (Travel && Travel->IsTravelPending())
    {
        return Travel->PendingLevelName.ToString();
    }
    return GEngine && GEngine->HasPendingTravel() ? GEngine->GetPendingTravelURL() : FString();
}

UStageShopCatalog* FStageRunTestWorld::WithShopCatalog()
{
    UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
    // Only the first call saves the old setting. On a repeat the setting already holds the test
    // path, so saving it again would lose the original; the earlier asset is unregistered instead
    // to free the path.
    if (!bShopRegistered)
    {
        PreviousShopCatalog = Settings->ShopCatalog;
    }
    else
    {
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ShopCatalogPath));
    }
    UStageShopCatalog* Shop = NewObject<UStageShopCatalog>();
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ShopCatalogPath), Shop);
    bShopRegistered = true;
    Settings->ShopCatalog = TSoftObjectPtr<UStageShopCatalog>(FSoftObjectPath(ShopCatalogPath));
    return Shop;
}
