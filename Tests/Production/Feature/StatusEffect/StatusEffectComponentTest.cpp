/*
 * Checks how a status effect component turns requests, damage and notifies into broadcasts, and
 * how profile configs are read from and written to JSON. The fixture puts one burn profile in the
 * table, spawns an enemy and attaches an event log to its component. A test calls the component
 * and then compares the lines from Take with the exact list expected, so an extra, missing or
 * reordered broadcast fails. The payloads and the stored profile are checked separately where the
 * lines do not show the values.
 */
#include "Feature/StatusEffect/StatusEffectComponent.h"

#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/StatusEffect/NotifyStatusEffect.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "NativeGameplayTags.h"
#include "Serialization/PropertyJson.h"

#include "../StatusEffectState/StatusEffectTestGame.h"
#include "StatusEffectEventLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// A child of StatusEffect.Burn that names a profile. The type it belongs to is the parent tag, and
// several tests pass the child where a type is required to see it refused.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_Component, "StatusEffect.Burn.ComponentTest");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Burn_Other, "StatusEffect.Burn.ComponentOther");

namespace
{
// Gives the instanced config a concrete burn struct, which the custom activation case later looks
// up by that type.
StatusEffectInstancedConfig BurnConfig()
{
    StatusEffectProfileConfigAIBurn Config;
    Config.TickDuration = 0.5f;
    return StatusEffectInstancedConfig::Make(Config);
}

// An enemy whose burn profile lasts 3 s with a multiplier of 2; the table also holds a second
// profile of burn (not listed) and a later row of the listed one with a multiplier of 3.
class StatusEffectComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Test.IsReady());
        // The row is added before the enemy is spawned, so the table is filled by the time its
        // component exists. Burn then lasts 3 * 2 = 6 s at its default duration.
        Test.AddProfile(TAG_Test_Burn_Component, 3.0f, 4.0f, BurnConfig()).DurationMultiplier = 2.0f;
        Enemy = Test.Spawn<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Component = Enemy->GetStatusEffectComponent();
        Events = UStatusEffectEventLog::Listen(Component);
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, in which case no log was created.
        if (Events)
        {
            Events->StopListening();
        }
    }

    FStatusEffectTestGame Test;
    ACharacterAIBase* Enemy = nullptr;
    UStatusEffectComponent* Component = nullptr;
    UStatusEffectEventLog* Events = nullptr;
};
} // namespace

TEST_F(StatusEffectComponentTest, ActivationResolvesItsProfileAndEffectiveDuration)
{
    struct Case
    {
        const char* Name;
        FGameplayTag Type;
        EStatusEffectProfilePolicy Policy;
        float Requested;
        bool bConfig;
        float Expected; // 0: nothing is activated nor broadcast
    };
    // A negative request takes the profile's 3 s and a positive one replaces it; both are then
    // multiplied by 2, so -1 gives 6 and 2 gives 4. A custom activation needs no profile in the
    // table but does need a config, and its 2 s are used unmultiplied. A request of zero, a type
    // without a profile and a profile tag used as a type activate nothing.
    const Case Cases[] = {
        {"zero", TAG_StatusEffect_Burn, EStatusEffectProfilePolicy::Default, 0.0f, false, 0.0f},
        {"negative takes the profile's", TAG_StatusEffect_Burn, EStatusEffectProfilePolicy::Default, -1.0f,
         false, 6.0f},
        {"positive", TAG_StatusEffect_Burn, EStatusEffectProfilePolicy::Default, 2.0f, false, 4.0f},
        {"no profile", TAG_StatusEffect_Cold, EStatusEffectProfilePolicy::Default, 2.0f, false, 0.0f},
        {"custom", TAG_StatusEffect_Cold, EStatusEffectProfilePolicy::Custom, 2.0f, true, 2.0f},
        {"custom without config", TAG_StatusEffect_Cold, EStatusEffectProfilePolicy::Custom, 2.0f, false,
         0.0f},
        {"a profile tag is no type", TAG_Test_Burn_Component, EStatusEffectProfilePolicy::Default, 2.0f,
         false, 0.0f},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Drops the Deactivated line left by the previous case, which would otherwise be compared
        // with this case's lines.
        Events->Take();
        StatusEffectActivationData Data;
        Data.TypeTag = C.Type;
        Data.ProfilePolicy = C.Policy;
        Data.ActiveDuration = C.Requested;
        // Given in every case, but checked only for the custom policy, where the request itself
        // supplies the profile's values.
        Data.CooldownDuration = 7.0f;
        if (C.bConfig)
        {
            Data.Config = BurnConfig();
        }
        Component->ActivateStatusEffect(Data);
        const TArray<FString> Lines = Events->Take();
        if (C.Expected == 0.0f)
        {
            EXPECT_TRUE(Lines.IsEmpty());
            EXPECT_FALSE(Component->IsStatusEffectActivated(C.Type));
            continue;
        }
        EXPECT_TRUE(Lines == TArray<FString>({TEXT("Activated ") + C.Type.ToString()}));
        // The broadcast carries the unresolved request, for example -1, while the resolved 6 is
        // found only in the profile looked up below. Last() is this case's entry because Take does
        // not clear Activations.
        EXPECT_FLOAT_EQ(Events->Activations.Last().ActiveDuration, C.Requested) << "the request as received";
        const StatusEffectProfileData* Activated = Component->FindStatusEffectProfile(C.Type);
        ASSERT_NE(Activated, nullptr);
        EXPECT_FLOAT_EQ(Activated->ActiveDuration, C.Expected);
        if (C.Policy == EStatusEffectProfilePolicy::Custom)
        {
            EXPECT_FLOAT_EQ(Activated->CooldownDuration, 7.0f);
            EXPECT_TRUE(Activated->Config.GetPtr<StatusEffectProfileConfigAIBurn>() != nullptr);
        }
        // Leaves the type inactive, so the next burn case starts fresh and is not preceded by a
        // Deactivated line.
        Component->DeactivateStatusEffect(C.Type);
    }
}

TEST_F(StatusEffectComponentTest, ActivatingARunningEffectDeactivatesItFirst)
{
    // Marks burn as running without activating it first; the running mark and the activation are
    // separate states with their own queries.
    Component->MarkStatusEffectBegun(TAG_StatusEffect_Burn);
    ASSERT_TRUE(Component->IsStatusEffectActive(TAG_StatusEffect_Burn));
    StatusEffectActivationData Data;
    Data.TypeTag = TAG_StatusEffect_Burn;
    Component->ActivateStatusEffect(Data);
    // Begin comes from the mark, the other two from the single activation call. The order matters
    // to listeners, which must see the old run closed before the new one opens.
    EXPECT_TRUE(Events->Take() ==
                TArray<FString>({TEXT("Begin StatusEffect.Burn"), TEXT("Deactivated StatusEffect.Burn"),
                                 TEXT("Activated StatusEffect.Burn")}));
    Component->MarkStatusEffectEnded(TAG_StatusEffect_Burn);
    EXPECT_FALSE(Component->IsStatusEffectActive(TAG_StatusEffect_Burn));
}

TEST_F(StatusEffectComponentTest, DeactivationAndMarksFollowTheirTypeRules)
{
    // Poison has no profile in this fixture, yet it is a valid type, so its deactivation is
    // broadcast. The burn profile tag in the next call is not a type and is dropped silently.
    Component->DeactivateStatusEffect(TAG_StatusEffect_Poison);
    Component->DeactivateStatusEffect(TAG_Test_Burn_Component);
    // Only types with a default profile are marked running.
    Component->MarkStatusEffectBegun(TAG_StatusEffect_Poison);
    Component->MarkStatusEffectEnded(TAG_StatusEffect_Poison);
    // Ending a cooldown does not apply the type check that deactivation does: the profile tag is
    // broadcast as it was given.
    Component->EndStatusEffectCooldown(TAG_Test_Burn_Component);
    EXPECT_TRUE(Events->Take() == TArray<FString>({TEXT("Deactivated StatusEffect.Poison"),
                                                   TEXT("CooldownEnd StatusEffect.Burn.ComponentTest")}))
        << "deactivating a type never activated still broadcasts; a profile tag is ignored";
    EXPECT_FALSE(Component->IsStatusEffectActive(TAG_StatusEffect_Poison));
}

TEST_F(StatusEffectComponentTest, DamageItemsBecomeApplicationsWithTheProfileDuration)
{
    StatusEffectDamageData Damage;
    Damage.Items.Add({TAG_StatusEffect_Burn, 12.0f});
    // Placed between two valid items, so the poison item after it shows that the loop goes on past
    // a refused tag.
    Damage.Items.Add({TAG_Test_Burn_Component, 99.0f});
    Damage.Items.Add({TAG_StatusEffect_Poison, 3.0f});
    Component->TakeStatusEffectDamage(Damage);
    ASSERT_EQ(Events->Applications.Num(), 2) << "the item of an invalid tag is skipped alone";
    EXPECT_FLOAT_EQ(Events->Applications[0].BuildUpDamage, 12.0f);
    // The profile's plain 3 s, not 6: the multiplier is applied on activation, not when damage is
    // turned into an application.
    EXPECT_FLOAT_EQ(Events->Applications[0].ActiveDuration, 3.0f);
    EXPECT_EQ(Events->Applications[1].TypeTag, TAG_StatusEffect_Poison.GetTag());
    EXPECT_FLOAT_EQ(Events->Applications[1].ActiveDuration, 1.0f) << "without a profile";
}

TEST_F(StatusEffectComponentTest, AMachineClassThatIsNoStatusEffectMachineRunsNothing)
{
    // This is the shared default object, so the changed class would reach later tests if it were
    // not put back at the end. The checks in between are non-fatal, so the restoring line runs
    // even if they fail.
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    const TSoftClassPtr<UObject> Saved = Config->StatusEffectStateMachineClass;
    Config->StatusEffectStateMachineClass =
        TSoftClassPtr<UObject>(FSoftObjectPath(TEXT("/Script/Production.ConfigGame")));
    UStatusEffectComponent* Other = NewObject<UStatusEffectComponent>(Enemy);
    // The override and the configured class both name a class that exists but is no machine, so
    // neither source can supply a usable one.
    Other->OverrideStateMachineClass = UConfigGame::StaticClass();
    // A second component is begun by hand, since the enemy's own one was set up before the config
    // was changed.
    Other->BeginPlay();
    EXPECT_EQ(Other->StateMachine, nullptr);
    EXPECT_TRUE(Test.Game.Log().Contains(TEXT("is not a status-effect machine")));
    Config->StatusEffectStateMachineClass = Saved;
}

TEST(StatusEffectConfig, ProfileConfigsReadAndWriteTheirStructByPath)
{
    // The Struct path selects the type to create and Value fills its fields, so one Config
    // property can hold different profile structs.
    const nlohmann::json Row = nlohmann::json::parse(R"({"ActiveDuration": 5,
        "Config": {"Struct": "/Script/Production.StatusEffectProfileConfigAIPoison",
                   "Value": {"TickDuration": 2, "TotalDamage": 30, "RemoveStateFlags": 4}}})");
    StatusEffectProfileData Profile;
    FString Error;
    ASSERT_TRUE(FPropertyJson::JsonToStruct(Row, StatusEffectProfileData::StaticStruct(), &Profile, &Error))
        << *Error;
    const auto* Poison = Profile.Config.GetPtr<StatusEffectProfileConfigAIPoison>();
    ASSERT_NE(Poison, nullptr);
    EXPECT_FLOAT_EQ(Poison->TotalDamage, 30.0f);
    // GetPtr accepts a base of the stored struct but gives null for a sibling such as the burn
    // config.
    EXPECT_EQ(Profile.Config.GetPtr<StatusEffectProfileConfigAIBase>()->RemoveStateFlags, 4)
        << "read as its base";
    EXPECT_EQ(Profile.Config.GetPtr<StatusEffectProfileConfigAIBurn>(), nullptr);

    nlohmann::json Written;
    // Writing and reading back must keep both the struct type and its values; the tick duration of
    // 2 is checked on the second copy.
    ASSERT_TRUE(FPropertyJson::StructToJson(StatusEffectProfileData::StaticStruct(), &Profile, Written));
    StatusEffectProfileData Again;
    ASSERT_TRUE(FPropertyJson::JsonToStruct(Written, StatusEffectProfileData::StaticStruct(), &Again, &Error))
        << *Error;
    EXPECT_FLOAT_EQ(Again.Config.GetPtr<StatusEffectProfileConfigAIPoison>()->TickDuration, 2.0f);

    // A null config is accepted. An unsuitable or unknown struct, a plain number, and a wrongly
    // typed field inside Value must each fail the whole read.
    const struct
    {
        const char* Json;
        bool bReads;
    } Cases[] = {
        {R"({"Config": null})", true},
        {R"({"Config": {"Struct": "/Script/Production.DamageProperty"}})", false},
        {R"({"Config": {"Struct": "/Script/Production.NoSuchStruct"}})", false},
        {R"({"Config": 3})", false},
        {R"({"Config": {"Struct": "/Script/Production.StatusEffectProfileConfigAIPoison", "Value": {"TickDuration": "x"}}})",
         false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Json);
        StatusEffectProfileData Read;
        FString CaseError;
        EXPECT_EQ(FPropertyJson::JsonToStruct(nlohmann::json::parse(Case.Json),
                                              StatusEffectProfileData::StaticStruct(), &Read, &CaseError),
                  Case.bReads);
        // The error text must agree with the result: empty after a successful read, filled after a
        // failed one.
        EXPECT_EQ(CaseError.IsEmpty(), Case.bReads);
    }
}

TEST_F(StatusEffectComponentTest, TheNotifyHandsItsApplicationToTheOwnersComponent)
{
    UNotifyStatusEffect* Notify = NewObject<UNotifyStatusEffect>();
    EXPECT_EQ(Notify->GetNotifyName(), FString(TEXT("Status Effect")));
    Notify->ApplicationData.TypeTag = TAG_StatusEffect_Burn;
    Notify->ApplicationData.BuildUpDamage = 7.0f;
    Notify->ApplicationData.bForceActivate = true;
    Notify->Notify(Enemy->GetMesh(), nullptr, FAnimNotifyEventReference());
    // A notify without a mesh has no owner to reach and must do nothing, which the single expected
    // line below confirms.
    Notify->Notify(nullptr, nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Events->Take() == TArray<FString>({TEXT("Applied StatusEffect.Burn 7 forced")}));
}
