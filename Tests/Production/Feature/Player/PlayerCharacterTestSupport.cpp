/*
 * Builds the game in which the player character suites run and records what the player reports.
 * SetUp makes one-row tables, a data asset that points to them and a listener, swaps the asset
 * into the shared configuration and starts the input game. SpawnPlayer then creates a player of a
 * generated class and binds the listener before the spawn finishes. Reflected events, native
 * events and Blueprint overrides append text to one global log, so a test can check their order
 * across the three kinds. TearDown undoes the registrations, the rooting and the configuration
 * change.
 */
#include "PlayerCharacterTestSupport.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerDataRows.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

// Global because the overrides of the generated class outlive a single test and have no fixture to
// write to. SetUp and TearDown both empty it, so entries don't leak from one test into the next.
TArray<FString> GPlayerEvents;

IMPLEMENT_CLASS(UPlayerEventListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their handlers through reflection, so a handler bound in ListenTo
    // must be registered here, with its parameter names in the order of the signature.
    REFLECT_FUNCTION(Class, HandleStateTypeChanged, {"CurrentType", "PrevType"});
    REFLECT_FUNCTION(Class, HandleActionModeChanged, {"ActionMode"});
    REFLECT_FUNCTION(Class, HandleCombatStatusChanged, {"CombatStatus"});
    REFLECT_FUNCTION(Class, HandleBurningBuffActiveChanged, {"bActive"});
    REFLECT_FUNCTION(Class, HandleHeavyChargeStateChanged, {"LightChargeState"});
    REFLECT_FUNCTION(Class, HandleTargetableUpdated, {"bTargetable", "TargetingEnemyCount"});
    REFLECT_FUNCTION(Class, HandleDeathPresentationFinished, {});
}

void UPlayerEventListener::HandleStateTypeChanged(EFSMPlayerStateType CurrentType,
                                                  EFSMPlayerStateType PrevType)
{
    // The new state comes first, the previous one second. Enums are logged as their integers, so
    // renumbering an enum changes the text that tests compare with.
    GPlayerEvents.Add(FString::Printf(TEXT("StateType(%d, %d)"), int32(CurrentType), int32(PrevType)));
}

void UPlayerEventListener::HandleActionModeChanged(EPlayerActionMode ActionMode)
{
    GPlayerEvents.Add(FString::Printf(TEXT("ActionMode(%d)"), int32(ActionMode)));
}

void UPlayerEventListener::HandleCombatStatusChanged(EPlayerCombatStatus CombatStatus)
{
    GPlayerEvents.Add(FString::Printf(TEXT("CombatStatus(%d)"), int32(CombatStatus)));
}

void UPlayerEventListener::HandleBurningBuffActiveChanged(bool bActive)
{
    // Flags are logged as 0 or 1, for example "BurningBuff(1)" when the buff becomes active.
    GPlayerEvents.Add(FString::Printf(TEXT("BurningBuff(%d)"), int32(bActive)));
}

void UPlayerEventListener::HandleHeavyChargeStateChanged(EPlayerChargeState LightChargeState)
{
    GPlayerEvents.Add(FString::Printf(TEXT("HeavyCharge(%d)"), int32(LightChargeState)));
}

void UPlayerEventListener::HandleTargetableUpdated(bool bTargetable, int32 TargetingEnemyCount)
{
    GPlayerEvents.Add(FString::Printf(TEXT("Targetable(%d, %d)"), int32(bTargetable), TargetingEnemyCount));
}

void UPlayerEventListener::HandleDeathPresentationFinished()
{
    GPlayerEvents.Add(TEXT("DeathPresentationFinished"));
}

// Has to run before the spawn finishes if events sent during begin play are to be logged. Calling
// it for a second player mixes both players' entries, since no entry names its sender.
void UPlayerEventListener::ListenTo(ACharacterPlayerBase& Player)
{
    Player.OnPlayerStateTypeChangedEvent.AddDynamic(this, &UPlayerEventListener::HandleStateTypeChanged);
    Player.OnActionModeChanged.AddDynamic(this, &UPlayerEventListener::HandleActionModeChanged);
    Player.OnPlayerCombatStatusChanged.AddDynamic(this, &UPlayerEventListener::HandleCombatStatusChanged);
    Player.OnBurningBuffActiveChanged.AddDynamic(this, &UPlayerEventListener::HandleBurningBuffActiveChanged);
    Player.OnHeavyChargeStateChanged.AddDynamic(this, &UPlayerEventListener::HandleHeavyChargeStateChanged);
    Player.OnUpdateTargetableByEnemies.AddDynamic(this, &UPlayerEventListener::HandleTargetableUpdated);
    Player.OnDeathPresentationFinished.AddDynamic(this,
                                                  &UPlayerEventListener::HandleDeathPresentationFinished);
    // These three are native delegates and take lambdas. The lambdas capture nothing, so they
    // don't depend on this listener's lifetime.
    Player.OnQiBarChanged.AddLambda(
        [](bool bInstant) { GPlayerEvents.Add(FString::Printf(TEXT("QiBar(%d)"), int32(bInstant))); });
    Player.OnBurstStrikeWindowChanged.AddLambda(
        [](bool bOpen) { GPlayerEvents.Add(FString::Printf(TEXT("BurstStrike(%d)"), int32(bOpen))); });
    Player.OnCanPlungeAttackChanged.AddLambda(
        [](bool bCan) { GPlayerEvents.Add(FString::Printf(TEXT("CanPlunge(%d)"), int32(bCan))); });
}

UClass* ScriptedPlayerClass()
{
    // Built on the first call and kept for the process, so the class name is created once and each
    // test spawns the same class.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACharacterPlayerBase::StaticClass(), TEXT("BP_PlayerCharacterTest_C"));
        // Entries from overrides carry the full event name, which keeps
        // "OnEventActionModeChanged(1)" apart from the listener's "ActionMode(1)" for the same
        // change.
        Builder.Override(
            TEXT("OnEventActionModeChanged"), [](ACharacterPlayerBase*, EPlayerActionMode Mode)
            { GPlayerEvents.Add(FString::Printf(TEXT("OnEventActionModeChanged(%d)"), int32(Mode))); });
        Builder.Override(TEXT("OnEventCindervaneBuffDeactive"), [](ACharacterPlayerBase*)
                         { GPlayerEvents.Add(TEXT("OnEventCindervaneBuffDeactive")); });
        Builder.Override(TEXT("OnEventHeavyChargeAttackReady"), [](ACharacterPlayerBase*)
                         { GPlayerEvents.Add(TEXT("OnEventHeavyChargeAttackReady")); });
        Builder.Override(TEXT("OnEventForceDisableSwordEffect"),
                         [](ACharacterPlayerBase*, bool bDisable) {
                             GPlayerEvents.Add(FString::Printf(TEXT("OnEventForceDisableSwordEffect(%d)"),
                                                               int32(bDisable)));
                         });
        Builder.Override(TEXT("OnUpdateDisplaySetting"),
                         [](ACharacterPlayerBase*) { GPlayerEvents.Add(TEXT("OnUpdateDisplaySetting")); });
        return Builder.Finish();
    }();
    return Class;
}

namespace
{
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_PlayerCharacterTest.DA_PlayerCharacterTest");
const TCHAR* const PlayerTablePath =
    TEXT("/Game/Data/DT_PlayerCharacterTestPlayer.DT_PlayerCharacterTestPlayer");
const TCHAR* const QiTablePath = TEXT("/Game/Data/DT_PlayerCharacterTestQi.DT_PlayerCharacterTestQi");
const TCHAR* const QuickShotTablePath =
    TEXT("/Game/Data/DT_PlayerCharacterTestQuickShot.DT_PlayerCharacterTestQuickShot");
const TCHAR* const IronGuardTablePath =
    TEXT("/Game/Data/DT_PlayerCharacterTestIronGuard.DT_PlayerCharacterTestIronGuard");

// Makes a table with the single row "Hero", roots it against garbage collection and registers it
// under Path. The caller has to undo both, as TearDown does. TRow must offer StaticStruct().
template <class TRow> UDataTable* MakeTable(const TRow& Row, const TCHAR* Path)
{
    UDataTable* Table = NewObject<UDataTable>();
    Table->SetRowStruct(TRow::StaticStruct());
    Table->AddRow(FName(TEXT("Hero")), Row);
    Table->AddToRoot();
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(Path), Table);
    return Table;
}
} // namespace

void PlayerCharacterTest::SetUp()
{
    GPlayerEvents.Reset();
    // Fields that aren't assigned here and in the rows below keep the defaults of their row
    // structs.
    PlayerDataTable PlayerRow;
    PlayerRow.BackToNormalModeDuration = 2.0f;
    PlayerRow.WalkInputValue = 0.07f;
    PlayerRow.MaxWalkInputValue = 0.2f;
    PlayerRow.QiDrainCheckRadius = 650.0f;
    PlayerRow.IgniteGaugeMaxValue = 400.0f;
    PlayerTable = MakeTable(PlayerRow, PlayerTablePath);
    QiDataTable QiRow;
    QiRow.MaxQiBarDefault = 5;
    QiRow.CrackedBarRecovery = 2.0f;
    QiTable = MakeTable(QiRow, QiTablePath);
    QuickShotDataTable QuickShotRow;
    QuickShotRow.Properties.MarkTargetDuration = 0.8f;
    QuickShotTable = MakeTable(QuickShotRow, QuickShotTablePath);
    IronGuardDataTable IronGuardRow;
    IronGuardRow.Properties.ParryWindow = 0.3f;
    IronGuardTable = MakeTable(IronGuardRow, IronGuardTablePath);
    DataAsset = NewObject<UCharacterDataAsset>();
    DataAsset->AddToRoot();
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    SavedDataAsset = Config->CharacterDataAsset;
    // The configuration is a default object shared by the process, hence the saved pointer that
    // TearDown puts back.
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
    // Needs DataAsset to exist already, because it writes the asset's four table pointers.
    UseTables(true);
    Listener = NewObject<UPlayerEventListener>();
    Listener->AddToRoot();
    // The game starts last, when configuration, tables and listener are in place.
    ASSERT_TRUE(Game.Start());
}

void PlayerCharacterTest::TearDown()
{
    // Stopped first, while the tables, the data asset and the listener still exist.
    Game.Runs().Stop();
    GetMutableDefault<UConfigGame>()->CharacterDataAsset = SavedDataAsset;
    for (const TCHAR* Path :
         {DataAssetPath, PlayerTablePath, QiTablePath, QuickShotTablePath, IronGuardTablePath})
    {
        FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
    }
    // The casts give the list one element type; the pointers have different classes, and the loop
    // could not deduce a common one.
    for (UObject* Object : {static_cast<UObject*>(DataAsset), static_cast<UObject*>(PlayerTable),
                            static_cast<UObject*>(QiTable), static_cast<UObject*>(QuickShotTable),
                            static_cast<UObject*>(IronGuardTable), static_cast<UObject*>(Listener)})
    {
        Object->RemoveFromRoot();
        Object->MarkAsGarbage();
    }
    GPlayerEvents.Reset();
}

// With false the data asset stays configured but its table pointers become null, which lets a test
// spawn a player whose tables are missing. The tables remain registered, so passing true brings
// them back.
void PlayerCharacterTest::UseTables(bool bUse)
{
    const auto Table = [bUse](const TCHAR* Path)
    { return bUse ? TSoftObjectPtr<UDataTable>(FSoftObjectPath(Path)) : TSoftObjectPtr<UDataTable>(); };
    DataAsset->PlayerData = Table(PlayerTablePath);
    DataAsset->QiData = Table(QiTablePath);
    DataAsset->QuickShotData = Table(QuickShotTablePath);
    DataAsset->IronGuardData = Table(IronGuardTablePath);
}

ACharacterPlayerBase* PlayerCharacterTest::SpawnPlayer(FName ConfigID, bool bPossess, bool bResetOnBeginPlay)
{
    FActorSpawnParameters Params;
    // Actions, row name and listener must be set before begin play, which happens inside
    // FinishSpawning; deferring the construction leaves room for that.
    Params.bDeferConstruction = true;
    auto* Player =
        Cast<ACharacterPlayerBase>(Game.World()->SpawnActor(ScriptedPlayerClass(), nullptr, nullptr, Params));
    if (!Player)
    {
        return nullptr;
    }
    Player->MovementAction = Game.MoveAction;
    Player->LookAction = Game.LookAction;
    Player->SprintAction = Game.SprintAction;
    // One action for each input the player subscribes (the proxy refuses actions without one).
    for (int32 Index = 0; Index < static_cast<int32>(EPlayerInputAction::Max); ++Index)
    {
        Player->InputActions.Add(static_cast<EPlayerInputAction>(Index), Game.SprintAction);
    }
    Player->CharacterConfigID = ConfigID;
    Player->ConfigType = EDataTableConfigType::Player;
    Player->bResetCharacterOnBeginPlay = bResetOnBeginPlay;
    Listener->ListenTo(*Player);
    Player->FinishSpawning(FTransform::Identity);
    if (bPossess)
    {
        // Possession follows the finished spawn, so its events are logged after those of begin
        // play.
        Game.Controller()->Possess(Player);
    }
    return Player;
}
