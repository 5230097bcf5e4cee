/*
 * Runs a real game around a player whose notifications are written as text to one global log,
 * which the tests compare as a string. The entries come from two sides: function overrides on a
 * class built for the tests, and a listener bound to the player's delegates. SetUp puts a
 * skill-tag table in place before the game starts, then spawns the player and connects the
 * listener. The equip helpers turn a row name into a tag and write it to the live progression
 * record, adding a catalogue entry when the skill needs a value. TearDown stops the game before it
 * restores the shared configuration and releases the objects.
 */
#include "PlayerResourceTestSupport.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "GameplayTagsManager.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

// Global so that the overrides and lambdas, which capture nothing, can write to it. SetUp and
// TearDown both empty it, which keeps one test's events out of the next.
TArray<FString> GResourceEvents;

namespace
{
// Registration, the configuration and the unregistering in TearDown must all use this same path,
// or the table is not found or stays registered.
constexpr const TCHAR* SkillTagTablePath =
    TEXT("/Game/Data/DT_PlayerResourceTestSkillTags.DT_PlayerResourceTestSkillTags");

// Every passive and charm row the player's resources name.
constexpr const TCHAR* Rows[] = {
    TEXT("Passive_OverHeat"),
    TEXT("Passive_DisableOverheat"),
    TEXT("Charm_053_GodMode"),
    TEXT("Passive_PSV_A_4_2"),
    TEXT("Passive_PSV_A_6_1"),
    TEXT("Passive_PSV_A_4_3"),
    TEXT("Passive_PSV_A_3_2"),
    TEXT("Charm_049_DeflectRecoveryQi"),
    TEXT("Charm_050_DeflectIgnition"),
    TEXT("Charm_051_BurstStrikeIgnition"),
    TEXT("Passive_PSV_C_4_3"),
    TEXT("Passive_YulaiPalm"),
    TEXT("Passive_PSV_B_4_4"),
    TEXT("PassiveBurningState"),
    TEXT("Charm_024_IgniteSkillRegen"),
    TEXT("Charm_026_CriticalFireWave"),
    TEXT("Charm_033_QuickShotOnFire"),
    TEXT("Charm_034_BurstStrikeOnFire"),
    TEXT("Passive_PSV_C_3_1"),
    TEXT("Passive_PSV_B_1_2"),
    TEXT("Passive_PSV_A_3_4"),
    TEXT("Passive_PSV_A_4_4"),
    TEXT("Charm_045_QiDrainLightAttack"),
    TEXT("Charm_042_QiDrainHeal"),
    TEXT("Charm_043_QiDrainPureHP"),
    TEXT("Passive_PSV_B_3_3"),
    TEXT("Charm_044_QiDrainQiBulletBuff"),
    TEXT("Charm_046_QiDrainAttackBuff"),
    TEXT("Charm_048_QiDrainIgniteCharge"),
    TEXT("Passive_PSV_C_4_2"),
    TEXT("Charm_038_BurstStrikeDamage"),
    TEXT("Charm_036_IgniteDamage"),
    TEXT("Charm_037_QuickshotDamage"),
    TEXT("Passive_DisableQi"),
    TEXT("Charm_039_IgniteGauge"),
    TEXT("Charm_041_DeflectIgnite"),
    TEXT("Charm_052_BurningDodge"),
    TEXT("Charm_047_QiDrainIgnition"),
};

// Builds the class on the first call and returns the same one to later tests. Each override takes
// the place of a scripted event and only appends to the log. With %g whole numbers print without
// decimals, so a heal of 5 reads "MendingShotHeal(5)".
UClass* ScriptedResourcePlayerClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACharacterPlayerBase::StaticClass(), TEXT("BP_PlayerResourceTest_C"));
        Builder.Override(TEXT("OnEventQiCrack"),
                         [](ACharacterPlayerBase*) { GResourceEvents.Add(TEXT("OnEventQiCrack")); });
        Builder.Override(
            TEXT("OnEventConsumeQi"), [](ACharacterPlayerBase*, float Qi, float Value)
            { GResourceEvents.Add(FString::Printf(TEXT("OnEventConsumeQi(%g, %g)"), Qi, Value)); });
        Builder.Override(
            TEXT("OnEventRecoverQi"), [](ACharacterPlayerBase*, float Qi, float Value)
            { GResourceEvents.Add(FString::Printf(TEXT("OnEventRecoverQi(%g, %g)"), Qi, Value)); });
        Builder.Override(TEXT("OnIgniteGaugePercentChanged"),
                         [](ACharacterPlayerBase*, float Old, float Current)
                         { GResourceEvents.Add(FString::Printf(TEXT("Percent(%g, %g)"), Old, Current)); });
        Builder.Override(TEXT("OnEventCindervaneBuffTick"), [](ACharacterPlayerBase*, float Left)
                         { GResourceEvents.Add(FString::Printf(TEXT("BuffTick(%.3f)"), Left)); });
        Builder.Override(TEXT("OnEventHeavyChargeAttackEnd"),
                         [](ACharacterPlayerBase*) { GResourceEvents.Add(TEXT("HeavyChargeEnd")); });
        Builder.Override(TEXT("OnEventMendingShotHeal"), [](ACharacterPlayerBase*, float Value)
                         { GResourceEvents.Add(FString::Printf(TEXT("MendingShotHeal(%g)"), Value)); });
        return Builder.Finish();
    }();
    return Class;
}
} // namespace

// Dynamic delegates call their target by function name, so a handler bound in ListenTo has to be
// registered here with its parameter names. A new dynamic handler needs an entry in both places.
IMPLEMENT_CLASS(UPlayerResourceListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleConsumeQi, {"ConsumeAmount", "IsOverheat"});
    REFLECT_FUNCTION(Class, HandleOverheatChanged, {"bIsOverheat"});
    REFLECT_FUNCTION(Class, HandleOverheatDamage, {"Damage"});
    REFLECT_FUNCTION(Class, HandleBurningBuff, {"bActive"});
    REFLECT_FUNCTION(Class, HandleHeavyCharge, {"State"});
    REFLECT_FUNCTION(Class, HandleProjectileChanged, {"NewType", "Direction", "bInstant"});
    REFLECT_FUNCTION(Class, HandleIgniteSkillSwitched, {"bForward"});
}

void UPlayerResourceListener::HandleConsumeQi(int32 ConsumeAmount, bool IsOverheat)
{
    // Flags are logged as 0 or 1, so a payment of 2 without overheat reads "Payment(2, 0)".
    GResourceEvents.Add(FString::Printf(TEXT("Payment(%d, %d)"), ConsumeAmount, int32(IsOverheat)));
}

void UPlayerResourceListener::HandleOverheatChanged(bool bIsOverheat)
{
    GResourceEvents.Add(FString::Printf(TEXT("Overheat(%d)"), int32(bIsOverheat)));
}

void UPlayerResourceListener::HandleOverheatDamage(float Damage)
{
    GResourceEvents.Add(FString::Printf(TEXT("OverheatDamage(%g)"), Damage));
}

void UPlayerResourceListener::HandleBurningBuff(bool bActive)
{
    GResourceEvents.Add(FString::Printf(TEXT("BurningBuff(%d)"), int32(bActive)));
}

void UPlayerResourceListener::HandleHeavyCharge(EPlayerChargeState State)
{
    GResourceEvents.Add(FString::Printf(TEXT("HeavyCharge(%d)"), int32(State)));
}

// Logs the type as its enum number, then the direction and the instant flag: "Projectile(2, -1,
// 0)" is YulaiPalm reached by one step backwards, not instantly.
void UPlayerResourceListener::HandleProjectileChanged(EQuickShotProjectileType NewType, int32 Direction,
                                                      bool bInstant)
{
    GResourceEvents.Add(
        FString::Printf(TEXT("Projectile(%d, %d, %d)"), int32(NewType), Direction, int32(bInstant)));
}

void UPlayerResourceListener::HandleIgniteSkillSwitched(bool bForward)
{
    GResourceEvents.Add(FString::Printf(TEXT("IgniteSkillSwitched(%d)"), int32(bForward)));
}

void UPlayerResourceListener::ListenTo(ACharacterPlayerBase& InPlayer)
{
    InPlayer.OnPlayerConsumeQIDelegate.AddDynamic(this, &UPlayerResourceListener::HandleConsumeQi);
    InPlayer.OnPlayerOverheatChanged.AddDynamic(this, &UPlayerResourceListener::HandleOverheatChanged);
    InPlayer.OnTakeOverheatDamage.AddDynamic(this, &UPlayerResourceListener::HandleOverheatDamage);
    InPlayer.OnBurningBuffActiveChanged.AddDynamic(this, &UPlayerResourceListener::HandleBurningBuff);
    InPlayer.OnHeavyChargeStateChanged.AddDynamic(this, &UPlayerResourceListener::HandleHeavyCharge);
    InPlayer.OnQuickShotProjectileSelectionChanged.AddDynamic(
        this, &UPlayerResourceListener::HandleProjectileChanged);
    InPlayer.OnIgniteSkillSwitched.AddDynamic(this, &UPlayerResourceListener::HandleIgniteSkillSwitched);
    // The last two delegates are bound with lambdas and therefore need no reflected handler.
    InPlayer.OnQiBarChanged.AddLambda(
        [](bool bInstant) { GResourceEvents.Add(FString::Printf(TEXT("QiBar(%d)"), int32(bInstant))); });
    InPlayer.OnBurstStrikeWindowChanged.AddLambda(
        [](bool bOpen) { GResourceEvents.Add(FString::Printf(TEXT("BurstStrike(%d)"), int32(bOpen))); });
}

// The order matters: table and configuration first, since the game and the player look the tags up
// there, then the game, the save object, the player and last the listener. A failed assertion
// leaves early and skips the test body, but TearDown still runs, so it has to cope with members
// that are still null.
void PlayerResourceTest::SetUp()
{
    GResourceEvents.Reset();
    SkillTags = NewObject<UDataTable>();
    SkillTags->SetRowStruct(SkillTagData::StaticStruct());
    for (const TCHAR* Row : Rows)
    {
        SkillTagData Data;
        // Each row gets its own tag below a test-only parent, for example
        // "Player.Skill.Passive.ResourceTest.Passive_OverHeat".
        Data.SkillTag = UGameplayTagsManager::Get().AddNativeGameplayTag(
            FName(*FString::Printf(TEXT("Player.Skill.Passive.ResourceTest.%s"), Row)));
        SkillTags->AddRow(FName(Row), Data);
    }
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SkillTagTablePath), SkillTags);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // The configuration is the class default object, shared by the whole process, so the previous
    // table is kept for TearDown to put back.
    PreviousSkillTags = Config->SkillTagData;
    Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(SkillTagTablePath));

    ASSERT_TRUE(Game.Start());
    Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
    Player = Cast<ACharacterPlayerBase>(Game.World()->SpawnActor(ScriptedResourcePlayerClass()));
    ASSERT_NE(Player, nullptr);
    Player->SetMaxHitPoint(100.0f);
    Player->SetHitPoint(100.0f);
    Player->Qi.MaxValue = 5;
    Player->Qi.SetValue(5);
    Listener = NewObject<UPlayerResourceListener>();
    Listener->ListenTo(*Player);
    // The overrides log from the spawn onwards, so spawning and filling the qi may already have
    // left entries. Emptying the log here lets a test start from silence.
    GResourceEvents.Reset();
}

void PlayerResourceTest::TearDown()
{
    Game.Stop();
    GetMutableDefault<UConfigGame>()->SkillTagData = PreviousSkillTags;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(SkillTagTablePath));
    Owned.Add(SkillTags);
    Owned.Add(Listener);
    // Listener is null when SetUp stopped early, hence the check. The list also holds the
    // configurations and catalogue entries that EquipWithConfig made.
    for (UObject* Object : Owned)
    {
        if (Object)
        {
            Object->MarkAsGarbage();
        }
    }
    GResourceEvents.Reset();
}

// An unknown row gives an invalid tag without a warning; Equip and Own turn that into a test
// failure naming the row.
FGameplayTag PlayerResourceTest::TagOf(const TCHAR* Row) const
{
    const SkillTagData* Data = SkillTags->FindRow<SkillTagData>(FName(Row), FString(), false);
    return Data ? Data->SkillTag : FGameplayTag();
}

// Works on the progression record and broadcasts nothing itself. AddUnique keeps a repeated call
// from listing the tag twice. The assertion on a bad row leaves only this helper; the calling test
// goes on.
void PlayerResourceTest::Equip(const TCHAR* Row)
{
    const FGameplayTag Tag = TagOf(Row);
    ASSERT_TRUE(Tag.IsValid()) << Row;
    SkillCharacterData& Record = Game.GameInstance()->GetProgressionDataRef().SkillCharacterData;
    Record.EquippedPassiveSkills.AddUnique(Tag);
    // A passive acts only while it is owned as well.
    if (!Record.IsOwnedSkill(Tag))
    {
        Record.AddOwnedSkill(Tag, 0, false);
    }
}

void PlayerResourceTest::Own(const TCHAR* Row)
{
    OwnedSkillData Entry;
    Entry.SkillTag = TagOf(Row);
    ASSERT_TRUE(Entry.SkillTag.IsValid()) << Row;
    Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.OwnedSkills.Add(Entry);
}

void PlayerResourceTest::EquipWithConfig(const TCHAR* Row, USkillConfigBase* Config)
{
    Owned.Add(Config);
    Equip(Row);
    const FGameplayTag Tag = TagOf(Row);
    UPassiveSkillInfo* Info = Catalogue.Catalogue->GetPassiveSkillInfo(Tag);
    if (!Info)
    {
        Info = NewObject<UPassiveSkillInfo>();
        Owned.Add(Info);
        Info->SkillTag = Tag;
        // One level entry is enough, because the helpers own skills at level 0, which reads index
        // 0.
        Info->PassiveSkillLevelInfos.SetNum(1);
        Catalogue.Catalogue->PassiveSkills.Add(Info);
        OwnedSkillData Entry;
        Entry.SkillTag = Tag;
        Game.GameInstance()->GetProgressionDataRef().SkillCharacterData.OwnedSkills.Add(Entry);
    }
    // Equipping again with another value replaces the value.
    Info->PassiveSkillLevelInfos[0].Config = Config;
}

// Wraps the number in a float configuration. Calling it again for the same row swaps the value, so
// a test can try 0.5 and then 0.999 on one charm.
void PlayerResourceTest::Equip(const TCHAR* Row, float Value)
{
    USkillConfigFloat* Config = NewObject<USkillConfigFloat>();
    Config->Value = Value;
    EquipWithConfig(Row, Config);
}

void PlayerResourceTest::EquipInteger(const TCHAR* Row, int32 Value)
{
    USkillConfigInteger* Config = NewObject<USkillConfigInteger>();
    Config->Value = Value;
    EquipWithConfig(Row, Config);
}

// Uses a fixed step instead of real time, so frame counts convert exactly: 30 frames are 0.5 s of
// game time.
void PlayerResourceTest::TickFrames(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Game.GetLoop().Tick(1.0 / 60.0);
    }
}

// Checks after each tick, so the result is the number of the first frame that ended without the
// buff, and a buff that was never active gives 1. Limit + 1 cannot be mistaken for an end on the
// last allowed frame.
int32 PlayerResourceTest::FramesUntilBuffEnds(int32 Limit)
{
    for (int32 Frame = 1; Frame <= Limit; ++Frame)
    {
        Game.GetLoop().Tick(1.0 / 60.0);
        if (!Player->IsBurningBuffActive())
        {
            return Frame;
        }
    }
    return Limit + 1;
}

// Does not empty the log: the result covers everything since the last reset.
FString PlayerResourceTest::Events() const
{
    return FString::Join(GResourceEvents, TEXT(", "));
}
