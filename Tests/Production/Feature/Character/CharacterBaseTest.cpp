/*
 * Drives characters through their life (spawn, begin play, tick, damage, reset, pooling) and
 * checks both the resulting state and the order of the steps. Native overrides, scripted Blueprint
 * events and delegate handlers write to one shared event log, so a test can compare a single
 * ordered list across all three. The fixture supplies a world, a registered data asset and a spawn
 * helper that configures a character before its begin play runs. Begin play itself writes to the
 * log, so tests that compare events clear it between spawning and the action they examine, or
 * before the spawn when begin play is the subject.
 */
#include "Feature/Character/CharacterBase.h"
#include "Component/SMStateMachineComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"

#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/BoundsComponent.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/Character/Component/AnimationModifierComponent.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Character/Component/CharacterWarpComponent.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Character/Component/PoolResolverComponent.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/CombatControlComponent.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Feature/HitModel/SFXHitImpactComponent.h"
#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Serialization/PropertyJson.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include "../StatusEffect/StatusEffectEventLog.h"

#include <gtest/gtest.h>

namespace
{
// Sets the type tag and leaves the other fields at their defaults. The tests using it only ask
// which effect arrived, was removed or was announced.
StatusEffectApplicationData ApplicationOf(const FGameplayTag& TypeTag)
{
    StatusEffectApplicationData Application;
    Application.TypeTag = TypeTag;
    return Application;
}

// Shared by the test character, the listener, the scripted Blueprint events and lambdas in tests.
// One log instead of one per source is what makes the relative order of their entries comparable.
// The fixture clears it before and after a test.
FEventLog GCharacterEvents;

// A character that records its overridable steps.
class ATestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ATestCharacter, ACharacterBase)
public:
    // The entry is written before the base step runs, here and in the next two overrides, so it
    // stands ahead of whatever that step logs itself. That is why "ResetCharacter" comes before
    // "OnTemporaryDefendFlagChanged 0" in the expected lists.
    void RegisterFilterVariables() override
    {
        GCharacterEvents.Add(TEXT("RegisterFilterVariables"));
        Super::RegisterFilterVariables();
    }
    void OnInitialConfig_Implementation() override
    {
        GCharacterEvents.Add(TEXT("OnInitialConfig"));
        Super::OnInitialConfig_Implementation();
    }
    void ResetCharacter() override
    {
        GCharacterEvents.Add(TEXT("ResetCharacter"));
        Super::ResetCharacter();
    }
    // Replaces the base step without calling it, as do the two other overrides below that only
    // log. Timing of the smoke is therefore observed through when these calls happen, not through
    // any effect they have.
    void DoSmokedEffect() override
    {
        GCharacterEvents.Add(TEXT("DoSmokedEffect"));
        // Opt-in, so that tests which only count the calls get a plain "DoSmokedEffect" entry with
        // nothing after it.
        if (bRecordTickState)
        {
            // What the later steps of the tick have done so far.
            GCharacterEvents.Add(FString::Printf(TEXT("Cooldown %g, Windows %d, X %g"),
                                                 GetSlayerCooldownRemaining(),
                                                 ActiveAttackTagWindowDataArray.Num(), GetActorLocation().X));
        }
    }
    // Switched on by the test that checks the smoke step runs ahead of the cooldown, window and
    // movement steps.
    bool bRecordTickState = false;
    void OnStopSmokedEffect() override { GCharacterEvents.Add(TEXT("OnStopSmokedEffect")); }
    void OnTemporaryDefendFlagChanged(const TemporaryDefendFlagData& Data) override
    {
        // The flag is logged as its integer value. After a reset, which brings the defend state
        // back to None, the entry ends in 0.
        GCharacterEvents.Add(
            FString::Printf(TEXT("OnTemporaryDefendFlagChanged %d"), int32(Data.DefendFlag)));
    }

    // Gives the tests read access to the collision profile name stored at begin play, which a
    // reset later puts back on the capsule.
    FName GetDefaultCollisionProfileName() const { return DefaultCollisionProfileName; }
    using ACharacterBase::TemporaryDefendFlagUserCount;
};

// An enemy without a data row, which pools switch on and off.
class ATestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ATestEnemy, ACharacterAIBase)
};

// Records the reflected events of a character.
class UCharacterEventListener : public UObject
{
    DECLARE_CLASS(UCharacterEventListener, UObject)
public:
    // Logs the three numbers exactly as broadcast. Setting 150 on a gauge with maximum 100, for
    // example, appears as "HitPointEvent(150, 100, 100)": the asked value, the value held
    // afterwards and the maximum.
    void HandleUpdateHitPoint(float NewHitPointValue, float LastHitPointValue, float MaxHitPointValue)
    {
        GCharacterEvents.Add(FString::Printf(TEXT("HitPointEvent(%g, %g, %g)"), NewHitPointValue,
                                             LastHitPointValue, MaxHitPointValue));
    }
    // Bound to the gauge's own update event, so its entries show changes of the stored value,
    // independently of the character's hit point event.
    void HandleVariable(float NewValue, float NewMinValue, float NewMaxValue)
    {
        GCharacterEvents.Add(
            FString::Printf(TEXT("Variable(%g, %g, %g)"), NewValue, NewMinValue, NewMaxValue));
    }
    void HandlePoolBegin() { GCharacterEvents.Add(TEXT("PoolBegin")); }
    void HandlePoolEnd() { GCharacterEvents.Add(TEXT("PoolEnd")); }
};

// The content class of the test character: its Blueprint events write to the log.
UClass* ScriptedCharacterClass()
{
    // Built once on the first call and then shared by all tests in the process, so the class name
    // below is used for one class only.
    static UClass* Class = []
    {
        // Derives from the recording test character, so instances log native steps and Blueprint
        // events into the same list. A character spawned straight from the native class has none
        // of the bodies added here, which one test uses for comparison.
        FGeneratedClassBuilder Builder(ATestCharacter::StaticClass(), TEXT("BP_CharacterBaseTest_C"));
        Builder.Override(TEXT("OnEventStatusUpdate"),
                         [](ACharacterBase*) { GCharacterEvents.Add(TEXT("OnEventStatusUpdate")); });
        Builder.Override(TEXT("OnEventStun"),
                         [](ACharacterBase*) { GCharacterEvents.Add(TEXT("OnEventStun")); });
        Builder.Override(TEXT("OnEventPoiseBreak"),
                         [](ACharacterBase*) { GCharacterEvents.Add(TEXT("OnEventPoiseBreak")); });
        Builder.Override(TEXT("OnCharacterTypeAdded"), [](ACharacterBase*, FGameplayTag Tag)
                         { GCharacterEvents.Add(TEXT("TypeAdded ") + Tag.ToString()); });
        Builder.Override(TEXT("OnCharacterTypeRemoved"), [](ACharacterBase*, FGameplayTag Tag)
                         { GCharacterEvents.Add(TEXT("TypeRemoved ") + Tag.ToString()); });
        Builder.Override(TEXT("OnStatusEffectApplied"), [](ACharacterBase*, FGameplayTag Tag)
                         { GCharacterEvents.Add(TEXT("StatusEffectApplied ") + Tag.ToString()); });
        Builder.Override(TEXT("OnHitPointAdded"),
                         [](ACharacterBase*, float Value, EHealType HealType) {
                             // The heal type is logged as a number; a heal of 20 with QiDrain
                             // reads "HitPointAdded(20, 1)".
                             GCharacterEvents.Add(
                                 FString::Printf(TEXT("HitPointAdded(%g, %d)"), Value, int32(HealType)));
                         });
        return Builder.Finish();
    }();
    return Class;
}

// The same path string serves the soft pointer, the registration and the unregistration, so the
// three cannot drift apart. The minion table path below works the same way.
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_CharacterBaseTest.DA_CharacterBaseTest");
const TCHAR* const MinionTablePath =
    TEXT("/Game/Data/DT_CharacterBaseTestMinions.DT_CharacterBaseTestMinions");

// A game with an empty world and a character data asset whose minion table holds "Grunt"
// (250 hit points, attack damage 35, large, slayer cooldown 2, pull 300 over 0.5 s) and "Plain"
// (every field at its default).
class CharacterBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GCharacterEvents.Reset();
        // Stops the set-up here if the engine fixture did not start, because the following lines
        // create engine objects.
        ASSERT_TRUE(Game.IsReady());
        MinionTable = NewObject<UDataTable>();
        // Set before any row is added, since the table stores its rows in the layout of this
        // struct.
        MinionTable->SetRowStruct(CharacterAIMinionDataTable::StaticStruct());
        // The values checked by the tests differ from the defaults, so a configured character can
        // be told from one without a row: 250 hit points against 100, attack damage 35 against 10.
        CharacterAIMinionDataTable Grunt;
        Grunt.BaseHitPoint = 250;
        Grunt.BaseStatusAttackDamage = 35;
        Grunt.bLargeEnemy = true;
        Grunt.TypeSlayerCooldown = 2.0f;
        Grunt.PullDistance = 300.0f;
        Grunt.PullDuration = 0.5f;
        MinionTable->AddRow(FName(TEXT("Grunt")), Grunt);
        // Lets a test tell "row found, all values default" from "no row found". The two differ in
        // the attack damage the character ends up with: 10 with this row, 0 without one.
        MinionTable->AddRow(FName(TEXT("Plain")), CharacterAIMinionDataTable());
        DataAsset = NewObject<UCharacterDataAsset>();
        // The data asset refers to the table by path. The reference resolves through the
        // registration below, so it need not exist in the registry yet at this point.
        DataAsset->AIMinionData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(MinionTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(MinionTablePath), MinionTable);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
        // This is the class default object, shared by the whole process. Changes to it outlive the
        // test unless undone, hence the copy kept on the next line and put back in TearDown.
        Config = GetMutableDefault<UConfigGame>();
        SavedDataAsset = Config->CharacterDataAsset;
        UseDataAsset(true);
        Listener = NewObject<UCharacterEventListener>();
    }
    // Runs after a failed ASSERT in a test body too, so shared settings are put back here and not
    // at the end of the tests that change them.
    void TearDown() override
    {
        Config->CharacterDataAsset = SavedDataAsset;
        // Both paths are registered again by the next test's SetUp with new objects, so the old
        // entries have to go first.
        FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(MinionTablePath));
        DataAsset->MarkAsGarbage();
        MinionTable->MarkAsGarbage();
        Listener->MarkAsGarbage();
        // The witch time test halves the global time dilation. At 1 again, frame times in later
        // tests mean what they say.
        UGameplayStatics::SetGlobalTimeDilation(Game.World(), 1.0f);
        GCharacterEvents.Reset();
    }

    // Passing false leaves an unset soft pointer, which stands for a game without character data.
    // The setting is read while a character begins play, so call this before spawning.
    void UseDataAsset(bool bUse)
    {
        Config->CharacterDataAsset = bUse
                                         ? TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath))
                                         : TSoftObjectPtr<UCharacterDataAsset>();
    }

    // Spawns the scripted test character configured as given; begin play runs in the spawn.
    ATestCharacter* Spawn(FName ConfigID = FName(TEXT("Grunt")),
                          EDataTableConfigType Type = EDataTableConfigType::AIMinion,
                          bool bResetOnBeginPlay = true)
    {
        FActorSpawnParameters Parameters;
        // Deferring keeps begin play from running inside SpawnActor. The settings below have to be
        // in place first, because begin play looks up the row by ID and type and decides whether
        // to reset.
        Parameters.bDeferConstruction = true;
        auto* Character = Cast<ATestCharacter>(
            Game.World()->SpawnActor(ScriptedCharacterClass(), nullptr, nullptr, Parameters));
        // A null result is passed on, and the tests turn it into a failed ASSERT before they use
        // the character.
        if (!Character)
        {
            return nullptr;
        }
        Character->CharacterConfigID = ConfigID;
        Character->ConfigType = Type;
        Character->bResetCharacterOnBeginPlay = bResetOnBeginPlay;
        // Begin play runs inside this call, so on return the log already holds its entries and the
        // row has been applied.
        Character->FinishSpawning(FTransform::Identity);
        return Character;
    }

    // Listens at two levels: the character's hit point event and the update event of the gauge
    // beneath it. Binding after the spawn keeps the broadcasts of begin play out of the log, and
    // using both shows which of the two a setter triggers.
    void ListenToHitPoints(ACharacterBase& Character)
    {
        Character.OnUpdateHitPointEvent.AddDynamic(Listener, &UCharacterEventListener::HandleUpdateHitPoint);
        Character.HitPoint.OnEventVariableUpdate.AddDynamic(Listener,
                                                            &UCharacterEventListener::HandleVariable);
    }

    // gtest creates a new fixture object for each test, so this engine fixture is constructed and
    // destroyed around every one of them and no actor is carried over.
    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    // Holds the configured asset from before the test, for TearDown to put back.
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* MinionTable = nullptr;
    UCharacterEventListener* Listener = nullptr;
};

// Adds the tags in list order. The initial configuration test depends on that order, as it expects
// the types to be announced in the same sequence.
FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : List)
    {
        Result.AddTag(Tag);
    }
    return Result;
}
} // namespace

// Stands outside the anonymous namespace, as the class registrations do for all three types. The
// empty body means there are no reflected functions of its own to register.
IMPLEMENT_CLASS(ATestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UCharacterEventListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their handlers through reflection, so each handler bound with
    // AddDynamic has to be registered here. The names are listed in the order of the handler's
    // parameters.
    REFLECT_FUNCTION(Class, HandleUpdateHitPoint,
                     {"NewHitPointValue", "LastHitPointValue", "MaxHitPointValue"});
    REFLECT_FUNCTION(Class, HandleVariable, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, HandlePoolBegin);
    REFLECT_FUNCTION(Class, HandlePoolEnd);
}

// ---- Construction ---------------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, ConstructorMakesEveryComponentUnderItsName)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    // Pairs each member with the object name it is created under. The two often differ, as with
    // HitImpactComponent, which is created as "SFXHitImpactComp", so renaming a member does not by
    // itself change what is checked here.
    const std::pair<UActorComponent*, const TCHAR*> Expected[] = {
        {Character->FSMComponent, TEXT("FSMComponent")},
        {Character->AttackManagerComp, TEXT("AttackManagerComp")},
        {Character->AnimationModifierComponent, TEXT("AnimationModifierComp")},
        {Character->PairAnimationComp, TEXT("PairAnimationComp")},
        {Character->CombatControlComp, TEXT("CombatControlComp")},
        {Character->PoolResolverComponent, TEXT("PoolResolverComponent")},
        {Character->DirectionalGuidanceBulletComponent, TEXT("DirectionalGuidanceBulletComp")},
        {Character->CharacterPlayMontageComponent, TEXT("CharacterPlayMontageComp")},
        {Character->LoopMontageComponent, TEXT("LoopMontageComp")},
        {Character->BoundsComponent, TEXT("BoundsComponent")},
        {Character->SmoothRotationComponent, TEXT("SmoothRotationComp")},
        {Character->SmoothPushComponent, TEXT("SmoothPushComp")},
        {Character->MoveToTargetComponent, TEXT("MoveToTargetComp")},
        {Character->DamageMapComponent, TEXT("DamageMapComp")},
        {Character->HitImpactComponent, TEXT("SFXHitImpactComp")},
        {Character->CollisionBypassComponent, TEXT("CollisionBypassComp")},
        {Character->WarpComponent, TEXT("WarpComp")},
        {Character->StatusEffectComponent, TEXT("StatusEffectComponent")},
        {Character->HitStopRunnerComponent, TEXT("HitStopRunnerComponent")},
        {Character->NavMeshHoleComponent, TEXT("NavMeshHoleComponent")},
    };
    for (const auto& [Component, Name] : Expected)
    {
        SCOPED_TRACE(Name);
        // An ASSERT, because the next two lines dereference the component. The trace above names
        // the entry that failed.
        ASSERT_NE(Component, nullptr);
        EXPECT_EQ(Component->GetFName(), FName(Name));
        EXPECT_EQ(Component->GetOwner(), Character);
    }
    // Ownership alone does not place a scene component. These two must also be attached to the
    // root so that they move with the character.
    EXPECT_EQ(Character->BoundsComponent->GetAttachParent(), Character->GetRootComponent());
    EXPECT_EQ(Character->NavMeshHoleComponent->GetAttachParent(), Character->GetRootComponent());
    EXPECT_EQ(Character->SpeakSocketName, FName(TEXT("SpeakSocket")));
}

// ---- Begin play and configuration -------------------------------------------------------------------

TEST_F(CharacterBaseTest, BeginPlayRunsItsStepsInOrder)
{
    struct FCase
    {
        // A plain char string, because SCOPED_TRACE prints it when a case fails.
        const char* Name;
        bool bResetOnBeginPlay;
        TArray<FString> Expected;
    };
    // The reset accounts for two entries: its own, and the defend flag going back to 0 inside it.
    // Without the reset both vanish and the rest keeps its order: filters first, then the
    // configuration, and the status update last.
    const FCase Cases[] = {
        {"WithReset",
         true,
         {TEXT("RegisterFilterVariables"), TEXT("OnInitialConfig"), TEXT("ResetCharacter"),
          TEXT("OnTemporaryDefendFlagChanged 0"), TEXT("OnEventStatusUpdate")}},
        {"WithoutReset",
         false,
         {TEXT("RegisterFilterVariables"), TEXT("OnInitialConfig"), TEXT("OnEventStatusUpdate")}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Cleared before the spawn and not after it, since the entries under test are written
        // while Spawn runs.
        GCharacterEvents.Reset();
        ATestCharacter* Character =
            Spawn(FName(TEXT("Grunt")), EDataTableConfigType::AIMinion, Case.bResetOnBeginPlay);
        ASSERT_NE(Character, nullptr);
        EXPECT_EQ(GCharacterEvents.Events, Case.Expected) << *GCharacterEvents.Join();
        // Checked in both cases, so the profile name is stored by begin play itself and does not
        // depend on the reset.
        EXPECT_EQ(Character->GetDefaultCollisionProfileName(), FName(TEXT("CharacterCollision")));
        // Compares addresses, not values: the filter must point at this character's own variable,
        // so that a change made through it reaches the character.
        EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::Damage),
                  &Character->BaseStatusAttackDamage);
        EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::CombatPower),
                  &Character->CombatControlComp->TotalPower);
        EXPECT_TRUE(Character->FSMComponent->bStartOnBeginPlay);
    }
}

TEST_F(CharacterBaseTest, RowConfiguresTheCharacterAndAMissingRowLeavesTheDefaults)
{
    struct FCase
    {
        const char* Name;
        bool bDataAsset;
        const TCHAR* ConfigID;
        EDataTableConfigType Type;
        bool bResetOnBeginPlay;
        float ExpectedHitPoint, ExpectedMaxHitPoint;
        // What GetCharacterConfig returns, which is a default row (100 hit points, attack damage
        // 10) when none is found.
        int32 ExpectedConfigHitPoint, ExpectedConfigAttackDamage;
        // What the character itself carries. It stays at 0 when no row was applied, even though
        // the returned default row says 10.
        int32 ExpectedAttackDamage;
        bool bExpectedLarge;
    };
    // Compare the cases in pairs. "RowWithoutReset" still has 250 hit points, so applying a row
    // fills the gauge by itself. "MissingRow" gets its 100 from the reset, and "NoRowWithoutReset"
    // has neither source, so its hit points stay at 0 under a maximum of 100. An unknown ID, a
    // table that is not set, a type without a table and an unset data asset all end the same way,
    // with the defaults.
    const FCase Cases[] = {
        {"Row", true, TEXT("Grunt"), EDataTableConfigType::AIMinion, true, 250, 250, 250, 35, 35, true},
        {"RowLeftAtDefaults", true, TEXT("Plain"), EDataTableConfigType::AIMinion, true, 100, 100, 100, 10,
         10, false},
        {"RowWithoutReset", true, TEXT("Grunt"), EDataTableConfigType::AIMinion, false, 250, 250, 250, 35, 35,
         true},
        {"MissingRow", true, TEXT("Nobody"), EDataTableConfigType::AIMinion, true, 100, 100, 100, 10, 0,
         false},
        {"MissingTable", true, TEXT("Grunt"), EDataTableConfigType::Player, true, 100, 100, 100, 10, 0,
         false},
        {"KindWithoutTable", true, TEXT("Grunt"), EDataTableConfigType::Camera, true, 100, 100, 100, 10, 0,
         false},
        {"NoDataAsset", false, TEXT("Grunt"), EDataTableConfigType::AIMinion, true, 100, 100, 100, 10, 0,
         false},
        {"NoRowWithoutReset", false, TEXT("Grunt"), EDataTableConfigType::AIMinion, false, 0, 100, 100, 10, 0,
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Has to precede the spawn, because the row is looked up during begin play.
        UseDataAsset(Case.bDataAsset);
        ATestCharacter* Character = Spawn(FName(Case.ConfigID), Case.Type, Case.bResetOnBeginPlay);
        ASSERT_NE(Character, nullptr);
        EXPECT_EQ(Character->GetHitPoint(), Case.ExpectedHitPoint);
        EXPECT_EQ(Character->GetMaxHitPoint(), Case.ExpectedMaxHitPoint);
        EXPECT_EQ(Character->GetBaseStatusAttackDamage(), Case.ExpectedAttackDamage);
        EXPECT_EQ(Character->IsLargeEnemy(), Case.bExpectedLarge);
        const CharacterDataTable Row = Character->GetCharacterConfig();
        EXPECT_EQ(Row.BaseHitPoint, Case.ExpectedConfigHitPoint);
        EXPECT_EQ(Row.BaseStatusAttackDamage, Case.ExpectedConfigAttackDamage);
    }
}

TEST_F(CharacterBaseTest, InitialConfigAnnouncesTheCurrentTypesAndCopiesTheRow)
{
    FActorSpawnParameters Parameters;
    // Spawned by hand because the character types must also be set before begin play, which the
    // fixture's Spawn helper does not do.
    Parameters.bDeferConstruction = true;
    auto* Character = Cast<ATestCharacter>(
        Game.World()->SpawnActor(ScriptedCharacterClass(), nullptr, nullptr, Parameters));
    ASSERT_NE(Character, nullptr);
    Character->CharacterConfigID = FName(TEXT("Grunt"));
    Character->ConfigType = EDataTableConfigType::AIMinion;
    // Ice comes first on purpose of the check below, which expects the announcements in container
    // order. Types placed here directly are not announced until the initial configuration runs.
    Character->CharacterTypes = Tags({TAG_Character_Type_Ice, TAG_Character_Type_Fire});
    GCharacterEvents.Reset();
    Character->FinishSpawning(FTransform::Identity);
    EXPECT_EQ(GCharacterEvents.Filter(TEXT("Type")),
              TArray<FString>({TEXT("TypeAdded Character.Type.Ice"), TEXT("TypeAdded Character.Type.Fire")}));
    // These three values come from the "Grunt" row filled in SetUp, so they show that the row was
    // copied into the character.
    EXPECT_EQ(Character->GetTypeSlayerCooldown(), 2.0f);
    EXPECT_EQ(Character->GetPullDistance(), 300.0f);
    EXPECT_EQ(Character->GetPullDuration(), 0.5f);
}

TEST_F(CharacterBaseTest, SettingTheConfigIDReappliesTheRowAndRefillsHitPoints)
{
    // An ID without a row gives the default 100 hit points, so removing 40 leaves 60.
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    Character->RemoveHitPoint(40.0f);
    EXPECT_EQ(Character->GetHitPoint(), 60.0f);
    // Takes the character from 60 of 100 to 250 of 250. The gauge is refilled: neither the 60
    // points nor the 60 percent share is kept.
    Character->SetCharacterConfigID(FName(TEXT("Grunt")));
    EXPECT_EQ(Character->GetCharacterConfigID(), FName(TEXT("Grunt")));
    EXPECT_EQ(Character->GetMaxHitPoint(), 250.0f);
    EXPECT_EQ(Character->GetHitPoint(), 250.0f);
}

TEST_F(CharacterBaseTest, CharacterTypesMatchTheirParentsAndAnnounceChanges)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    GCharacterEvents.Reset();
    Character->AddCharacterType(TAG_Character_Type_Fire);
    EXPECT_TRUE(Character->ContainsCharacterType(TAG_Character_Type_Fire));
    // A held tag matches its parent: Character.Type.Fire answers for Character.Type. It does not
    // match the sibling Ice, and an empty tag matches nothing.
    EXPECT_TRUE(Character->ContainsCharacterType(TAG_Character_Type));
    EXPECT_FALSE(Character->ContainsCharacterType(TAG_Character_Type_Ice));
    EXPECT_FALSE(Character->ContainsCharacterType(FGameplayTag()));
    Character->RemoveCharacterType(TAG_Character_Type_Fire);
    // Fire was the last type held, so the parent has no child left to match through.
    EXPECT_FALSE(Character->ContainsCharacterType(TAG_Character_Type));
    EXPECT_EQ(GCharacterEvents.Events, TArray<FString>({TEXT("TypeAdded Character.Type.Fire"),
                                                        TEXT("TypeRemoved Character.Type.Fire")}))
        << *GCharacterEvents.Join();
}

TEST_F(CharacterBaseTest, FilterRegistrationKeepsTheFirstAndUnregistersOnlyItsOwn)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    FilterIntegerVariable Other;
    // The Damage slot has been taken since begin play. A second registration is refused with false
    // and the first pointer stays.
    EXPECT_FALSE(Character->RegisterFilterVariable(EFilterVariableID::Damage, &Other));
    EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::Damage), &Character->BaseStatusAttackDamage);
    // The pointer passed must be the registered one. A stranger's pointer leaves the slot as it
    // was, so an owner cannot remove another owner's variable by ID alone.
    Character->UnregisterFilterVariable(EFilterVariableID::Damage, &Other);
    EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::Damage), &Character->BaseStatusAttackDamage);
    Character->UnregisterFilterVariables();
    EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::Damage), nullptr);
    EXPECT_EQ(Character->GetFilterVariable(EFilterVariableID::CombatPower), nullptr);
}

// ---- Hit points ------------------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, SetHitPointBroadcastsTheAskedValueAndTheVariableOnlyOnChange)
{
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    ListenToHitPoints(*Character);
    GCharacterEvents.Reset();
    // From 100 of 100, the three calls go to 50, then ask for 150 and are held at 100, then ask
    // for the 100 already held.
    Character->SetHitPoint(50.0f);
    Character->SetHitPoint(150.0f);
    Character->SetHitPoint(100.0f);
    // The gauge reports the first two calls and stays silent on the third, where the value does
    // not change. The hit point event and the status update follow all three. The event carries
    // the asked value first and the held value second, hence (150, 100, 100) for the capped call.
    // The gauge's own broadcast comes before the event.
    EXPECT_EQ(GCharacterEvents.Events,
              TArray<FString>({TEXT("Variable(50, 0, 100)"), TEXT("HitPointEvent(50, 50, 100)"),
                               TEXT("OnEventStatusUpdate"), TEXT("Variable(100, 0, 100)"),
                               TEXT("HitPointEvent(150, 100, 100)"), TEXT("OnEventStatusUpdate"),
                               TEXT("HitPointEvent(100, 100, 100)"), TEXT("OnEventStatusUpdate")}))
        << *GCharacterEvents.Join();
}

TEST_F(CharacterBaseTest, HealEventFiresOnlyForPositiveAmounts)
{
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    Character->SetHitPoint(50.0f);
    GCharacterEvents.Reset();
    // A negative amount lowers the hit points, 50 to 45, without a heal event. Adding 0 changes
    // nothing and is silent as well. Adding 20 gives 65 and the single expected event.
    Character->AddHitPoint(-5.0f, EHealType::Default);
    EXPECT_EQ(Character->GetHitPoint(), 45.0f);
    Character->AddHitPoint(0.0f, EHealType::Default);
    Character->AddHitPoint(20.0f, EHealType::QiDrain);
    EXPECT_EQ(Character->GetHitPoint(), 65.0f);
    EXPECT_EQ(GCharacterEvents.Filter(TEXT("HitPointAdded")),
              TArray<FString>({TEXT("HitPointAdded(20, 1)")}));
}

TEST_F(CharacterBaseTest, MaximumHitPointsBroadcastOnlyThroughTheVariable)
{
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    ListenToHitPoints(*Character);
    GCharacterEvents.Reset();
    // Lowering the maximum from 100 to 60 pulls the value down with it, so the gauge reports (60,
    // 0, 60). Raising it to 200 leaves the value at 60, and only the status update follows.
    Character->SetMaxHitPoint(60.0f);
    Character->SetMaxHitPoint(200.0f);
    EXPECT_EQ(Character->GetHitPoint(), 60.0f);
    EXPECT_EQ(Character->GetMaxHitPoint(), 200.0f);
    // No "HitPointEvent" entry appears although the listener is bound to it: a change of maximum
    // does not go through that event, even when it lowers the value.
    EXPECT_EQ(GCharacterEvents.Events,
              TArray<FString>(
                  {TEXT("Variable(60, 0, 60)"), TEXT("OnEventStatusUpdate"), TEXT("OnEventStatusUpdate")}))
        << *GCharacterEvents.Join();
}

TEST_F(CharacterBaseTest, DeathAndPercentageFollowTheGauge)
{
    struct FCase
    {
        const char* Name;
        float Min, Max, Value;
        bool bExpectedDead;
        float ExpectedPercentage;
    };
    // Dead means the value has reached the minimum, whatever that is. The percentage is the value
    // over the maximum and ignores the minimum: 10 in the range 10 to 100 gives 0.1 and not 0,
    // although the character is dead.
    const FCase Cases[] = {
        {"Full", 0, 100, 100, false, 1.0f},
        {"Half", 0, 100, 50, false, 0.5f},
        {"AtMinimum", 0, 100, 0, true, 0.0f},
        {"AtRaisedMinimum", 10, 100, 10, true, 0.1f},
        // A maximum of 0 has no share to show (and must not divide by zero).
        {"ZeroMaximum", 0, 0, 0, true, 0.0f},
    };
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The fields are written directly, because the setters would clamp against the limits of
        // the previous case and broadcast in between.
        Character->HitPoint.MinValue = Case.Min;
        Character->HitPoint.MaxValue = Case.Max;
        Character->HitPoint.Value = Case.Value;
        EXPECT_EQ(Character->IsDead(), Case.bExpectedDead);
        EXPECT_FLOAT_EQ(Character->GetHitPointPercentage(), Case.ExpectedPercentage);
    }
}

TEST_F(CharacterBaseTest, LethalDamageIsPredictedFromTheCurrentHitPoints)
{
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    // With 30 hit points left, a hit of 29 leaves 1 and one of 30 leaves exactly 0. Landing on the
    // minimum counts as lethal, in line with IsDead.
    Character->SetHitPoint(30.0f);
    DamageProperty Hit;
    Hit.AttackDamage = 29.0f;
    EXPECT_FALSE(Character->PredictLethalDamage(Hit));
    Hit.AttackDamage = 30.0f;
    EXPECT_TRUE(Character->PredictLethalDamage(Hit));
}

// ---- Defence --------------------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, TemporaryDefendFlagAppliesToItsTagsOrToEveryHit)
{
    // FlagTags limit which hits the flag covers; HitTags belong to the incoming hit. The two
    // numbers are the defend percentages expected for hit points and guard points.
    struct FCase
    {
        const char* Name;
        FGameplayTagContainer FlagTags;
        FGameplayTagContainer HitTags;
        ECharacterDefendFlag Expected;
        float ExpectedHP, ExpectedGuard;
    };
    // An empty set of flag tags covers any hit, tagged or not. Otherwise one tag in common is
    // enough: Fire is found in a hit tagged Ice and Fire. When the flag does not cover the hit,
    // both percentages read 0 as well as the state being None.
    const FCase Cases[] = {
        {"NoTagsEveryHit",
         {},
         Tags({TAG_Character_Type_Fire}),
         ECharacterDefendFlag::SuperArmor2,
         0.25f,
         0.75f},
        {"NoTagsUntaggedHit", {}, {}, ECharacterDefendFlag::SuperArmor2, 0.25f, 0.75f},
        {"MatchingTag", Tags({TAG_Character_Type_Fire}),
         Tags({TAG_Character_Type_Ice, TAG_Character_Type_Fire}), ECharacterDefendFlag::SuperArmor2, 0.25f,
         0.75f},
        {"OtherTag", Tags({TAG_Character_Type_Fire}), Tags({TAG_Character_Type_Ice}),
         ECharacterDefendFlag::None, 0, 0},
        // Exact equality: a hit tagged with the parent does not match a child tag, nor the reverse.
        {"ParentTagOfHit", Tags({TAG_Character_Type}), Tags({TAG_Character_Type_Fire}),
         ECharacterDefendFlag::None, 0, 0},
    };
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Character->SetTemporaryDefendFlag(ECharacterDefendFlag::SuperArmor2, 0.25f, 0.75f, Case.FlagTags);
        EXPECT_EQ(Character->GetDefendState(Case.HitTags), Case.Expected);
        // Exact comparison works here because 0.25 and 0.75 have exact binary representations.
        EXPECT_EQ(Character->GetHitPointDefendPercentage(Case.HitTags), Case.ExpectedHP);
        EXPECT_EQ(Character->GetGuardPointDefendPercentage(Case.HitTags), Case.ExpectedGuard);
    }
    Character->ResetTemporaryDefendFlag();
    EXPECT_EQ(Character->GetDefendState({}), ECharacterDefendFlag::None);
}

TEST_F(CharacterBaseTest, SuperArmourStopsOnlyLowerStaggerLevels)
{
    struct FCase
    {
        ECharacterDefendFlag Defence;
        EStaggerLevel Stagger;
        bool bExpectedSuperArmor, bExpectedInvulnerable;
    };
    // Super armour holds against stagger below its own level and breaks at the level named after
    // it: SuperArmor2 withstands SurpassSuperArmor but not SurpassSuperArmor2. Invulnerable is a
    // separate answer and does not count as super armour.
    const FCase Cases[] = {
        {ECharacterDefendFlag::None, EStaggerLevel::None, false, false},
        {ECharacterDefendFlag::SuperArmor, EStaggerLevel::None, true, false},
        {ECharacterDefendFlag::SuperArmor, EStaggerLevel::SurpassSuperArmor, false, false},
        {ECharacterDefendFlag::SuperArmor2, EStaggerLevel::SurpassSuperArmor, true, false},
        {ECharacterDefendFlag::SuperArmor2, EStaggerLevel::SurpassSuperArmor2, false, false},
        {ECharacterDefendFlag::Invulnerable, EStaggerLevel::None, false, true},
    };
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    const DamageProperty Hit;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << int32(Case.Defence) << " vs " << int32(Case.Stagger));
        // Empty tags make the flag cover the default-built hit, so the outcome depends on the
        // defence and stagger levels alone.
        Character->SetTemporaryDefendFlag(Case.Defence, 0.0f, 0.0f, {});
        EXPECT_EQ(Character->IsSuperArmor(Case.Stagger, Hit), Case.bExpectedSuperArmor);
        EXPECT_EQ(Character->IsInvulnerable(Hit), Case.bExpectedInvulnerable);
    }
}

TEST_F(CharacterBaseTest, TemporaryDefendFlagUsersNeverGoBelowZero)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    // Releasing before anyone has acquired must leave the count at 0. Were it to drop to -1, the
    // two acquisitions and one release that follow would end at 0 rather than 1, and the flag
    // would read as unused while one user still holds it.
    Character->SetUseTemporaryDefendFlag(false);
    EXPECT_FALSE(Character->IsUsingTemporaryDefendFlag());
    Character->SetUseTemporaryDefendFlag(true);
    Character->SetUseTemporaryDefendFlag(true);
    Character->SetUseTemporaryDefendFlag(false);
    EXPECT_TRUE(Character->IsUsingTemporaryDefendFlag());
    Character->SetUseTemporaryDefendFlag(false);
    EXPECT_FALSE(Character->IsUsingTemporaryDefendFlag());
}

TEST_F(CharacterBaseTest, ResistancesStoreOnlyPositiveAmounts)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    Character->SetAttackDamageResistance(0.5f);
    // A negative amount reads back as 0, so a resistance cannot turn into a damage bonus.
    Character->SetPoisePointDamageResistance(-2.0f);
    EXPECT_EQ(Character->GetAttackDamageResistance(), 0.5f);
    EXPECT_EQ(Character->GetPoisePointDamageResistance(), 0.0f);
}

// ---- Tick
// ---------------------------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, WalkSmokeRunsOutOnceAndStunSmokeStays)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    GCharacterEvents.Reset();
    // Six frames outlast the 0.05 s of smoke. The effect is logged twice, then the stop once, and
    // the remaining frames add nothing.
    Character->ApplySmokedEffect(SmokedEffect{0.05f, ESmokeType::Walk});
    Game.TickFrames(6);
    EXPECT_EQ(GCharacterEvents.Events,
              TArray<FString>({TEXT("DoSmokedEffect"), TEXT("DoSmokedEffect"), TEXT("OnStopSmokedEffect")}))
        << *GCharacterEvents.Join();
    EXPECT_FALSE(Character->HasSmokedEffect());

    GCharacterEvents.Reset();
    // Stun smoke behaves differently: a full second after its 0.01 s it is still the current type,
    // with neither an effect nor a stop logged. It stays until ResetSmokedEffect is called.
    Character->ApplySmokedEffect(SmokedEffect{0.01f, ESmokeType::Stun});
    Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(GCharacterEvents.Events.IsEmpty());
    EXPECT_EQ(Character->GetCurrentSmokedSmokeType(), ESmokeType::Stun);
    Character->ResetSmokedEffect();
    EXPECT_FALSE(Character->HasSmokedEffect());
}

TEST_F(CharacterBaseTest, SmokeRunsBeforeTheOtherStepsOfTheTick)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    // Without gravity the direction force is what moves the character during the frame, and
    // starting from the origin makes the logged X an exact 0.
    Character->DisableGravity();
    Character->SetActorLocation(FVector::ZeroVector);
    Character->bRecordTickState = true;
    Character->ApplySmokedEffect(SmokedEffect{10.0f, ESmokeType::Sprint});
    // The cooldown and the window last 0.01 s, short enough to run out within the single tick
    // below. The smoke lasts 10 s, so it cannot end in the same frame.
    Character->SetSlayerCooldownRemaining(0.01f);
    Character->ActiveAttackTagWindowDataArray = {
        ActiveAttackTagWindowData{TAG_Character_Type_Fire, true, 0.01f, {}}};
    Character->ApplyDirectionForce(FVector(1000, 0, 0), 1.0f);
    GCharacterEvents.Reset();
    Game.TickFrames(1);
    // The smoke step still sees the untouched values: cooldown 0.01, one window, X 0. After the
    // tick the cooldown is 0, the window is gone and X has grown, so those steps ran in the same
    // frame but later.
    EXPECT_EQ(GCharacterEvents.Events,
              TArray<FString>({TEXT("DoSmokedEffect"), TEXT("Cooldown 0.01, Windows 1, X 0")}))
        << *GCharacterEvents.Join();
    EXPECT_EQ(Character->GetSlayerCooldownRemaining(), 0.0f);
    EXPECT_TRUE(Character->ActiveAttackTagWindowDataArray.IsEmpty());
    EXPECT_GT(Character->GetActorLocation().X, 0.0);
}

TEST_F(CharacterBaseTest, StatusEffectsAppliedAfterBeginPlayReachTheBlueprintEvent)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    GCharacterEvents.Reset();
    // Begin play has already run, so this effect reaches the Blueprint event through the binding
    // made there.
    Character->StatusEffectComponent->ApplyStatusEffect(ApplicationOf(TAG_Character_Type_Poison));
    EXPECT_EQ(GCharacterEvents.Events, TArray<FString>({TEXT("StatusEffectApplied Character.Type.Poison")}))
        << *GCharacterEvents.Join();
    // Destroying runs end play but does not free the memory at once; the object stays until
    // garbage is collected. That is why its component can still be called below to show that the
    // event no longer arrives.
    Character->Destroy();
    GCharacterEvents.Reset();
    Character->StatusEffectComponent->ApplyStatusEffect(ApplicationOf(TAG_Character_Type_Ice));
    EXPECT_TRUE(GCharacterEvents.Events.IsEmpty()) << "end play unbinds";
}

TEST_F(CharacterBaseTest, TickRunsDownCooldownsWindowsAndTheWitchTimeExemption)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    Character->SetSlayerCooldownRemaining(0.1f);
    // One window for each outcome: Fire is timed and runs out, Ice is untimed, and Poison is timed
    // but has plenty left. Ice has 0 seconds yet must survive, so the time counts only when the
    // bool is true.
    Character->ActiveAttackTagWindowDataArray = {
        ActiveAttackTagWindowData{TAG_Character_Type_Fire, true, 0.2f, {}},
        ActiveAttackTagWindowData{TAG_Character_Type_Ice, false, 0.0f, {}},
        ActiveAttackTagWindowData{TAG_Character_Type_Poison, true, 5.0f, {}},
    };
    UGameplayStatics::SetGlobalTimeDilation(Game.World(), 0.5f);
    // The exemption cancels the slowdown by setting the character's own dilation to 1 / 0.5 = 2,
    // since the two factors multiply back to normal speed.
    Character->StartWitchTimeExemption(0.5f);
    EXPECT_FLOAT_EQ(Character->CustomTimeDilation, 2.0f);

    // 0.25 s is past the cooldown of 0.1 and the Fire window of 0.2, but within the exemption of
    // 0.5.
    Game.AdvanceSeconds(0.25);
    EXPECT_EQ(Character->GetSlayerCooldownRemaining(), 0.0f);
    // An ASSERT, because the entries are indexed next. Those left keep their order, with Ice
    // moving up to index 0.
    ASSERT_EQ(Character->ActiveAttackTagWindowDataArray.Num(), 2);
    EXPECT_EQ(Character->ActiveAttackTagWindowDataArray[0].Tag, FGameplayTag(TAG_Character_Type_Ice));
    EXPECT_EQ(Character->ActiveAttackTagWindowDataArray[1].Tag, FGameplayTag(TAG_Character_Type_Poison));
    EXPECT_TRUE(Character->IsWitchTimeExempt());
    EXPECT_FLOAT_EQ(Character->CustomTimeDilation, 2.0f);

    // By now the exemption has run out. The character's dilation returns to 1 although the world
    // is still slowed to 0.5.
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Character->IsWitchTimeExempt());
    EXPECT_EQ(Character->CustomTimeDilation, 1.0f);
}

TEST_F(CharacterBaseTest, DirectionForcePushesAndFadesOut)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    // Keeps the character from falling, which would make the later comparison of whole positions
    // fail.
    Character->GetCharacterMovement()->GravityScale = 0.0f;
    const FVector Start = Character->GetActorLocation();
    Character->ApplyDirectionForce(FVector(1000, 0, 0), 0.5f);
    Game.AdvanceSeconds(0.1);
    const double EarlyDistance = (Character->GetActorLocation() - Start).X;
    EXPECT_GT(EarlyDistance, 0.0);
    Game.AdvanceSeconds(1.0);
    const FVector Stopped = Character->GetActorLocation();
    // A further half second after the force has ended must not move the character at all, hence
    // the exact comparison of positions.
    Game.AdvanceSeconds(0.5);
    EXPECT_EQ(Character->GetActorLocation(), Stopped) << "the force is spent";
    // The first 0.1 s is compared with all the movement after it. A constant push would cover
    // about four times as much in the remaining 0.4 s of its duration; here it covers less than in
    // the first 0.1 s, so it must weaken.
    EXPECT_LT((Stopped - Start).X - EarlyDistance, EarlyDistance) << "the push fades";
}

// ---- Reset and small switches
// ---------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, ResetRestoresTheCharacterInOrder)
{
    ATestCharacter* Character = Spawn(FName(TEXT("Nobody")));
    ASSERT_NE(Character, nullptr);
    // From here to the bypass, each piece of state is moved away from what a reset should restore,
    // so that a forgotten step shows up as a failed check below.
    Character->SetHitPoint(10.0f);
    Character->SetCanDie(false);
    Character->SetCanTakeHitPointDamage(false);
    Character->SetUseTemporaryDefendFlag(true);
    Character->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 1.0f, 1.0f, {});
    Character->GetCapsuleComponent()->SetCollisionProfileName(FName(TEXT("DeadBody")));
    Character->GetCharacterMovement()->Velocity = FVector(100, 0, 0);
    // Differs from the scale the character was spawned with, so the last check can tell which one
    // the reset stored.
    Character->GetCharacterMovement()->GravityScale = 0.5f;
    Character->StatusEffectComponent->ApplyStatusEffect(ApplicationOf(TAG_Character_Type_Poison));
    Character->CollisionBypassComponent->BeginBypass(Character->CollisionBypassComponent->FallProofChannel);
    // Attached after the poison was applied, so its lines start with what the reset causes.
    UStatusEffectEventLog* StatusEvents = UStatusEffectEventLog::Listen(Character->StatusEffectComponent);
    ListenToHitPoints(*Character);
    bool bResetBroadcast = false;
    // The broadcast also goes into the shared log, which shows its place in the sequence and not
    // merely that it happened.
    Character->OnCharacterReset.AddLambda(
        [&bResetBroadcast]
        {
            bResetBroadcast = true;
            GCharacterEvents.Add(TEXT("OnCharacterReset"));
        });
    GCharacterEvents.Reset();

    Character->ResetCharacter();

    // OnCharacterReset comes last, so its listeners see a character that is already restored. The
    // gauge reports its refill to 100, but neither the hit point event nor the status update
    // appears, unlike in a call to SetHitPoint.
    EXPECT_EQ(GCharacterEvents.Events,
              TArray<FString>({TEXT("ResetCharacter"), TEXT("OnTemporaryDefendFlagChanged 0"),
                               TEXT("Variable(100, 0, 100)"), TEXT("OnCharacterReset")}))
        << *GCharacterEvents.Join();
    EXPECT_TRUE(bResetBroadcast);
    EXPECT_EQ(Character->GetHitPoint(), 100.0f);
    EXPECT_TRUE(Character->CanDie());
    EXPECT_TRUE(Character->CanTakeHitPointDamage());
    EXPECT_FALSE(Character->IsUsingTemporaryDefendFlag());
    EXPECT_EQ(Character->GetDefendState({}), ECharacterDefendFlag::None);
    // Back from "DeadBody" to the profile stored at begin play.
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("CharacterCollision")));
    EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);
    EXPECT_FALSE(Character->StatusEffectComponent->IsStatusEffectActive(TAG_Character_Type_Poison));
    EXPECT_EQ(StatusEvents->Lines.Last(), FString(TEXT("Reset"))) << "the reset reaches the status effects";
    StatusEvents->StopListening();
    EXPECT_FALSE(Character->CollisionBypassComponent->IsBypassing(
        Character->CollisionBypassComponent->FallProofChannel));
    // The stored scale follows the current one: enabling gravity after a reset brings 0.5 back.
    Character->GetCharacterMovement()->GravityScale = 0.0f;
    Character->EnableGravity();
    EXPECT_EQ(Character->GetCharacterMovement()->GravityScale, 0.5f);
}

TEST_F(CharacterBaseTest, GravityAndCutsceneSwitchesNest)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->GravityScale = 2.0f;
    // The first call stores the scale of 2. The second finds gravity already off and must not
    // overwrite the stored value with 0, or enabling could never bring it back.
    Character->DisableGravity();
    Character->DisableGravity();
    EXPECT_FALSE(Character->HasGravity());
    // Writing the scale directly turns gravity on without EnableGravity. The call below then finds
    // a scale other than 0 and keeps the 3 instead of restoring the stored 2.
    Movement->GravityScale = 3.0f;
    Character->EnableGravity();
    EXPECT_EQ(Movement->GravityScale, 3.0f) << "gravity that is on is left alone";
    Movement->GravityScale = 0.0f;
    Character->EnableGravity();
    EXPECT_EQ(Movement->GravityScale, 2.0f) << "the first stored scale comes back";

    // This switch counts its users: two disables and one enable leave 1, still disabled. Of the
    // next two enables the first reaches 0 and the second is ignored. If it went to -1, the final
    // disable would only reach 0 and report the functions as enabled.
    Character->DisableFunctionsInCutscene();
    Character->DisableFunctionsInCutscene();
    Character->EnableFunctionsInCutscene();
    EXPECT_TRUE(Character->IsDisableFunctionsInCutscene());
    Character->EnableFunctionsInCutscene();
    Character->EnableFunctionsInCutscene();
    EXPECT_FALSE(Character->IsDisableFunctionsInCutscene());
    Character->DisableFunctionsInCutscene();
    EXPECT_TRUE(Character->IsDisableFunctionsInCutscene()) << "extra enables stay at 0";
}

// ---- Pooling
// ---------------------------------------------------------------------------------------------------

TEST_F(CharacterBaseTest, PoolDeactivationSwitchesEveryComponentKindAndEndsThePoolLife)
{
    ATestEnemy* Character = Game.World()->SpawnActor<ATestEnemy>();
    ASSERT_NE(Character, nullptr);
    // Marks one component with the tag that keeps it hidden, so activation must show the others
    // and skip this one.
    Character->NavMeshHoleComponent->ComponentTags.Add(FName(ACharacterBase::PoolAlwaysHiddenTag));
    // Activation turns ticking on only for components meant to tick from the start. This one is
    // opted out, while the movement component stays in as the counterpart.
    Character->StatusEffectComponent->PrimaryComponentTick.bStartWithTickEnabled = false;
    Character->OnPoolBeginEventDelegate.AddDynamic(Listener, &UCharacterEventListener::HandlePoolBegin);
    Character->OnPoolEndEventDelegate.AddDynamic(Listener, &UCharacterEventListener::HandlePoolEnd);
    // Taken before anything moves the mesh, as the reference for the check that deactivation puts
    // it back.
    const FTransform InitialMesh = Character->GetMesh()->GetRelativeTransform();

    Character->SetAIControlEnabled(true);
    Character->HandleBeginPool();
    EXPECT_TRUE(Character->bAIControlEnabled);
    EXPECT_FALSE(Character->IsPoolable());
    EXPECT_FALSE(Character->IsHidden());
    EXPECT_TRUE(Character->GetActorEnableCollision());
    EXPECT_TRUE(Character->IsActorTickEnabled());
    EXPECT_TRUE(Character->GetCapsuleComponent()->IsVisible());
    EXPECT_TRUE(Character->GetMesh()->IsVisible());
    EXPECT_FALSE(Character->NavMeshHoleComponent->IsVisible()) << "always hidden in the pool's hands";
    EXPECT_TRUE(Character->GetCharacterMovement()->IsComponentTickEnabled());
    EXPECT_FALSE(Character->StatusEffectComponent->IsComponentTickEnabled())
        << "not set to tick from the start";
    EXPECT_FALSE(Character->GetMesh()->bPauseAnims);

    // Damage and a shifted mesh stand in for a life in play; both must be undone on the way back
    // to the pool.
    Character->SetHitPoint(20.0f);
    Character->GetMesh()->SetRelativeTransform(FTransform(FVector(5, 5, 5)));
    // Clears what activation logged, so the "Pool" filter below sees only the deactivation.
    GCharacterEvents.Reset();
    // This one call does the whole return: it hides the actor and its components, stops collision,
    // ticks and animation, resets the character and announces the end of its pool life.
    Character->SetAIControlEnabled(false);
    EXPECT_FALSE(Character->bAIControlEnabled);
    EXPECT_TRUE(Character->IsPoolable());
    EXPECT_TRUE(Character->IsHidden());
    EXPECT_FALSE(Character->GetActorEnableCollision());
    EXPECT_FALSE(Character->IsActorTickEnabled());
    EXPECT_FALSE(Character->GetCapsuleComponent()->IsVisible());
    EXPECT_FALSE(Character->GetMesh()->IsVisible());
    EXPECT_FALSE(Character->GetCharacterMovement()->IsComponentTickEnabled());
    EXPECT_TRUE(Character->GetMesh()->bPauseAnims);
    EXPECT_EQ(Character->GetHitPoint(), 100.0f) << "going back to the pool resets";
    EXPECT_TRUE(Character->GetMesh()->GetRelativeTransform().Equals(InitialMesh));
    EXPECT_EQ(GCharacterEvents.Filter(TEXT("Pool")), TArray<FString>({TEXT("PoolEnd")}));

    GCharacterEvents.Reset();
    // Repeating the call on an inactive character must not broadcast the end a second time, or
    // listeners would count one life twice.
    Character->SetAIControlEnabled(false);
    EXPECT_TRUE(GCharacterEvents.Filter(TEXT("Pool")).IsEmpty()) << "an inactive character ends no pool life";
}

TEST_F(CharacterBaseTest, CleanUpReturnsAPooledCharacterAndDestroysAnyOther)
{
    ATestEnemy* PooledEnemy = Game.World()->SpawnActor<ATestEnemy>();
    ATestCharacter* PooledCharacter = Spawn();
    // Same class as the pooled character, but never activated. That alone makes CleanUpCharacter
    // destroy it instead of handing it back.
    ATestCharacter* Plain = Spawn();
    ASSERT_NE(PooledEnemy, nullptr);
    ASSERT_NE(PooledCharacter, nullptr);
    ASSERT_NE(Plain, nullptr);
    PooledEnemy->SetAIControlEnabled(true);
    PooledCharacter->SetAIControlEnabled(true);
    PooledEnemy->CleanUpCharacter();
    PooledCharacter->CleanUpCharacter();
    Plain->CleanUpCharacter();
    EXPECT_TRUE(IsValid(PooledEnemy));
    EXPECT_FALSE(PooledEnemy->bAIControlEnabled);
    EXPECT_TRUE(PooledEnemy->IsHidden());
    EXPECT_TRUE(IsValid(PooledCharacter));
    EXPECT_FALSE(PooledCharacter->bAIControlEnabled);
    EXPECT_TRUE(PooledCharacter->IsHidden()) << "any character is switched off";
    // The pointer can still be passed to IsValid because destruction marks the actor and leaves
    // the memory to garbage collection.
    EXPECT_FALSE(IsValid(Plain));
}

TEST_F(CharacterBaseTest, PooledEnemyGetsAControllerWhenActivatedAndLosesItWhenDeactivated)
{
    ATestEnemy* Enemy = Game.World()->SpawnActor<ATestEnemy>();
    ASSERT_NE(Enemy, nullptr);
    // The base controller class is enough, as the test looks only at whether a controller exists
    // and which one.
    Enemy->AIControllerClass = AController::StaticClass();
    Enemy->SetAIControlEnabled(true);
    AController* First = Enemy->GetController();
    ASSERT_NE(First, nullptr);
    // Activating twice must not replace the controller, so the same pointer is expected.
    Enemy->SetAIControlEnabled(true);
    EXPECT_EQ(Enemy->GetController(), First) << "an enemy with a controller keeps it";
    Enemy->SetAIControlEnabled(false);
    EXPECT_EQ(Enemy->GetController(), nullptr);
    // Deactivation destroys the controller as well as detaching it, so repeated pool lives do not
    // pile up idle controllers.
    EXPECT_FALSE(IsValid(First));
    Enemy->AIControllerClass = nullptr;
    Enemy->SetAIControlEnabled(true);
    EXPECT_EQ(Enemy->GetController(), nullptr) << "no controller class, no controller";

    ATestCharacter* Controlled = Spawn();
    ASSERT_NE(Controlled, nullptr);
    APlayerController* Player = Game.World()->SpawnActor<APlayerController>();
    // A player's controller is not the pool's to remove: after deactivation it still exists and
    // still possesses the character.
    Player->Possess(Controlled);
    Controlled->SetAIControlEnabled(false);
    EXPECT_EQ(Controlled->GetController(), Player) << "a player's controller is never taken away";
    EXPECT_TRUE(IsValid(Player));
}

TEST_F(CharacterBaseTest, ContentDecidesWhetherACharacterIsPoolable)
{
    ATestCharacter* Native = Spawn();
    ASSERT_NE(Native, nullptr);
    // Asked through the interface's Execute_ call, which lets a body supplied by content answer in
    // place of the native one. Without such a body the answer follows the AI control flag.
    EXPECT_TRUE(ICharacterPoolableInterface::Execute_IsPoolable(Native)) << "idle";
    Native->bAIControlEnabled = true;
    EXPECT_FALSE(ICharacterPoolableInterface::Execute_IsPoolable(Native)) << "in play";

    // Built once per process. Its IsPoolable body answers false even for an idle character, where
    // the native answer would be true, so the result shows which of the two was used.
    static UClass* const NeverPoolable = []
    {
        FGeneratedClassBuilder Builder(ATestCharacter::StaticClass(), TEXT("BP_NeverPoolableCharacter_C"));
        Builder.AddFunction(TEXT("IsPoolable"), [](ATestCharacter*) { return false; });
        return Builder.Finish();
    }();
    ATestCharacter* Scripted = Cast<ATestCharacter>(Game.World()->SpawnActor(NeverPoolable));
    ASSERT_NE(Scripted, nullptr);
    EXPECT_FALSE(ICharacterPoolableInterface::Execute_IsPoolable(Scripted)) << "the content's answer wins";
    EXPECT_FALSE(ICharacterPoolableInterface::Execute_IsPoolable(nullptr));
}

TEST_F(CharacterBaseTest, InterfacesAnswerFromTheCharacterAndItsComponents)
{
    ATestCharacter* Character = Spawn();
    ASSERT_NE(Character, nullptr);
    EXPECT_FALSE(Character->CanLookAtFace()) << "no face socket";
    // Naming a socket is all it takes here; no mesh asset is assigned for the name to be found in.
    Character->LookAtFaceSocketName = FName(TEXT("Head"));
    EXPECT_TRUE(Character->CanLookAtFace());

    FName Slot;
    USceneComponent* Attach = nullptr;
    // Both results come back through the parameters: the default socket name set by the
    // constructor and the character's mesh as the component to attach to.
    EXPECT_TRUE(Character->GetSpeakSlotNameAttached(Slot, Attach));
    EXPECT_EQ(Slot, FName(TEXT("SpeakSocket")));
    EXPECT_EQ(Attach, Character->GetMesh());
    EXPECT_EQ(Character->GetStatusEffectComponent(), Character->StatusEffectComponent);

    const ECollisionChannel FallProof = Character->CollisionBypassComponent->FallProofChannel;
    EXPECT_FALSE(Character->CanBypassFallProof());
    // Works although CanBypassFallProof has just answered false: starting the bypass does not
    // consult that permission, so a caller who cares has to ask first.
    Character->BeginFallProofBypass();
    EXPECT_TRUE(Character->CollisionBypassComponent->IsBypassing(FallProof));
    Character->EndFallProofBypass();
    EXPECT_FALSE(Character->CollisionBypassComponent->IsBypassing(FallProof));

    EXPECT_FALSE(Character->IsIgnoringSlowTime());
    // The slow time answer follows the exemption, so it lapses by itself once the 0.1 s are over.
    Character->StartWitchTimeExemption(0.1f);
    EXPECT_TRUE(Character->IsIgnoringSlowTime());
    Game.AdvanceSeconds(0.2);
    EXPECT_FALSE(Character->IsIgnoringSlowTime());
}

TEST_F(CharacterBaseTest, StunAndPoiseBreakReachOnlyContentBodies)
{
    ATestCharacter* Scripted = Spawn(FName(TEXT("Grunt")));
    ASSERT_NE(Scripted, nullptr);
    GCharacterEvents.Reset();
    Scripted->OnEventStun();
    Scripted->OnEventPoiseBreak();
    EXPECT_EQ(GCharacterEvents.Events, TArray<FString>({TEXT("OnEventStun"), TEXT("OnEventPoiseBreak")}));

    // Spawned from the native class, which lacks the scripted bodies. Calling the two events is
    // allowed and simply does nothing.
    ATestCharacter* Plain = Game.World()->SpawnActor<ATestCharacter>();
    ASSERT_NE(Plain, nullptr);
    GCharacterEvents.Reset();
    Plain->OnEventStun();
    Plain->OnEventPoiseBreak();
    EXPECT_TRUE(GCharacterEvents.Filter(TEXT("OnEvent")).IsEmpty()) << "no native body";
}

TEST_F(CharacterBaseTest, ContentFillsTheDialogueLinesAndAnimationRecordsByName)
{
    const TCHAR* const NarrativePath = TEXT("/Game/Data/DT_CharacterBaseTestLines.DT_CharacterBaseTestLines");
    const TCHAR* const MontagePath = TEXT("/Game/Data/AM_CharacterBaseTestCustom.AM_CharacterBaseTestCustom");
    UDataTable* Lines = NewObject<UDataTable>();
    UAnimMontage* Custom = NewObject<UAnimMontage>();
    // Registered before the JSON is read, because the text names both assets by path and the
    // reader has to turn those paths into objects.
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(NarrativePath), Lines);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(MontagePath), Custom);
    ATestCharacter* Character = Game.World()->SpawnActor<ATestCharacter>();
    ASSERT_NE(Character, nullptr);

    // Each dialogue line leaves something out on purpose: the first has no bIsDisplayed, the
    // second no table. The checks below expect false and null for them, the defaults of the
    // record.
    const FString Json = FString::Printf(TEXT(R"({
        "DetectPlayerNarrativeDataTable": "%s",
        "DetectPlayerDialogID": "Spotted",
        "DialogByHP": [
            {"NarrativeDataTable": "%s", "DialogueByHPID": "Half", "TriggerHPPercentage": 0.5},
            {"DialogueByHPID": "Last", "TriggerHPPercentage": 0.1, "bIsDisplayed": true}
        ],
        "CustomAnimMontage": "%s",
        "NotifyCounterCharacter": [0, 2]
    })"),
                                         NarrativePath, NarrativePath, MontagePath);
    FString Error;
    // An ASSERT, since the lines are indexed afterwards. On failure the message from the reader is
    // printed.
    ASSERT_TRUE(
        FPropertyJson::JsonStringToObject(Json, Character, &Error, FJsonSerializeOptions::ForContent()))
        << *Error;
    EXPECT_EQ(Character->DetectPlayerNarrativeDataTable, Lines);
    EXPECT_EQ(Character->DetectPlayerDialogID, FName(TEXT("Spotted")));
    ASSERT_EQ(Character->DialogByHP.Num(), 2);
    EXPECT_EQ(Character->DialogByHP[0].NarrativeDataTable, Lines);
    EXPECT_EQ(Character->DialogByHP[0].DialogueByHPID, FName(TEXT("Half")));
    EXPECT_FLOAT_EQ(Character->DialogByHP[0].TriggerHPPercentage, 0.5f);
    EXPECT_FALSE(Character->DialogByHP[0].bIsDisplayed);
    EXPECT_EQ(Character->DialogByHP[1].NarrativeDataTable, nullptr);
    EXPECT_TRUE(Character->DialogByHP[1].bIsDisplayed);
    EXPECT_EQ(Character->CustomAnimMontage, Custom);
    // Only the counter record is given in the JSON. The similarly named NotifyCharacter must stay
    // empty, which shows that the names are not mixed up.
    EXPECT_EQ(Character->NotifyCounterCharacter, TArray<uint8>({0, 2}));
    EXPECT_TRUE(Character->NotifyCharacter.IsEmpty()) << "the two notify records stay apart";

    // A line whose share is not a number is refused with the field named.
    ATestCharacter* Bad = Game.World()->SpawnActor<ATestCharacter>();
    ASSERT_NE(Bad, nullptr);
    // A string where a number is expected makes the whole read fail. The error must contain the
    // field's name, so that an author can find the line at fault.
    EXPECT_FALSE(
        FPropertyJson::JsonStringToObject(TEXT(R"({"DialogByHP": [{"TriggerHPPercentage": "half"}]})"), Bad,
                                          &Error, FJsonSerializeOptions::ForContent()));
    EXPECT_TRUE(Error.Contains(TEXT("TriggerHPPercentage"))) << *Error;

    // The fixture's TearDown knows only its own two assets, so those registered by this test are
    // removed here.
    FAssetRegistry::Get().Unregister(FSoftObjectPath(NarrativePath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(MontagePath));
    Lines->MarkAsGarbage();
    Custom->MarkAsGarbage();
}
