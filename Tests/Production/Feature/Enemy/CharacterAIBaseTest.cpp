/*
 * Exercises the enemy character from construction to pooling by spawning it in an empty world and
 * driving it by hand. Construction is deferred so that a test can set fields before begin play
 * reads the enemy's row from an in-memory table, reached through the global config. Tests then
 * call the enemy's methods or its tick with chosen time steps and compare its fields and one
 * shared event log, which must be emptied before the step under test. The config and asset
 * registry are process-wide, so they are put back after each test. The last test starts a whole
 * game instead.
 */
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/WidgetGuardPointComponent.h"

#include "../GameCore/GameCoreTestSupport.h"

#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/Enemy/ShieldRotationLockComponent.h"
#include "Feature/Enemy/SoftLockAIComponent.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "NativeGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The test tags come in parent and child pairs, such as AIMode.Test and AIMode.Test.Aggressive, so
// that the tests can check matching through the hierarchy and not only exact tags.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_AIMode, "AIMode.Test");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_AIMode_Aggressive, "AIMode.Test.Aggressive");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Weapon, "Weapon.Test");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Weapon_Spear, "Weapon.Test.Spear");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Hit_Slash, "Hit.Test.Slash");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Hurt_Special, "Hurt.Test.Special");

// Global because the overrides of the scripted class capture nothing; the listener and the test
// enemy write to it too, so the order between all three can be compared.
FEventLog GEnemyEvents;

// Makes the start of a reset visible in the log and opens the camera decorator handles to the
// tests, which check that they are released.
class AEnemyUnderTest : public ACharacterAIBase
{
    DECLARE_CLASS(AEnemyUnderTest, ACharacterAIBase)
public:
    // The line is written before the base class runs, so it stands ahead of whatever the reset
    // itself logs.
    void ResetCharacter() override
    {
        GEnemyEvents.Add(TEXT("ResetCharacter"));
        Super::ResetCharacter();
    }
    using ACharacterAIBase::CameraDecoratorHandles;
};

// Records the reflected events of an enemy.
class UEnemyEventListener : public UObject
{
    DECLARE_CLASS(UEnemyEventListener, UObject)
public:
    void HandleVariable(float NewValue, float NewMinValue, float NewMaxValue)
    {
        GEnemyEvents.Add(FString::Printf(TEXT("Variable(%g, %g, %g)"), NewValue, NewMinValue, NewMaxValue));
    }
    void HandlePoolBegin() { GEnemyEvents.Add(TEXT("PoolBegin")); }
    void HandlePoolEnd() { GEnemyEvents.Add(TEXT("PoolEnd")); }
    void HandleParry() { GEnemyEvents.Add(TEXT("Parry")); }
    void HandleDeflect() { GEnemyEvents.Add(TEXT("Deflect")); }
    void HandleMovementType(ECharacterMovementType Type)
    {
        // Enum values are logged as plain integers, so the expected lists below depend on the
        // order of the enumerators.
        GEnemyEvents.Add(FString::Printf(TEXT("MovementType %d"), int32(Type)));
    }
    void HandleLeft(EAIWeaponType Type)
    {
        GEnemyEvents.Add(FString::Printf(TEXT("LeftChanged %d"), int32(Type)));
    }
    void HandleRight(EAIWeaponType Type)
    {
        GEnemyEvents.Add(FString::Printf(TEXT("RightChanged %d"), int32(Type)));
    }
};

// The content class of the test enemy: its weapon events write to the log.
UClass* ScriptedEnemyClass()
{
    // Built once and kept, since the same class serves every spawn that asks for it. It derives
    // from AEnemyUnderTest, so the cast in Spawn succeeds and the reset still writes its line.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(AEnemyUnderTest::StaticClass(), TEXT("BP_CharacterAIBaseTest_C"));
        Builder.Override(TEXT("OnEventWeaponLeftHandedChanged"), [](ACharacterAIBase*, EAIWeaponType Type)
                         { GEnemyEvents.Add(FString::Printf(TEXT("OnEventLeft %d"), int32(Type))); });
        Builder.Override(TEXT("OnEventWeaponRightHandedChanged"), [](ACharacterAIBase*, EAIWeaponType Type)
                         { GEnemyEvents.Add(FString::Printf(TEXT("OnEventRight %d"), int32(Type))); });
        return Builder.Finish();
    }();
    return Class;
}

// No content exists under these two paths. SetUp registers objects made in memory for them, so
// soft pointers holding the paths resolve to the test's own data.
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_CharacterAIBaseTest.DA_CharacterAIBaseTest");
const TCHAR* const MinionTablePath = TEXT("/Game/Data/DT_CharacterAIBaseTest.DT_CharacterAIBaseTest");

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : List)
    {
        Result.AddTag(Tag);
    }
    return Result;
}

// A game with an empty world and a character data asset whose minion table holds "Grunt"
// (a full enemy row) and "Other" (another row, used as an override table's only row).
class CharacterAIBaseTest : public ::testing::Test
{
protected:
    // Data goes in from the inside out: the tables first, then the asset that names the minion
    // table, then the registry entries, and last the config that points at the asset. An enemy
    // spawned after this finds the whole chain in place.
    void SetUp() override
    {
        GEnemyEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        MinionTable = NewObject<UDataTable>();
        // The row struct is set before the first AddRow, because a table's rows are stored as that
        // struct.
        MinionTable->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
        MinionTable->AddRow(FName(TEXT("Grunt")), GruntRow());
        OverrideTable = NewObject<UDataTable>();
        OverrideTable->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
        CharacterAIMinionDataTable Other;
        // Only the hit points are set. The shield of 50 and the guard of 100 that a later case
        // expects from this row are therefore the struct's own defaults.
        Other.BaseHitPoint = 999;
        OverrideTable->AddRow(FName(TEXT("Other")), Other);
        DataAsset = NewObject<UCharacterDataAsset>();
        DataAsset->AIMinionData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(MinionTablePath));
        // Used by an enemy whose row does not override the window, as with "Grunt".
        DataAsset->QiDrainWindowAfterDeadTime = 2.5f;
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(MinionTablePath), MinionTable);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
        // This is the class default object, shared by the whole process. The old asset pointer is
        // saved before it is replaced so that TearDown can restore it.
        Config = GetMutableDefault<UConfigGame>();
        SavedDataAsset = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
        Listener = NewObject<UEnemyEventListener>();
    }
    // The config stops pointing at the test asset before the asset is unregistered and given up,
    // so no lookup can end at an object that is on its way out. The objects are then marked as
    // garbage for the collector to free.
    void TearDown() override
    {
        Config->CharacterDataAsset = SavedDataAsset;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(MinionTablePath));
        DataAsset->MarkAsGarbage();
        MinionTable->MarkAsGarbage();
        OverrideTable->MarkAsGarbage();
        Listener->MarkAsGarbage();
        GEnemyEvents.Reset();
    }

    // The values differ from the class defaults on purpose of telling the two apart: healing is 12
    // against 50, attack range 333 against 300, falling time 4 against 15. A field that was not
    // copied therefore shows up.
    static CharacterAIMinionDataTable GruntRow()
    {
        CharacterAIMinionDataTable Row;
        Row.BaseHitPoint = 250;
        Row.BaseShieldPointValue = 40;
        Row.BaseSmallShieldPointValue = 15;
        Row.GuardPoint = 60.0f;
        Row.GuardPointCoolDown = 7.0f;
        Row.GuardPointRegenerateDuration = 1.5f;
        Row.bHasGuardBreakCountLimit = true;
        Row.GuardBreakCountLimit = 2;
        Row.bCheckDespawnFromFalling = false;
        Row.DespawnFromFallingTime = 4.0f;
        Row.HPKillHealing = 12;
        Row.AvoidBombPercentage = 70;
        Row.AttackRange = 333.0f;
        Row.PoiseSetting.bUsePoise = true;
        Row.PoiseSetting.PoiseDamageTakenMultiplier = 0.25f;
        // With the override off, the window of 2.5 s from the data asset applies instead of a
        // value from the row.
        Row.bOverrideQiDrainWindowAfterDeadTime = false;
        return Row;
    }

    // Spawns the test enemy; Prepare runs before begin play.
    template <class F> AEnemyUnderTest* Spawn(F&& Prepare, UClass* Class = AEnemyUnderTest::StaticClass())
    {
        FActorSpawnParameters Parameters;
        // Without deferral, begin play would run inside SpawnActor and read the configuration
        // before Prepare had set the row name and weapons.
        Parameters.bDeferConstruction = true;
        auto* Enemy = Cast<AEnemyUnderTest>(Game.World()->SpawnActor(Class, nullptr, nullptr, Parameters));
        if (!Enemy)
        {
            return nullptr;
        }
        // Set before Prepare, so a test can still replace it.
        Enemy->ConfigType = EDataTableConfigType::AIMinion;
        Prepare(*Enemy);
        // The location is not arbitrary for every test: begin play records it as the default
        // transform, and one test compares it.
        Enemy->FinishSpawning(FTransform(FVector(10.0, 20.0, 30.0)));
        return Enemy;
    }
    AEnemyUnderTest* Spawn()
    {
        return Spawn([](AEnemyUnderTest&) {});
    }

    // A plain character possessed by the first player controller: "the player character".
    ACharacter* SpawnPlayer()
    {
        APlayerController* Controller = Game.World()->GetFirstPlayerController();
        if (!Controller)
        {
            Controller = Game.World()->SpawnActor<APlayerController>();
        }
        // The player stands 5000 units below the origin, well away from the enemy, so that no
        // overlap between the two disturbs a test.
        auto* Player =
            Game.World()->SpawnActor<ACharacter>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
        Controller->Possess(Player);
        return Player;
    }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    // Holds the config's original pointer between SetUp and TearDown.
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* MinionTable = nullptr;
    UDataTable* OverrideTable = nullptr;
    UEnemyEventListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AEnemyUnderTest, "/Script/ProductionTests") {}
// Dynamic delegates find their target by its reflected name, so a handler must be registered here
// before AddDynamic can bind it. A new handler on the listener needs a line here as well, with its
// parameter names in the order of the signature.
IMPLEMENT_CLASS(UEnemyEventListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleVariable, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandlePoolBegin);
    REFLECT_FUNCTION(Class, HandlePoolEnd);
    REFLECT_FUNCTION(Class, HandleParry);
    REFLECT_FUNCTION(Class, HandleDeflect);
    REFLECT_FUNCTION(Class, HandleMovementType, {"Type"});
    REFLECT_FUNCTION(Class, HandleLeft, {"Type"});
    REFLECT_FUNCTION(Class, HandleRight, {"Type"});
}

TEST_F(CharacterAIBaseTest, ConstructionMakesTheEnemyComponentsInOrderUnderTheirNamesWithTheClassDefaults)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    // The order matters as well as the names: the list is compared element by element with the
    // order in which the enemy holds its components.
    const TArray<FString> Expected = {TEXT("KnockbackResistanceComp"),
                                      TEXT("DeflectWindowComp"),
                                      TEXT("BodyPartCutComp"),
                                      TEXT("SoftLockAIComponent"),
                                      TEXT("AnimationChooserComponent"),
                                      TEXT("LockSymbolComp"),
                                      TEXT("ExecutableSymbolComp"),
                                      TEXT("EyeDirectionComp"),
                                      TEXT("DetectPlayerJumpOverHeadCollision"),
                                      TEXT("CharacterAgentComp"),
                                      TEXT("TargetRelevantActionMemoryComp"),
                                      TEXT("DamageResolveMemoryComponent"),
                                      TEXT("WidgetLowHealthComp"),
                                      TEXT("DeathBlowCapsuleCollision"),
                                      TEXT("ArrowDeathBlowInterpComp"),
                                      TEXT("InteractWidgetComponent"),
                                      TEXT("GuardPointWidgetComponent"),
                                      TEXT("TokenComponent"),
                                      TEXT("CommandComponent"),
                                      TEXT("ShieldRotationLockComp"),
                                      TEXT("DormancyComp")};
    // Components outside the expected list are skipped, so inherited ones do not disturb the
    // comparison. A missing or renamed component shortens the result and fails it, and so does a
    // swapped pair.
    TArray<FString> Found;
    for (const UActorComponent* Component : Enemy->GetComponents())
    {
        if (Component && Expected.Contains(Component->GetName()))
        {
            Found.Add(Component->GetName());
        }
    }
    EXPECT_EQ(Found, Expected);

    EXPECT_EQ(Enemy->LockSymbolComp->GetAttachParent(), Enemy->GetMesh());
    EXPECT_EQ(Enemy->LockSymbolComp->GetAttachSocketName(), FName(TEXT("LockSymbolSlotName")));
    EXPECT_EQ(Enemy->EyeDirectionComp->GetAttachParent(), Enemy->GetMesh());
    // The prompt hangs on the lock symbol, which itself hangs on a socket of the mesh, so it moves
    // with the animated body.
    EXPECT_EQ(Enemy->WidgetInteractComponent->GetAttachParent(), Enemy->LockSymbolComp);
    EXPECT_EQ(Enemy->DetectPlayerJumpOverHeadCollision->GetAttachParent(), Enemy->GetRootComponent());
    EXPECT_EQ(Enemy->WidgetLowHealthComp->GetRelativeLocation(), FVector(0.0, 0.0, 200.0));
    EXPECT_EQ(Enemy->LockSymbolComp->GetStaticMesh(), nullptr) << "no symbol mesh in this build's content";

    // The defaults are read from the class default object, because begin play may already have
    // overwritten the same fields on the spawned enemy.
    const AEnemyUnderTest* Defaults = GetDefault<AEnemyUnderTest>();
    EXPECT_EQ(Defaults->HPKillHealing, 50);
    EXPECT_EQ(Defaults->AvoidBombPercentage, 40);
    EXPECT_EQ(Defaults->StateTypesCanPassFallProofWall, 76);
    EXPECT_FLOAT_EQ(Defaults->DespawnFromFallingTime, 15.0f);
    // The value -1 means that no custom chance is set and the chance from the row counts; 0 would
    // be a real chance that never passes.
    EXPECT_FLOAT_EQ(Defaults->CustomQiDrainActivateChance, -1.0f);
    EXPECT_FLOAT_EQ(Defaults->ShieldDeflectMaxAngle, 45.0f);
    EXPECT_TRUE(Defaults->bIsEnableAgentCheck);
    EXPECT_TRUE(Defaults->bIsPerceptionActive);
    EXPECT_FLOAT_EQ(Defaults->GuardPoint.Value, 100.0f);
    EXPECT_FLOAT_EQ(Defaults->GuardPoint.MaxValue, 100.0f);
    EXPECT_FLOAT_EQ(Defaults->AttackRange, 300.0f);
    EXPECT_FLOAT_EQ(Defaults->StunRemaining, -1.0f);
}

TEST_F(CharacterAIBaseTest, InitialConfigurationCopiesTheEnemyRowOrKeepsTheClassDefaults)
{
    struct FCase
    {
        const TCHAR* Name;
        FName ConfigID;
        EAIWeaponType Left;
        EAIWeaponType Right;
        bool bOverrideTable;
        bool bOverrideFall;
        float ExpectedHitPoints;
        float ExpectedShieldMax;
        float ExpectedGuardMax;
        bool bExpectedPoise;
    };
    // Grunt has a shield value of 40 and a small one of 15. A small shield in the right hand gives
    // 15 even with a large one in the left; the other Grunt cases give 40. An override table
    // without the row falls back to the asset's table, hence 250 hit points and not 999. Without a
    // row anywhere, the enemy keeps 100 hit points and a guard of 100, and its shield maximum is
    // 0.
    const FCase Cases[] = {
        {TEXT("SmallShield right, Shield left"), FName(TEXT("Grunt")), EAIWeaponType::Shield,
         EAIWeaponType::SmallShield, false, false, 250.0f, 15.0f, 60.0f, true},
        {TEXT("no SmallShield"), FName(TEXT("Grunt")), EAIWeaponType::Shield, EAIWeaponType::Sword, false,
         false, 250.0f, 40.0f, 60.0f, true},
        {TEXT("override table lacking the row"), FName(TEXT("Grunt")), EAIWeaponType::Hand,
         EAIWeaponType::Hand, true, false, 250.0f, 40.0f, 60.0f, true},
        {TEXT("override table holding the row"), FName(TEXT("Other")), EAIWeaponType::Hand,
         EAIWeaponType::Hand, true, false, 999.0f, 50.0f, 100.0f, false},
        {TEXT("no row"), FName(TEXT("Nobody")), EAIWeaponType::Hand, EAIWeaponType::Hand, false, false,
         100.0f, 0.0f, 100.0f, false},
        {TEXT("fall pair overridden"), FName(TEXT("Grunt")), EAIWeaponType::Hand, EAIWeaponType::Hand, false,
         true, 250.0f, 40.0f, 60.0f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AEnemyUnderTest* Enemy = Spawn(
            [&](AEnemyUnderTest& E)
            {
                // All of these are inputs of the configuration, so they must be in place before
                // begin play; set later, they would change nothing checked here.
                E.CharacterConfigID = Case.ConfigID;
                E.WeaponTypeLeftHanded = Case.Left;
                E.WeaponTypeRightHanded = Case.Right;
                E.bOverrideAIMinionDataTable = Case.bOverrideTable;
                E.AIMinionDataTable = OverrideTable;
                E.bOverrideDespawnFromFalling = Case.bOverrideFall;
            });
        ASSERT_NE(Enemy, nullptr);
        const bool bRow = Case.ConfigID != FName(TEXT("Nobody"));
        EXPECT_FLOAT_EQ(Enemy->GetMaxHitPoint(), Case.ExpectedHitPoints);
        EXPECT_FLOAT_EQ(Enemy->ShieldPoint.MaxValue, Case.ExpectedShieldMax);
        EXPECT_FLOAT_EQ(Enemy->GuardPoint.MaxValue, Case.ExpectedGuardMax);
        // The gauge starts full: its value equals its maximum, whether that came from a row or
        // from the class.
        EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, Case.ExpectedGuardMax);
        EXPECT_FLOAT_EQ(Enemy->GuardPoint.MinValue, 0.0f);
        EXPECT_EQ(Enemy->PoiseSetting.bUsePoise, Case.bExpectedPoise);
        // This duration comes from the game config and not from the row, so it is expected in
        // every case, even without a row.
        EXPECT_FLOAT_EQ(Enemy->AgentCheckValidationDuration, Config->GetCharacterAICheckValidationDuration());
        if (Case.ConfigID == FName(TEXT("Grunt")))
        {
            EXPECT_EQ(Enemy->HPKillHealing, 12);
            EXPECT_EQ(Enemy->AvoidBombPercentage, 70);
            EXPECT_FLOAT_EQ(Enemy->AttackRange, 333.0f);
            EXPECT_TRUE(Enemy->bHasGuardBreakCountLimit);
            EXPECT_EQ(Enemy->GuardBreakCountLimit, 2);
            // The row has no drain limit of its own in this test: its guard break limit of 2 feeds
            // both limits, so changing it changes how often the enemy can be drained.
            EXPECT_TRUE(Enemy->bHasQiDrainCountLimit) << "the break limit is copied twice";
            EXPECT_EQ(Enemy->QiDrainCountLimit, 2);
            EXPECT_FLOAT_EQ(Enemy->GuardPointCooldown.MaxValue, 7.0f);
            EXPECT_FLOAT_EQ(Enemy->GuardPointRegenerateDelay.MaxValue, 1.5f);
            EXPECT_FLOAT_EQ(Enemy->PoiseDamageTakenMultiplier, 0.25f);
            EXPECT_FLOAT_EQ(Enemy->QiDrainWindowAfterDeadTime, 2.5f) << "the data asset's window";
            // The check and its time are overridden as a pair. With the override the enemy keeps
            // its own true and 15 s; without it, the row's false and 4 s replace both.
            EXPECT_EQ(Enemy->bCheckDespawnFromFalling, Case.bOverrideFall);
            EXPECT_FLOAT_EQ(Enemy->DespawnFromFallingTime, Case.bOverrideFall ? 15.0f : 4.0f);
        }
        if (!bRow)
        {
            EXPECT_EQ(Enemy->HPKillHealing, 50);
            EXPECT_TRUE(Enemy->bCheckDespawnFromFalling);
            EXPECT_FLOAT_EQ(Enemy->DespawnFromFallingTime, 15.0f);
        }
        // Removes the enemy so that the next case starts in an empty world again.
        Enemy->Destroy();
    }
}

// Applying the row replaces the guard gauges together with their delegates. Whatever listens to
// them must therefore bind after the configuration has run, and bind again if it runs once more.
TEST_F(CharacterAIBaseTest, TheGuardGaugeFromTheRowHasNoListeners)
{
    AEnemyUnderTest* Enemy = Spawn([](AEnemyUnderTest& E) { E.CharacterConfigID = FName(TEXT("Grunt")); });
    ASSERT_NE(Enemy, nullptr);
    Enemy->GuardPoint.OnEventVariableUpdate.AddDynamic(Listener, &UEnemyEventListener::HandleVariable);
    Enemy->GuardPointRegenerateDelay.OnEventVariableUpdate.AddDynamic(Listener,
                                                                      &UEnemyEventListener::HandleVariable);
    // Makes sure the binding worked in the first place; otherwise the checks after the
    // configuration would pass without showing anything.
    ASSERT_TRUE(Enemy->GuardPoint.OnEventVariableUpdate.IsBound());
    Enemy->OnInitialConfig();
    EXPECT_FALSE(Enemy->GuardPoint.OnEventVariableUpdate.IsBound());
    EXPECT_FALSE(Enemy->GuardPointRegenerateDelay.OnEventVariableUpdate.IsBound());
}

TEST_F(CharacterAIBaseTest, BeginPlaySetsUpTheEnemy)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    // One counter for each kind of notify, indexed by EAINotifyType. They have to exist and be
    // zero after begin play, since other code addresses them by index.
    ASSERT_EQ(Enemy->NotifyCharacter.Num(), 5);
    for (uint8 Counter : Enemy->NotifyCharacter)
    {
        EXPECT_EQ(Counter, 0);
    }
    EXPECT_EQ(Enemy->GetDefaultTransform().GetLocation(), FVector(10.0, 20.0, 30.0));
    EXPECT_TRUE(Enemy->WidgetGuardPointComponent->IsVisible()) << "no settings object: the bar shows";
    EXPECT_TRUE(Enemy->OnGetQiDrainEvent.IsBound());
    EXPECT_TRUE(Enemy->DetectPlayerJumpOverHeadCollision->OnComponentBeginOverlap.IsBound());
    EXPECT_TRUE(Enemy->DetectPlayerJumpOverHeadCollision->OnComponentEndOverlap.IsBound());
    EXPECT_EQ(Enemy->GetAnimInstanceAI(), nullptr) << "the test mesh has no enemy anim instance";
    // Called directly, so the unbinding can be checked while the enemy object still exists.
    Enemy->EndPlay(EEndPlayReason::Destroyed);
    EXPECT_FALSE(Enemy->OnGetQiDrainEvent.IsBound());
}

// Dirties as much state as possible, then checks which half of the pool cycle cleans what. The end
// gives back the token, commands, drain marks and guard; the begin is where control input, crowd
// seat and agent are checked.
TEST_F(CharacterAIBaseTest, PoolEndReleasesAndResetsThenPoolBeginRestartsTheEnemy)
{
    // The scripted class is needed here because its two weapon events are part of the order
    // expected when the enemy comes back.
    AEnemyUnderTest* Enemy = Spawn([](AEnemyUnderTest&) {}, ScriptedEnemyClass());
    ASSERT_NE(Enemy, nullptr);
    Enemy->SetAIControlEnabled(true);
    Enemy->OnPoolBeginEventDelegate.AddDynamic(Listener, &UEnemyEventListener::HandlePoolBegin);
    Enemy->OnPoolEndEventDelegate.AddDynamic(Listener, &UEnemyEventListener::HandlePoolEnd);
    // Any non-zero identifier makes the token count as held; the pending request below works the
    // same way.
    Enemy->TokenComponent->ActiveToken.TokenID = FGuid(1, 2, 3, 4);
    Enemy->TokenComponent->PendingRequest.RequestID = FGuid(5, 6, 7, 8);
    Enemy->TokenComponent->bGhostToken = true;
    CommandData Order;
    Order.CommandName = FName(TEXT("Go"));
    Enemy->CommandComponent->ReceiveCommand(Order);
    Enemy->CommandComponent->ReceiveCommand(Order);
    Enemy->CommandComponent->ReceiveCommand(Order); // one current, one pending
    Enemy->bIsOpenForQiDrain = true;
    Enemy->bIsGuardBreak = true;
    Enemy->bIsMainQiDrainTarget = true;
    Enemy->bFullDefend = true;
    Enemy->MarkTagUsedThisCombat(TAG_Test_AIMode.GetTag().GetTagName());
    // Lowered from 100 so that the refill during the reset can be seen.
    Enemy->GuardPoint.SetValue(10.0f);
    Enemy->SetDirectControl(true, FVector2D(1.0, 0.5));
    Enemy->SetLocomotionInputScale(0.25f);
    Enemy->SetCrowdSeatState(true, true, true);
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Sword;
    Enemy->CharacterAgentComp->SetAgentState(true, false, FVector(1.0, 1.0, 1.0));
    // Drops whatever the preparation logged, so that the list below holds the pool end alone.
    GEnemyEvents.Reset();

    Enemy->HandleEndPool();
    // The reset begins before the pool-end event goes out. Nothing else is logged, so the weapon
    // events belong to the begin only.
    EXPECT_EQ(GEnemyEvents.Events, TArray<FString>({TEXT("ResetCharacter"), TEXT("PoolEnd")}));
    EXPECT_FALSE(Enemy->TokenComponent->HasActiveToken());
    EXPECT_FALSE(Enemy->TokenComponent->IsRequestingToken());
    EXPECT_FALSE(Enemy->TokenComponent->bGhostToken) << "given back without a ghost";
    EXPECT_FALSE(Enemy->CommandComponent->HasCommand());
    EXPECT_FALSE(Enemy->CommandComponent->HasPendingCommand());
    EXPECT_TRUE(Enemy->CommandComponent->GetCurrentCommand().CommandName.IsNone());
    EXPECT_TRUE(Enemy->CommandComponent->GetPendingCommand().CommandName.IsNone());
    EXPECT_FALSE(Enemy->bIsOpenForQiDrain);
    EXPECT_FALSE(Enemy->bIsGuardBreak);
    EXPECT_FALSE(Enemy->bIsMainQiDrainTarget);
    EXPECT_FALSE(Enemy->bFullDefend);
    EXPECT_FALSE(Enemy->HasTagBeenUsedThisCombat(TAG_Test_AIMode.GetTag().GetTagName()));
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 100.0f);

    GEnemyEvents.Reset();
    // The enemy is moved before it starts again, because beginning from the pool records the
    // current place as its new default transform.
    Enemy->SetActorLocation(FVector(-5.0, 0.0, 0.0));
    Enemy->HandleBeginPool();
    // The pool-begin event comes first, then one event for each hand. The right hand reports too,
    // although only the left weapon was set here.
    EXPECT_EQ(GEnemyEvents.Events,
              TArray<FString>({TEXT("PoolBegin"), TEXT("OnEventLeft 2"), TEXT("OnEventRight 0")}));
    EXPECT_FALSE(Enemy->bDirectControl);
    EXPECT_EQ(Enemy->DirectControlInput, FVector2D::ZeroVector);
    EXPECT_FLOAT_EQ(Enemy->LocomotionInputScale, 1.0f);
    EXPECT_FALSE(Enemy->bCrowdSeated || Enemy->bCrowdNearSeat || Enemy->bCrowdSeatFlag);
    EXPECT_FALSE(Enemy->CharacterAgentComp->WasTriggered()) << "the agent is reset";
    EXPECT_EQ(Enemy->GetDefaultTransform().GetLocation(), FVector(-5.0, 0.0, 0.0));
}

TEST_F(CharacterAIBaseTest, ResetTakesTheEnemyOutOfItsCombatRoom)
{
    AEnemyUnderTest* Enemy = Spawn();
    auto* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Enemy, nullptr);
    ASSERT_NE(Room, nullptr);
    // The room's list and the enemy's reference are both set by hand, so the enemy is a full
    // member without a running encounter.
    Room->SpawnedMembers.Add(Enemy);
    Enemy->CombatRoomReference = Room;
    int32 Left = 0;
    // This delegate is shared by all rooms, and the lambda refers to locals, so it has to be
    // removed before the test returns. The comparison adds 1 only when this very enemy leaves this
    // very room.
    const FDelegateHandle Handle = ACombatRoom::OnAnyEnemyLeft().AddLambda(
        [&](ACharacterAIBase* Member, ACombatRoom* From) { Left += Member == Enemy && From == Room; });
    Enemy->ResetCharacter();
    ACombatRoom::OnAnyEnemyLeft().Remove(Handle);
    EXPECT_EQ(Left, 1);
    EXPECT_EQ(Enemy->GetCombatRoomReference(), nullptr);
    Enemy->ResetCharacter();
    EXPECT_EQ(Left, 1) << "no room, nothing to leave";
}

TEST_F(CharacterAIBaseTest, AFallLongerThanItsLimitSendsTheLethalSelfHitEveryFrameUntilLanding)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    // The world's own tick must not advance the falling time; here only the direct calls do.
    Enemy->SetActorTickEnabled(false);
    Enemy->DespawnFromFallingTime = 1.0f;
    TArray<DamageProperty> SelfHits;
    // Each hit is copied into the array, because the reference is valid only while the event is
    // being sent.
    Enemy->OnGetHit.AddLambda([&](const FHitResult&, const DamageProperty& Damage, DamageResult&)
                              { SelfHits.Add(Damage); });
    struct FCase
    {
        const TCHAR* Name;
        float FallingTimeBefore;
        bool bFalling;
        bool bPlayer;
        bool bDead;
        int32 ExpectedHits;
        float ExpectedFallingTime;
    };
    // The limit is 1 s and the step 0.25 s. The time is tested before it grows: 0.5 becomes 0.75,
    // and exactly 1.0 is not yet over the limit, so it becomes 1.25 without a hit. From 1.25 the
    // hit is sent and the clock stands still. Without a player or when dead there is no hit, and
    // on the ground the clock returns to 0.
    const FCase Cases[] = {
        {TEXT("below the limit it grows"), 0.5f, true, true, false, 0, 0.75f},
        {TEXT("at the limit it still grows"), 1.0f, true, true, false, 0, 1.25f},
        {TEXT("above it: one self-hit a frame"), 1.25f, true, true, false, 1, 1.25f},
        {TEXT("no player: none"), 1.25f, true, false, false, 0, 1.25f},
        {TEXT("dead: no second hit"), 1.25f, true, true, true, 0, 1.25f},
        {TEXT("landing resets"), 1.25f, false, true, false, 0, 0.0f},
    };
    ACharacter* Player = nullptr;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        if (Case.bPlayer && !Player)
        {
            Player = SpawnPlayer();
        }
        else if (!Case.bPlayer && Player)
        {
            Player->Destroy();
            // One frame lets the destruction take effect, so the enemy no longer finds a player.
            Game.TickFrames(1);
            Player = nullptr;
        }
        // Hit points are written for every case, both to bring about death and to undo it for the
        // case that follows.
        Enemy->SetHitPoint(Case.bDead ? 0.0f : Enemy->GetMaxHitPoint());
        Enemy->GetCharacterMovement()->SetMovementMode(Case.bFalling ? MOVE_Falling : MOVE_Walking);
        Enemy->FallingTime = Case.FallingTimeBefore;
        SelfHits.Reset();
        Enemy->TickDespawnFromFalling(0.25f);
        EXPECT_EQ(SelfHits.Num(), Case.ExpectedHits);
        EXPECT_FLOAT_EQ(Enemy->FallingTime, Case.ExpectedFallingTime);
        if (!SelfHits.IsEmpty())
        {
            const DamageProperty& Hit = SelfHits[0];
            // The hit carries the developer command tag, cannot be blocked or deflected, and has
            // damage far above any hit points used here.
            EXPECT_TRUE(Hit.HitTags.HasTagExact(TAG_Developer_Attack_Cmd));
            EXPECT_EQ(Hit.AttackType, EAttackType::Unblock);
            EXPECT_FLOAT_EQ(Hit.AttackDamage, 999999.0f);
            EXPECT_FALSE(Hit.bCanTakeDeflectByTarget);
        }
    }
    // The last case of the table left the enemy walking with its clock at 0, so the fall is set up
    // from scratch, at 2 s against the limit of 1 s.
    Enemy->SetHitPoint(Enemy->GetMaxHitPoint());
    Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    Enemy->FallingTime = 2.0f;
    SelfHits.Reset();
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Enemy->TickDespawnFromFalling(0.25f);
    }
    // The count can reach 3 only because the enemy does not count as dead after the first hit in
    // this setup; a dead one receives no further hit, as the table shows.
    EXPECT_EQ(SelfHits.Num(), 3) << "a fall that goes on brings the hit every frame";
}

TEST_F(CharacterAIBaseTest, TheAgentCheckMovesAnEnemyThatStaysInvalidTooLong)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    // Switching off the actor's tick leaves the loop below as the only source of time.
    Enemy->SetActorTickEnabled(false);
    auto* Target = Game.World()->SpawnActor<AActor>();
    const FVector Start = Enemy->GetActorLocation();
    // The place the agent reports as reachable. It differs from the start, so comparing the
    // location at the end tells whether the move took place.
    const FVector Valid(400.0, 0.0, 30.0);
    struct FCase
    {
        const TCHAR* Name;
        bool bEnabled;
        bool bTarget;
        bool bTriggered;
        bool bNotifyRaised;
        bool bDead;
        bool bValid;
        bool bExpectMove;
    };
    // The first case meets every condition and is moved. Each later case breaks exactly one of
    // them, so a failure names the condition that is no longer respected.
    const FCase Cases[] = {
        {TEXT("invalid too long: moved"), true, true, true, false, false, false, true},
        {TEXT("valid: never moved"), true, true, true, false, false, true, false},
        {TEXT("not triggered"), true, true, false, false, false, false, false},
        {TEXT("switched off"), false, true, true, false, false, false, false},
        {TEXT("no target"), true, false, true, false, false, false, false},
        {TEXT("the reposition state holds the agent"), true, true, true, true, false, false, false},
        {TEXT("dead"), true, true, true, false, true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Enemy->SetActorLocation(Start);
        Enemy->SetHitPoint(Case.bDead ? 0.0f : Enemy->GetMaxHitPoint());
        // Reset for each case, so that invalid time gathered before does not count towards the
        // next move.
        Enemy->AgentCheckTimer = 0.0f;
        Enemy->AgentCheckValidationDuration = 1.0f;
        Enemy->SetIsEnableAgentCheck(Case.bEnabled);
        Enemy->AttackingTargetActor = Case.bTarget ? Target : nullptr;
        Enemy->CharacterAgentComp->SetAgentState(Case.bTriggered, Case.bValid, Valid);
        // The notify entries are counters, so any value above 0 means that at least one such state
        // is running.
        Enemy->NotifyCharacter[int32(EAINotifyType::DisableCharacterAgent)] = Case.bNotifyRaised ? 1 : 0;
        // Five steps of 0.25 s make 1.25 s, which is past the allowed 1 s of an invalid position.
        for (int32 Frame = 0; Frame < 5; ++Frame)
        {
            Enemy->Tick(0.25f);
        }
        EXPECT_EQ(Enemy->GetActorLocation().Equals(Valid), Case.bExpectMove);
        if (Case.bExpectMove)
        {
            EXPECT_FLOAT_EQ(Enemy->AgentCheckTimer, 0.0f) << "the clock starts over after the move";
        }
    }
}

TEST_F(CharacterAIBaseTest, ParryAndDeflectResultsReportToTheAttackerByMarkAndTag)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    Enemy->OnGetParryEvent.AddDynamic(Listener, &UEnemyEventListener::HandleParry);
    Enemy->OnGetDeflectEvent.AddDynamic(Listener, &UEnemyEventListener::HandleDeflect);
    struct FCase
    {
        const TCHAR* Name;
        EDamageResolve Resolve;
        bool bMark;
        FGameplayTag Tag;
        bool bProjectile;
        const TCHAR* Expected;
    };
    // A deflected hit is reported only if the enemy has the always mark or the hit carries the
    // deflect tag or a child of it. A parry needs neither. Projectiles report nothing in both
    // cases, and a plain hit stays silent even with mark and tag together.
    const FCase Cases[] = {
        {TEXT("deflected, no mark, no tag"), EDamageResolve::Deflected, false, FGameplayTag(), false,
         nullptr},
        {TEXT("deflected with the mark"), EDamageResolve::Deflected, true, FGameplayTag(), false,
         TEXT("Deflect")},
        {TEXT("deflected with the tag"), EDamageResolve::Deflected, false, TAG_AI_GetDeflect, false,
         TEXT("Deflect")},
        {TEXT("deflected with a child tag"), EDamageResolve::Deflected, false, TAG_AI_GetDeflect_Counter,
         false, TEXT("Deflect")},
        {TEXT("deflected projectile"), EDamageResolve::Deflected, true, TAG_AI_GetDeflect, true, nullptr},
        {TEXT("parried"), EDamageResolve::Parried, false, FGameplayTag(), false, TEXT("Parry")},
        {TEXT("parried projectile"), EDamageResolve::Parried, false, FGameplayTag(), true, nullptr},
        {TEXT("hit"), EDamageResolve::Hit, true, TAG_AI_GetDeflect, false, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        GEnemyEvents.Reset();
        Enemy->bGetDeflectAlways = Case.bMark;
        DamageResult Result;
        Result.Resolve = Case.Resolve;
        Result.bIsProjectileAttack = Case.bProjectile;
        if (Case.Tag.IsValid())
        {
            // A case without a tag leaves the container empty and does not add an invalid tag to
            // it.
            Result.HitTags.AddTag(Case.Tag);
        }
        Enemy->OnDamageResult(Result);
        // Comparing the whole list also catches an event sent twice, or a parry reported next to a
        // deflect.
        EXPECT_EQ(GEnemyEvents.Events, Case.Expected ? TArray<FString>({Case.Expected}) : TArray<FString>());
    }
}

TEST_F(CharacterAIBaseTest, AnOpenForAttackedWindowMarksTheSpecialHurtOfAMatchingHit)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    auto* Window = NewObject<UNotifyStateOpenForAttacked>();
    // The window reacts only to hits that carry this tag; the tag set below it is what a matching
    // hit passes on to the hurt reaction.
    Window->MatchHitTags.AddTag(TAG_Test_Hit_Slash);
    Window->GamePlayTagReceiveAttackEvent = TAG_Test_Hurt_Special;
    struct FCase
    {
        const TCHAR* Name;
        bool bWindow;
        FGameplayTagContainer HitTags;
        bool bExpectMark;
    };
    const FCase Cases[] = {
        {TEXT("matching hit"), true, Tags({TAG_Test_Hit_Slash}), true},
        {TEXT("other hit"), true, Tags({TAG_Developer_Attack_Cmd}), false},
        {TEXT("no window"), false, Tags({TAG_Test_Hit_Slash}), false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The same enemy is used throughout, so a window left from the previous case would make
        // the case without one pass for the wrong reason.
        Enemy->CleanNotifies();
        if (Case.bWindow)
        {
            Enemy->AddNotifyState(Window);
        }
        // A non-zero idle time shows that the hit restarts the clock in every case, whether a
        // window is open or not.
        Enemy->DormancyComp->IdleTime = 2.0f;
        DamageProperty In;
        In.HitTags = Case.HitTags;
        In.AttackDamage = 7.0f;
        DamageResult InResult;
        InResult.Resolve = EDamageResolve::Hit;
        DamageProperty Out;
        DamageResult OutResult;
        // The incoming damage and result are passed on to the outputs, and the window only adds
        // its mark there. That is why damage 7 and the resolve are checked even when nothing
        // matches.
        Enemy->OnEventReceiveDamage(In, InResult, Out, OutResult);
        EXPECT_FLOAT_EQ(Enemy->DormancyComp->GetIdleTime(), 0.0f) << "the hit restarts the idle time";
        EXPECT_FLOAT_EQ(Out.AttackDamage, 7.0f);
        EXPECT_EQ(OutResult.Resolve, EDamageResolve::Hit);
        EXPECT_EQ(Out.SpecialMontageDamageData.bOverrideHurt, Case.bExpectMark);
        if (Case.bExpectMark)
        {
            EXPECT_EQ(Out.SpecialMontageDamageData.Target, ESpecialMontageTarget::Enemy);
            // The tag of the window becomes the tag of the hurt reaction, and the enemy is named
            // as the one that plays it.
            EXPECT_EQ(Out.SpecialMontageDamageData.Hurt.Tag, FGameplayTag(TAG_Test_Hurt_Special));
        }
    }
    // The enemy has to let go of the window before the window is marked as garbage; otherwise it
    // would keep using an object that is about to be collected.
    Enemy->CleanNotifies();
    Window->MarkAsGarbage();
}

TEST_F(CharacterAIBaseTest, DefenceAnswersPoiseAndFullDefend)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    const FGameplayTagContainer Hit = Tags({TAG_Test_Hit_Slash});
    EXPECT_EQ(Enemy->GetDefendState(Hit), ECharacterDefendFlag::None);
    // Poise defends with its own flag, but only while it is in use, unbroken and not recovering.
    // The steps below take these conditions away one at a time.
    Enemy->PoiseSetting.bUsePoise = true;
    Enemy->PoiseSetting.PoiseDefendFlag = ECharacterDefendFlag::SuperArmor2;
    EXPECT_EQ(Enemy->GetDefendState(Hit), ECharacterDefendFlag::SuperArmor2);
    Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 30.0f, 40.0f, FGameplayTagContainer());
    EXPECT_EQ(Enemy->GetDefendState(Hit), ECharacterDefendFlag::Invulnerable) << "the larger of the two";
    // The temporary flag is taken back, so from here the answer rests on poise alone.
    Enemy->ResetTemporaryDefendFlag();
    Enemy->bPoiseBroken = true;
    EXPECT_EQ(Enemy->GetDefendState(Hit), ECharacterDefendFlag::None) << "broken poise does not defend";
    Enemy->bPoiseBroken = false;
    Enemy->PoiseRecoveryRemaining = 1.0f;
    EXPECT_EQ(Enemy->GetDefendState(Hit), ECharacterDefendFlag::None) << "nor a recovering one";

    // The two numbers are percentages, for hit points first and for guard second, and they are
    // read back separately below.
    Enemy->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor, 30.0f, 40.0f, FGameplayTagContainer());
    EXPECT_FLOAT_EQ(Enemy->GetHitPointDefendPercentage(Hit), 30.0f);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPointDefendPercentage(Hit), 40.0f);
    // Full defence wins over the temporary values: both answers rise to 100 although 30 and 40 are
    // still set.
    Enemy->bFullDefend = true;
    EXPECT_FLOAT_EQ(Enemy->GetHitPointDefendPercentage(Hit), 100.0f);
    EXPECT_FLOAT_EQ(Enemy->GetGuardPointDefendPercentage(Hit), 100.0f);
}

TEST_F(CharacterAIBaseTest, QueriesAndSetters)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    auto* Bomb = Game.World()->SpawnActor<AActor>();
    Enemy->AvoidBombPercentage = 0;
    // The decision is a random roll, so a single miss would prove little. Fifty calls make it
    // likely that a chance slightly above zero is noticed.
    for (int32 Roll = 0; Roll < 50; ++Roll)
    {
        Enemy->OnEventBombDetected(Bomb);
    }
    EXPECT_EQ(Enemy->GetDetectedBombActor(), nullptr) << "0: never";
    Enemy->AvoidBombPercentage = 100;
    Enemy->OnEventBombDetected(Bomb);
    EXPECT_EQ(Enemy->GetDetectedBombActor(), Bomb) << "100: always";
    Enemy->ClearDetectedBombActor();
    EXPECT_EQ(Enemy->GetDetectedBombActor(), nullptr);

    // Only the child tag is stored. Asking for its parent succeeds through the hierarchy, while an
    // invalid tag and one from another branch do not match.
    Enemy->AiModeContainer.AddTag(TAG_Test_AIMode_Aggressive);
    EXPECT_TRUE(Enemy->HasAIModeTag(TAG_Test_AIMode)) << "a child of the tag is in the container";
    EXPECT_TRUE(Enemy->HasAIModeTag(TAG_Test_AIMode_Aggressive));
    EXPECT_FALSE(Enemy->HasAIModeTag(FGameplayTag()));
    EXPECT_FALSE(Enemy->HasAIModeTag(TAG_Test_Weapon));

    Enemy->OnCharacterMovementTypeChanged.AddDynamic(Listener, &UEnemyEventListener::HandleMovementType);
    Enemy->OnWeaponLeftHandedChanged.AddDynamic(Listener, &UEnemyEventListener::HandleLeft);
    Enemy->OnWeaponRightHandedChanged.AddDynamic(Listener, &UEnemyEventListener::HandleRight);
    GEnemyEvents.Reset();
    // The enemy is already standing, so this call and the repeated Run are both silent. Only the
    // change to Run is logged, as 2.
    Enemy->SetCharacterMovementType(ECharacterMovementType::Stand);
    Enemy->SetCharacterMovementType(ECharacterMovementType::Run);
    Enemy->SetCharacterMovementType(ECharacterMovementType::Run);
    Enemy->SetWeaponLeftHandAndRightHand(EAIWeaponType::Hand, EAIWeaponType::Hand);
    EXPECT_EQ(GEnemyEvents.Events,
              TArray<FString>({TEXT("MovementType 2"), TEXT("LeftChanged 0"), TEXT("RightChanged 0")}))
        << "the same movement type is silent; unchanged weapons still fire";
    EXPECT_EQ(Enemy->GetCharacterMovementType(), ECharacterMovementType::Run);

    // The scale is held between 0 and 1: 3 becomes 1, and -1 becomes 0.
    Enemy->SetLocomotionInputScale(3.0f);
    EXPECT_FLOAT_EQ(Enemy->LocomotionInputScale, 1.0f);
    Enemy->SetLocomotionInputScale(-1.0f);
    EXPECT_FLOAT_EQ(Enemy->LocomotionInputScale, 0.0f);

    // As long as the fight area is unknown, the enemy does not count as outside it. Once it is
    // known, a count of 0 means outside and a count of 1 means inside.
    Enemy->bFightAreaKnown = false;
    EXPECT_FALSE(Enemy->IsOutsideCombatRoom());
    Enemy->bFightAreaKnown = true;
    EXPECT_TRUE(Enemy->IsOutsideCombatRoom());
    Enemy->FightAreaCount = 1;
    EXPECT_FALSE(Enemy->IsOutsideCombatRoom());

    EXPECT_TRUE(Enemy->CanBeLocked(nullptr));
    Enemy->CurrentStateType = EFSMAIStateType::Dead;
    EXPECT_FALSE(Enemy->CanBeLocked(nullptr));
    EXPECT_TRUE(Enemy->CanBypassFallProof()) << "Dead is one of the default pass-through states";
    // An open drain takes the pass away even though the state is still Dead, so a body that can be
    // drained is held back by the wall.
    Enemy->bIsOpenForQiDrain = true;
    EXPECT_FALSE(Enemy->CanBypassFallProof());

    Enemy->EnableSoftLock(true, 90.0f);
    EXPECT_TRUE(Enemy->GetAISoftLockComponent()->IsActiveSoftLock());
    EXPECT_FLOAT_EQ(Enemy->GetAISoftLockComponent()->GetSoftLockSpeed(), 90.0f);
    // A speed of 0 leaves the former 90 in place, so the lock can be switched on again without
    // repeating its speed.
    Enemy->EnableSoftLock(true, 0.0f);
    EXPECT_FLOAT_EQ(Enemy->GetAISoftLockComponent()->GetSoftLockSpeed(), 90.0f) << "no speed: kept";
    Enemy->EnableSoftLock(false, 0.0f);
    Enemy->EnableSoftLock(false, 0.0f);
    EXPECT_FALSE(Enemy->GetAISoftLockComponent()->IsActiveSoftLock());

    // A small shield counts as a shield but not as a large one, so the general question and the
    // two specific ones have to be kept apart.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::SmallShield;
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Spear;
    EXPECT_TRUE(Enemy->IsHoldingShield());
    EXPECT_TRUE(Enemy->IsHoldingSmallShield());
    EXPECT_FALSE(Enemy->IsHoldingLargeShield());
    EXPECT_FALSE(Enemy->HasThrowWeapon()) << "the left hand holds a shield";
    // The right hand holds the spear in both checks, so the change of answer is due to the left
    // hand alone.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Bomb;
    EXPECT_TRUE(Enemy->HasThrowWeapon());
}

TEST_F(CharacterAIBaseTest, PickWeaponFillsTheAddressedHand)
{
    struct FCase
    {
        const TCHAR* Name;
        EAIWeaponHanded Hand;
        EAIWeaponType Left;
        EAIWeaponType Right;
        bool bPickable;
        bool bExpectPicked;
        EAIWeaponType ExpectedLeft;
        EAIWeaponType ExpectedRight;
    };
    constexpr EAIWeaponType Hand = EAIWeaponType::Hand;
    constexpr EAIWeaponType Spear = EAIWeaponType::Spear;
    constexpr EAIWeaponType Sword = EAIWeaponType::Sword;
    // Naming a hand replaces what it holds, so the sword in the left gives way to the spear. With
    // both hands allowed, only an empty one is filled, the left before the right; with two swords
    // the pick is refused. No hand, or a weapon whose tag the enemy does not accept, also leaves
    // everything as it was.
    const FCase Cases[] = {
        {TEXT("left"), EAIWeaponHanded::LeftHanded, Sword, Hand, true, true, Spear, Hand},
        {TEXT("right"), EAIWeaponHanded::RightHanded, Hand, Sword, true, true, Hand, Spear},
        {TEXT("both: left first"), EAIWeaponHanded::Both, Hand, Hand, true, true, Spear, Hand},
        {TEXT("both: else right"), EAIWeaponHanded::Both, Sword, Hand, true, true, Sword, Spear},
        {TEXT("both: full hands"), EAIWeaponHanded::Both, Sword, Sword, true, false, Sword, Sword},
        {TEXT("no hand"), EAIWeaponHanded::None, Hand, Hand, true, false, Hand, Hand},
        {TEXT("kind not pickable"), EAIWeaponHanded::LeftHanded, Hand, Hand, false, false, Hand, Hand},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new enemy and a new weapon for each case, because a successful pick changes both for
        // good.
        AEnemyUnderTest* Enemy = Spawn();
        ASSERT_NE(Enemy, nullptr);
        if (Case.bPickable)
        {
            // The enemy accepts the parent tag while the weapon carries the child, so the match
            // has to go through the hierarchy.
            Enemy->PickableWeaponTags.AddTag(TAG_Test_Weapon);
        }
        Enemy->WeaponTypeLeftHanded = Case.Left;
        Enemy->WeaponTypeRightHanded = Case.Right;
        auto* Weapon = Game.World()->SpawnActor<APickableWeapon>();
        ASSERT_NE(Weapon, nullptr);
        Weapon->WeaponType = Spear;
        Weapon->WeaponTag = TAG_Test_Weapon_Spear;
        // Starts as true, so a refused pick passes only if the call really writes false.
        bool bPicked = true;
        Enemy->PickWeapon(Case.Hand, Weapon, bPicked);
        EXPECT_EQ(bPicked, Case.bExpectPicked);
        EXPECT_EQ(Enemy->WeaponTypeLeftHanded, Case.ExpectedLeft);
        EXPECT_EQ(Enemy->WeaponTypeRightHanded, Case.ExpectedRight);
        EXPECT_EQ(Weapon->IsPicked(), Case.bExpectPicked);
        EXPECT_EQ(Enemy->PickedWeapon.Get() == Weapon, Case.bExpectPicked);
        // After a successful pick the same weapon is refused because it is already taken. In the
        // other cases the question is asked with null, which must be refused as well.
        EXPECT_FALSE(Enemy->CanPickWeapon(Case.bExpectPicked ? Weapon : nullptr)) << "picked once only";
        Enemy->Destroy();
        Weapon->Destroy();
    }
}

TEST_F(CharacterAIBaseTest, LockOnCameraDecoratorsArePushedAndTakenBack)
{
    AEnemyUnderTest* Enemy = Spawn();
    ASSERT_NE(Enemy, nullptr);
    auto* Holder = Game.World()->SpawnActor<AActor>();
    auto* Camera = NewObject<UPlayerCameraComponent>(Holder);
    auto* First = NewObject<UPlayerCameraDecoratorBase>(Enemy);
    auto* Second = NewObject<UPlayerCameraDecoratorBase>(Enemy);
    PlayerCameraDecoratorLockTargetParams Single;
    Single.CameraDecorator = First;
    // The second entry has no decorator, and it must not leave an empty element on the camera.
    Enemy->CameraDecorators = {Single, PlayerCameraDecoratorLockTargetParams()};
    PlayerCameraDecoratorLockTargetParamsSet Set;
    PlayerCameraDecoratorParamsSetItem Item;
    Item.CameraDecorator = First;
    Item.bDelayRemove = true;
    // Add stores a copy, so the item can be changed and added again without touching the first
    // entry.
    Set.CameraDecorators.Add(Item);
    Item.CameraDecorator = Second;
    Item.bDelayRemove = false;
    Set.CameraDecorators.Add(Item);
    Enemy->CameraDecoratorSets = {Set};

    // Without a camera nothing is pushed, and no handle may be kept that a later removal would try
    // to use.
    Enemy->AddCameraDecorators(nullptr);
    EXPECT_TRUE(Enemy->CameraDecoratorHandles.IsEmpty());
    Enemy->AddCameraDecorators(Camera);
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 1) << "an entry without decorator is refused";
    const PlayerCameraDecoratorData& Pushed = Camera->GetActiveCameraDecorators()[0];
    EXPECT_FALSE(Pushed.bCameraModeGameplay);
    EXPECT_TRUE(Pushed.bCameraModeLockTarget);
    EXPECT_EQ(Pushed.PriorityType, EPlayerCameraPriorityType::LockTarget);
    // Removal works through the stored handles, so both lists have to be empty afterwards; a
    // handle left behind would refer to an entry that is gone.
    Enemy->RemoveCameraDecorators(Camera);
    EXPECT_TRUE(Camera->GetActiveCameraDecorators().IsEmpty());
    EXPECT_TRUE(Enemy->CameraDecoratorHandles.IsEmpty());

    // The sets now replace the single entries and do not add to them, which is why 2 decorators
    // are expected below and not 3.
    Enemy->bUseCameraDecoratorSets = true;
    Enemy->AddCameraDecorators(Camera);
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 2);
    // The two items part ways here: the second goes at once, while the first was added with
    // delayed removal and stays, marked as leaving.
    Enemy->RemoveCameraDecorators(Camera);
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 1) << "the delayed one stays, leaving";
    EXPECT_TRUE(Camera->GetActiveCameraDecorators()[0].bDelayRemoving);
    // With this flag, adding first drops entries that are still leaving. Without it the old first
    // decorator would remain beside the two new ones and the count would be 3.
    Enemy->bClearDelayRemoves = true;
    Enemy->AddCameraDecorators(Camera);
    EXPECT_EQ(Camera->GetActiveCameraDecorators().Num(), 2) << "the leaving entry was dropped first";
    Enemy->RemoveCameraDecorators(Camera);
    // The delayed entry is still on the camera after the removal, so it is cleared explicitly
    // before the camera is expected to be empty.
    Camera->ClearDelayRemoves();
    EXPECT_TRUE(Camera->GetActiveCameraDecorators().IsEmpty());
}

TEST_F(CharacterAIBaseTest, TheTickRunsTheGuardCooldownRegenerationPoiseGuardDownAndStunClocks)
{
    AEnemyUnderTest* Enemy = Spawn([](AEnemyUnderTest& E) { E.CharacterConfigID = FName(TEXT("Grunt")); });
    ASSERT_NE(Enemy, nullptr);
    // Time moves only through the direct calls below, so every clock can be followed step by step.
    Enemy->SetActorTickEnabled(false);
    // Guard broke: the cooldown runs first and restores the guard when it ends.
    Enemy->GuardPoint.SetValue(0.0f);
    Enemy->bIsGuardBreak = true;
    // Half a second takes two steps of 0.25 s. After the first the guard is still 0; the second
    // ends the cooldown, fills the guard to the row's maximum of 60 and clears the break.
    Enemy->GuardPointCooldown.SetValue(0.5f);
    Enemy->Tick(0.25f);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 0.0f);
    Enemy->Tick(0.25f);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 60.0f) << "the cooldown's end restores the guard";
    EXPECT_FALSE(Enemy->bIsGuardBreak);
    // A guard hit: the regeneration waits for its delay, then adds the rate per second.
    Enemy->GuardPoint.SetValue(30.0f);
    Enemy->GuardPointRegenerateDelay.SetValue(0.5f);
    // The rate is per second. The first step of 0.5 s is used up by the delay and adds nothing;
    // the second adds 10 x 0.5 = 5, so 30 becomes 35.
    Enemy->GuardPointRegenerateInterval = 10.0f;
    Enemy->Tick(0.5f);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 30.0f);
    Enemy->Tick(0.5f);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 35.0f);
    Enemy->bGuardRecoveryPaused = true;
    Enemy->Tick(0.5f);
    EXPECT_FLOAT_EQ(Enemy->GuardPoint.Value, 35.0f) << "a paused recovery holds";
    // Lifted again, so that the clocks below run under normal conditions.
    Enemy->bGuardRecoveryPaused = false;

    // The three clocks start with 0.3 s each. A step of 0.2 s leaves 0.1 s, so all are still
    // running; the next step takes them past zero and all end in the same tick.
    Enemy->SetTemporaryGuardDown(0.3f);
    Enemy->Stun(0.3f);
    Enemy->bPoiseBroken = true;
    Enemy->PoiseRecoveryRemaining = 0.3f;
    Enemy->Tick(0.2f);
    EXPECT_TRUE(Enemy->IsTemporaryGuardDown());
    EXPECT_TRUE(Enemy->IsStunned());
    EXPECT_FALSE(Enemy->HasPoise());
    Enemy->Tick(0.2f);
    EXPECT_FALSE(Enemy->IsTemporaryGuardDown());
    EXPECT_FALSE(Enemy->IsStunned());
    EXPECT_TRUE(Enemy->HasPoise()) << "the recovery's end mends the poise";
    EXPECT_FALSE(Enemy->bPoiseBroken);
}

// The guard bar follows the game instance's settings, and spawning enemies makes no settings object
// of its own: one read from the slot per spawn was never freed, so every level restart kept more.
TEST(CharacterAIBaseSettings, TheGuardBarFollowsTheGameInstancesSettingsAndSpawnsMakeNoSettingsObject)
{
    // A real game run is used instead of the fixture, because the settings belong to the game
    // instance and the bar is to follow that object.
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    UGameSettings* Settings = Runs.GameInstance()->GetGameSettingsInstance();
    ASSERT_NE(Settings, nullptr);
    // Counts every live settings object, including one that nothing refers to any more but that
    // has not been collected yet, so an extra object made by a spawn cannot hide.
    const auto SettingsObjects = []
    {
        TArray<UObject*> Found;
        GetObjectsOfClass(UGameSettings::StaticClass(), Found);
        return Found.Num();
    };
    const int32 Before = SettingsObjects();
    // This is a copy, so changing the flag has no effect until the whole struct is handed back to
    // the settings.
    GameSettingsGameplay Gameplay = Settings->GetGameplaySettings();
    // Going from off to on and off again checks both directions, so a bar that keeps its first
    // value or its own default fails at least one pass.
    for (const bool bDisplay : {false, true, false})
    {
        SCOPED_TRACE(bDisplay);
        Gameplay.bDisplayGuardBar = bDisplay;
        // The settings are written before the spawn, because the new enemy is expected to show or
        // hide its bar from them straight away.
        Settings->SetGameplaySettings(Gameplay);
        ACharacterAIBase* Enemy =
            Runs.World()->SpawnActor<ACharacterAIBase>(ACharacterAIBase::StaticClass(), FTransform::Identity);
        ASSERT_NE(Enemy, nullptr);
        EXPECT_EQ(Enemy->WidgetGuardPointComponent->IsVisible(), bDisplay);
    }
    // Three enemies were spawned since the first count; had each made a settings object, the
    // number would now be higher by three.
    EXPECT_EQ(SettingsObjects(), Before);
}
