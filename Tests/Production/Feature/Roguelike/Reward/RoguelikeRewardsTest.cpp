/*
 * Checks roguelike rewards from the offer to the payout: which doors are generated, what each
 * payload grants, how a choice among options is picked, stored and reopened, and what the end
 * screen counts. The fixture starts a test game, gives its reward manager a config that each test
 * fills, and swaps the notice widget for one that records names. The manager draws and grants,
 * while the subsystem holds the RunState with pending rewards and times taken. Tests often write
 * RunState directly to stand in for a step of the run, and reset it when done. Changes to the
 * shared settings object have to be undone by the test or by TearDown.
 */
#include "../../Level/LevelTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardPayloads.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeRunEvents.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardNotify.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Names passed to the reward notice, oldest first. It is global because the recording class is
// built once and serves all tests; SetUp empties it so that no test sees another's notices.
TArray<FString> GNotices;

UClass* RecordingNotifyClass()
{
    // Built on the first call and reused afterwards. The class is rooted, since this static
    // pointer alone would not keep it from garbage collection.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetRoguelikeRewardNotify::StaticClass(),
                                       TEXT("WBP_RogueRewardNotice_C"));
        // Replaces the widget's event with one that just notes the name, which lets a test count
        // announcements and compare their text.
        Builder.Override(TEXT("ReceiveRewardGranted"),
                         [](UWidgetRoguelikeRewardNotify*, ERoguelikeRoomType, const FText& Name)
                         { GNotices.Add(Name.ToString()); });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// A reward config with the given kinds (all with a payload of their kind), and the game's reward
// manager using it with a fixed seed.
class RoguelikeRewards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GNotices.Reset();
        // Saved before it is overwritten, and replaced before the game starts, so that the
        // recording class is in place from the first frame.
        SavedNotify = GetDefault<URoguelikeSettings>()->RewardNotifyWidgetClass;
        GetMutableDefault<URoguelikeSettings>()->RewardNotifyWidgetClass =
            TSoftClassPtr<UWidgetRoguelikeRewardNotify>(RecordingNotifyClass());
        ASSERT_TRUE(Game.Start());
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
        ASSERT_NE(Roguelike, nullptr);
        Config = NewObject<URoguelikeRewardConfig>();
        Config->AddToRoot();
        // History, elite rooms and stalker rooms are switched off, so door draws are plain unless
        // a test turns one of them on.
        Config->RewardHistoryDepth = 0;
        Config->EliteRoomChance = 0.0f;
        Config->StalkerRoomChance = 0.0f;
        Rewards = Roguelike->GetRewardManager();
        Rewards->BeginRun(Config);
        // From here the manager's draws start at a fixed point, so a test run repeats exactly.
        Rewards->Reseed(2024);
    }

    void TearDown() override
    {
        // The path is set only by UseAsSettingsConfig. Without this check, a test that never
        // called it would overwrite the settings with an empty saved config.
        if (!RegisteredConfigPath.IsEmpty())
        {
            GetMutableDefault<URoguelikeSettings>()->RewardConfig = SavedRewardConfig;
            FAssetRegistry::Get().Unregister(FSoftObjectPath(RegisteredConfigPath));
        }
        Roguelike->EndRoguelikeTutorialContext();
        // The manager is given no config before Config leaves the root set, so it is not left
        // using an object that may be collected.
        Rewards->BeginRun(nullptr);
        Config->RemoveFromRoot();
        GetMutableDefault<URoguelikeSettings>()->RewardNotifyWidgetClass = SavedNotify;
    }

    // Returns the payload so that a test can adjust it: the entry holds the same object, so
    // changes still reach it. The entry itself is copied into the map, and adding a type again
    // replaces its entry. DisplayName becomes the bare enum name, such as "Exp", which the notice
    // checks rely on.
    template <class TPayload> TPayload* Add(ERoguelikeRoomType Type, float Weight = 1.0f)
    {
        RoguelikeRewardEntry Entry;
        TPayload* Payload = NewObject<TPayload>(Config);
        Entry.Payload = Payload;
        Entry.Weight = Weight;
        Entry.bUnlimited = true;
        Entry.DisplayName = FText::FromString(
            StaticEnum<ERoguelikeRoomType>()->GetNameStringByValue(static_cast<int64>(Type)));
        Config->RewardEntries.Add(Type, Entry);
        return Payload;
    }

    // Puts four kinds in: Exp, Key, TempMaxHP and Heal. That is one more than the largest door
    // set, so a kind can be ruled out and three doors still filled.
    void AddThreeKinds()
    {
        Add<URoguelikeRewardPayloadExp>(ERoguelikeRoomType::Exp);
        Add<URoguelikeRewardPayloadKey>(ERoguelikeRoomType::Key);
        Add<URoguelikeRewardPayloadTempMaxHealth>(ERoguelikeRoomType::TempMaxHP);
        Add<URoguelikeRewardPayloadRegenHealth>(ERoguelikeRoomType::Heal);
    }

    // Keeps the order of the doors, so comparing two results also compares their order.
    static TArray<ERoguelikeRoomType> Types(const TArray<RoguelikeDoorChoiceData>& Doors)
    {
        TArray<ERoguelikeRoomType> Found;
        for (const RoguelikeDoorChoiceData& Door : Doors)
        {
            Found.Add(Door.RoomType);
        }
        return Found;
    }

    // The config becomes the settings' reward config, as an asset at Path, until the test ends.
    void UseAsSettingsConfig(const TCHAR* Path)
    {
        // Being non-empty, the path also tells TearDown that there is something to undo.
        RegisteredConfigPath = Path;
        // Registering the object lets the soft pointer below resolve to Config, although no such
        // asset exists on disk.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(RegisteredConfigPath), Config);
        URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
        SavedRewardConfig = Settings->RewardConfig;
        Settings->RewardConfig = TSoftObjectPtr<URoguelikeRewardConfig>(FSoftObjectPath(RegisteredConfigPath));
    }

    FLevelTestGame Game;
    URoguelikeSubsystem* Roguelike = nullptr;
    URoguelikeRewardConfig* Config = nullptr;
    FString RegisteredConfigPath;
    TSoftObjectPtr<URoguelikeRewardConfig> SavedRewardConfig;
    URoguelikeRewardManager* Rewards = nullptr;
    TSoftClassPtr<UWidgetRoguelikeRewardNotify> SavedNotify;
};
} // namespace

TEST_F(RoguelikeRewards, PayloadsStartWithTheirDefaults)
{
    EXPECT_EQ(GetDefault<URoguelikeRewardPayloadExp>()->ExpAmount, 100);
    EXPECT_EQ(GetDefault<URoguelikeRewardPayloadKey>()->KeyAmount, 1);
    EXPECT_FLOAT_EQ(GetDefault<URoguelikeRewardPayloadRegenHealth>()->RegenFractionOfMaxHealth, 0.25f);
    EXPECT_EQ(GetDefault<URoguelikeRewardPayloadTempMaxHealth>()->MaxHealthBonusAmount, 20);
    EXPECT_EQ(GetDefault<URoguelikeRewardPayloadTempMaxQi>()->MaxQiBonusAmount, 1);
    EXPECT_FALSE(GetDefault<URoguelikeRewardPayloadExp>()->RequiresChoice());
    // The casts give the list one element type; four different pointer types could not be deduced
    // as one.
    for (const URoguelikeRewardPayload* Choice :
         {static_cast<const URoguelikeRewardPayload*>(GetDefault<URoguelikeRewardPayloadCharm>()),
          static_cast<const URoguelikeRewardPayload*>(GetDefault<URoguelikeRewardPayloadInstantSkill>()),
          static_cast<const URoguelikeRewardPayload*>(GetDefault<URoguelikeRewardPayloadIgniteSkill>()),
          static_cast<const URoguelikeRewardPayload*>(GetDefault<URoguelikeRewardPayloadUpgrade>())})
    {
        EXPECT_TRUE(Choice->RequiresChoice());
    }
    URoguelikeRewardPayloadInstantSkill* Skill = NewObject<URoguelikeRewardPayloadInstantSkill>();
    EXPECT_FALSE(Skill->GrantChoice(Game.Player(), FGameplayTag())) << "the empty tag";
}

// Worked through with a maximum of 200: 0.25 gives 50, 1.5 is clamped to 1 and gives 200, -1 is
// clamped to 0, and 0.001 gives 0.2, rounded up to 1.
TEST_F(RoguelikeRewards, HealingIsTheClampedFractionOfTheMaximumRoundedUp)
{
    const struct
    {
        float Fraction;
        float Heal;
    } Cases[] = {{0.25f, 50.0f}, {1.5f, 200.0f}, {-1.0f, 0.0f}, {0.001f, 1.0f}};
    for (const auto& Case : Cases)
    {
        EXPECT_FLOAT_EQ(URoguelikeRewardPayloadRegenHealth::HealAmount(200.0f, Case.Fraction), Case.Heal)
            << Case.Fraction;
    }
    ACharacterPlayerBase* Player = Game.Player();
    URoguelikeRewardPayloadRegenHealth* Heal = NewObject<URoguelikeRewardPayloadRegenHealth>();
    Heal->RegenFractionOfMaxHealth = 1.5f;
    // Starting at 1 hit point with a fraction above 1 shows that the grant fills the player up to
    // the maximum and no further.
    Player->SetHitPoint(1.0f);
    EXPECT_TRUE(Heal->GrantReward(Player));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint());
    EXPECT_FALSE(Heal->GrantReward(nullptr)) << "no player";
}

TEST_F(RoguelikeRewards, DoorChoicesFollowChancesLimitsAndHistory)
{
    AddThreeKinds();
    // Passed to each call and updated by it. With a history depth of 0, what earlier rounds
    // offered does not limit later ones.
    RoguelikeRunState State;
    struct FCase
    {
        const char* Name;
        float ThreeDoorChance;
        int32 Doors;
    };
    for (const FCase& Case : {FCase{"always three", 1.0f, 3}, FCase{"never three", 0.0f, 2}})
    {
        Config->ThreeDoorChance = Case.ThreeDoorChance;
        for (int32 Round = 0; Round < 5; ++Round)
        {
            const TArray<RoguelikeDoorChoiceData> Doors = Rewards->GenerateDoorChoices(State);
            EXPECT_EQ(Doors.Num(), Case.Doors) << Case.Name;
            // A set drops duplicates, so equal counts mean that no kind was offered twice.
            TSet<ERoguelikeRoomType> Distinct(Types(Doors));
            EXPECT_EQ(Distinct.Num(), Doors.Num()) << Case.Name << ": each kind once";
        }
    }

    // The same seed gives the same doors in the same order.
    Config->ThreeDoorChance = 0.5f;
    // At a chance of 0.5 the number of doors is drawn as well, so reseeding has to reproduce the
    // count along with the kinds and their order.
    Rewards->Reseed(77);
    const TArray<ERoguelikeRoomType> First = Types(Rewards->GenerateDoorChoices(State));
    Rewards->Reseed(77);
    EXPECT_EQ(Types(Rewards->GenerateDoorChoices(State)), First);

    // Used up in the run: never offered again, unless unlimited.
    Config->ThreeDoorChance = 1.0f;
    // Exp now has a limit, and the one time taken below already reaches it. Key, TempMaxHP and
    // Heal remain, so the doors can still be filled without it.
    Config->RewardEntries[ERoguelikeRoomType::Exp].bUnlimited = false;
    State.TimesTakenThisRun.Add(ERoguelikeRoomType::Exp, 1);
    for (int32 Round = 0; Round < 5; ++Round)
    {
        EXPECT_FALSE(Types(Rewards->GenerateDoorChoices(State)).Contains(ERoguelikeRoomType::Exp));
    }
    Config->RewardEntries[ERoguelikeRoomType::Exp].bUnlimited = true;
    EXPECT_EQ(Rewards->GenerateDoorChoices(State).Num(), 3);

    // One eligible kind offers no doors at all.
    Config->RewardEntries.Remove(ERoguelikeRoomType::Key);
    Config->RewardEntries.Remove(ERoguelikeRoomType::TempMaxHP);
    Config->RewardEntries.Remove(ERoguelikeRoomType::Heal);
    EXPECT_TRUE(Rewards->GenerateDoorChoices(State).IsEmpty());
}

TEST_F(RoguelikeRewards, TheLastDoorSetStaysOutOfTheNextUnlessNothingElseIs)
{
    AddThreeKinds();
    // The fifth kind matters: with two doors per set, the first set blocks two kinds and leaves
    // three, enough to fill the second set without a repeat.
    Add<URoguelikeRewardPayloadTempMaxQi>(ERoguelikeRoomType::TempMaxQi);
    Config->RewardHistoryDepth = 1;
    Config->ThreeDoorChance = 0.0f;
    RoguelikeRunState State;
    const TArray<ERoguelikeRoomType> First = Types(Rewards->GenerateDoorChoices(State));
    ASSERT_EQ(First.Num(), 2);
    EXPECT_EQ(State.RecentRewardTypes.Num(), 2);
    // Each door offered adds one record, and a fresh run state marks its records with room index
    // -1.
    EXPECT_EQ(State.RecentRewardTypes[0].RoomIndex, -1);
    const TArray<ERoguelikeRoomType> Second = Types(Rewards->GenerateDoorChoices(State));
    ASSERT_EQ(Second.Num(), 2);
    for (const ERoguelikeRoomType Type : Second)
    {
        EXPECT_FALSE(First.Contains(Type)) << "the last set is excluded";
    }
    // Every kind is recent now: the history is ignored rather than offering nothing.
    EXPECT_EQ(Rewards->GenerateDoorChoices(State).Num(), 2);
    // Three sets of two doors make six records, but depth 1 allows at most 1 * 3 = 3 of them to
    // stay.
    EXPECT_LE(State.RecentRewardTypes.Num(), 3) << "cut to the depth times three";
}

TEST_F(RoguelikeRewards, TheFirstStalkerStampMakesLaterStalkerOddsElite)
{
    AddThreeKinds();
    Config->ThreeDoorChance = 1.0f;
    // With this chance at 1 every door that can be stamped rolls a stalker, while the elite chance
    // stays 0. Any elite found below is therefore a stalker roll that was turned into an elite.
    Config->StalkerRoomChance = 1.0f;
    // The run state lives only for this one call; the fact that a stalker has been offered is kept
    // by the manager, as the last check shows.
    const TArray<RoguelikeDoorChoiceData> Doors = [&]
    {
        RoguelikeRunState State;
        return Rewards->GenerateDoorChoices(State);
    }();
    int32 Stalkers = 0;
    int32 Elites = 0;
    for (const RoguelikeDoorChoiceData& Door : Doors)
    {
        if (Door.RoomType == ERoguelikeRoomType::Heal)
        {
            EXPECT_EQ(Door.Stamp, ERoguelikeStampType::None) << "healing is never stamped";
            continue;
        }
        // A comparison adds 1 when true and 0 when false.
        Stalkers += Door.Stamp == ERoguelikeStampType::Stalker;
        Elites += Door.Stamp == ERoguelikeStampType::Elite;
    }
    EXPECT_EQ(Stalkers, 1) << "one stalker per run";
    // Three of four kinds are offered, so Heal may or may not be among them. With Heal, two doors
    // are stamped, one stalker and one elite; without it, three are, one stalker and two elites.
    EXPECT_EQ(Stalkers + Elites, Doors.Num() - (Types(Doors).Contains(ERoguelikeRoomType::Heal) ? 1 : 0));
    EXPECT_TRUE(Rewards->bStalkerOffered);
}

TEST_F(RoguelikeRewards, RoomRewardsAreGrantedByStampCountedAndAnnounced)
{
    Roguelike->BeginRoguelikeTutorialContext(Game.World());
    EXPECT_EQ(Rewards->Config, URoguelikeSettings::Get()->GetRewardConfig()) << "the context's own config";
    // Beginning the context switched the manager to the config from the settings. The test's own
    // config has to be set again, or the entries added below would not be found.
    Rewards->BeginRun(Config);
    ACharacterPlayerBase* Player = Game.Player();
    UPlayerCurrencyComponent* Currency = Player->GetPlayerCurrencyComponent();
    ASSERT_NE(Currency, nullptr);
    Add<URoguelikeRewardPayloadExp>(ERoguelikeRoomType::Exp);
    // Set through the returned payload: 2 keys, doubled behind an elite stamp, give the 4 that the
    // run counter and the notice must both show.
    Add<URoguelikeRewardPayloadKey>(ERoguelikeRoomType::Key)->KeyAmount = 2;
    // Taken as a baseline because the player may already own some. The default of 100, doubled, is
    // expected on top.
    const int32 ExpBefore = Currency->GetCurrency(EPlayerCurrencyType::Exp);

    Rewards->GrantRoomReward(ERoguelikeRoomType::Exp, ERoguelikeStampType::Elite, Player, Roguelike);
    EXPECT_EQ(Currency->GetCurrency(EPlayerCurrencyType::Exp), ExpBefore + 200) << "twice behind an elite";
    EXPECT_EQ(Roguelike->RunState.TimesTakenThisRun.FindRef(ERoguelikeRoomType::Exp), 1);
    EXPECT_EQ(GNotices, TArray<FString>({TEXT("Exp")}));

    Rewards->GrantRoomReward(ERoguelikeRoomType::Key, ERoguelikeStampType::Elite, Player, Roguelike);
    EXPECT_EQ(Roguelike->GetRunKeys(), 4);
    ASSERT_FALSE(GNotices.IsEmpty());
    EXPECT_EQ(GNotices.Last(), TEXT("Key x4")) << "the keys actually gained, announced once";
    EXPECT_EQ(GNotices.Num(), 2);

    // A failed grant still completes the reward.
    Rewards->GrantRoomReward(ERoguelikeRoomType::Exp, ERoguelikeStampType::None, nullptr, Roguelike);
    EXPECT_EQ(Roguelike->RunState.TimesTakenThisRun.FindRef(ERoguelikeRoomType::Exp), 2);
    // A kind without an entry grants nothing.
    Rewards->GrantRoomReward(ERoguelikeRoomType::Upgrade, ERoguelikeStampType::None, Player, Roguelike);
    EXPECT_FALSE(Roguelike->RunState.TimesTakenThisRun.Contains(ERoguelikeRoomType::Upgrade));
    // The stamp sets how often a reward is given: a stalker makes it five for a charm, while
    // healing stays at one whatever the stamp.
    EXPECT_EQ(Rewards->GetRewardCount(ERoguelikeRoomType::Charm, ERoguelikeStampType::Stalker), 5);
    EXPECT_EQ(Rewards->GetRewardCount(ERoguelikeRoomType::Heal, ERoguelikeStampType::Stalker), 1);
}

// The payout is tied to ActiveRunId and noted in the saved progression under BossRewardPaidRunIds.
// A call without an id pays nothing, and a second call with the same id pays nothing more.
TEST_F(RoguelikeRewards, TheBossRewardIsPaidOncePerRunIdAndSave)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const int32 SavedHealth = Settings->BossRewardMaxHealthUpgradeCount;
    const int32 SavedQi = Settings->BossRewardMaxQiUpgradeCount;
    ::CharacterProgressionData& Progression = Game.Runs().GameInstance()->GetProgressionDataRef();
    // The counter belongs to the progression data and need not start at 0, so the checks compare
    // against this value.
    const int32 HealthBefore = Progression.MaxHitPointUpgradeCount;
    Settings->BossRewardMaxHealthUpgradeCount = 2;
    // With 0 here only the health counter can move, which keeps the check to a single number.
    Settings->BossRewardMaxQiUpgradeCount = 0;
    Roguelike->GrantBossFirstClearReward();
    EXPECT_EQ(Progression.MaxHitPointUpgradeCount, HealthBefore) << "no run id";
    Roguelike->ActiveRunId = TEXT("Forest");
    Roguelike->GrantBossFirstClearReward();
    Roguelike->GrantBossFirstClearReward();
    EXPECT_EQ(Progression.MaxHitPointUpgradeCount, HealthBefore + 2) << "once";
    EXPECT_TRUE(Progression.BossRewardPaidRunIds.Contains(FName(TEXT("Forest"))));
    Roguelike->ActiveRunId = NAME_None;
    Settings->BossRewardMaxHealthUpgradeCount = SavedHealth;
    Settings->BossRewardMaxQiUpgradeCount = SavedQi;

    // Outside a run the pending reward type is set directly.
    Roguelike->SetPendingRewardTypeOutsideRun(ERoguelikeRoomType::Heal);
    EXPECT_EQ(Roguelike->RunState.PendingRewardType, ERoguelikeRoomType::Heal);
    // Leaves no pending reward behind for the game's shutdown.
    Roguelike->RunState = RoguelikeRunState();
}

namespace
{
// A choice reward whose options and grants the test decides.
class URoguelikeTestChoicePayload : public URoguelikeRewardPayload
{
    DECLARE_CLASS(URoguelikeTestChoicePayload, URoguelikeRewardPayload)
public:
    // Handed out afresh on each request, so a test can change what a reopened choice will offer
    // between two picks.
    TArray<FGameplayTag> Options;
    // Lists the tags in the order they were granted. A refused pick must leave no trace here.
    TArray<FGameplayTag> Granted;
    bool RequiresChoice() const override { return true; }
    TArray<FGameplayTag> GetChoiceOptions(UObject*) const override { return Options; }
    // Accepts any tag, so a refusal seen in a test comes from the subsystem's own check and not
    // from the payload.
    bool GrantChoice(UObject*, FGameplayTag OptionTag) override
    {
        Granted.Add(OptionTag);
        return true;
    }
};
IMPLEMENT_CLASS(URoguelikeTestChoicePayload, "/Script/ProductionTests") {}
} // namespace

TEST_F(RoguelikeRewards, PicksOfAnOpenChoiceAreCheckedRepeatedAndCompleted)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag A = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeChoice.A"));
    const FGameplayTag B = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeChoice.B"));
    const FGameplayTag C = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeChoice.C"));
    URoguelikeTestChoicePayload* Payload = Add<URoguelikeTestChoicePayload>(ERoguelikeRoomType::Charm);
    Payload->Options = {A, B};
    // The settings now resolve to the same Config that the manager holds, so the payload is found
    // through either of them.
    UseAsSettingsConfig(TEXT("/Game/Data/DA_RogueChoiceRewards.DA_RogueChoiceRewards"));

    ACharacterPlayerBase* Player = Game.Player();
    Roguelike->RewardChoiceWidget = CreateWidget<UChooseCharmWidget>(Game.World()->GetFirstPlayerController(),
                                                                     UChooseCharmWidget::StaticClass());
    ASSERT_NE(Roguelike->RewardChoiceWidget, nullptr);
    // Type, pick count and options together describe an open choice. They are set by hand, as if
    // the screen had been opened for a reward with two picks.
    Roguelike->RunState.PendingRewardType = ERoguelikeRoomType::Charm;
    Roguelike->RunState.PendingRewardPickCount = 2;
    Roguelike->RunState.PendingRewardOptions = {A, B};
    Player->DisableAllInput();

    // The pick is checked against PendingRewardOptions before anything is granted: C is a valid
    // tag but not on offer, so the call fails and the payload is never asked.
    EXPECT_FALSE(Roguelike->ApplyPickedRewardOption(C)) << "not offered";
    EXPECT_TRUE(Payload->Granted.IsEmpty());
    // The first of two picks: the choice reopens with fresh options once the screen is gone.
    Payload->Options = {B, C};
    // The first pick lowers the count from 2 to 1 and replaces the stored options with the
    // payload's new ones. The reward does not count as taken until the last pick.
    EXPECT_TRUE(Roguelike->ApplyPickedRewardOption(A));
    EXPECT_EQ(Roguelike->RunState.PendingRewardPickCount, 1);
    EXPECT_EQ(Roguelike->RunState.PendingRewardOptions, TArray<FGameplayTag>({B, C}));
    EXPECT_FALSE(Roguelike->RunState.TimesTakenThisRun.Contains(ERoguelikeRoomType::Charm));
    // Input is not given back within the pick itself; the checks need these frames for the old
    // screen to go first.
    Game.TickFrames(2);
    EXPECT_TRUE(Player->IsEnableAllInput()) << "input back once the old screen left";

    // The last pick completes the reward.
    Roguelike->RewardChoiceWidget = CreateWidget<UChooseCharmWidget>(Game.World()->GetFirstPlayerController(),
                                                                     UChooseCharmWidget::StaticClass());
    Roguelike->RunState.PendingRewardType = ERoguelikeRoomType::Charm;
    Roguelike->RunState.PendingRewardOptions = {B, C};
    Player->DisableAllInput();
    // The screen paused the game and took the keys for the menu, as it does once it is shown.
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Game.World()->GetFirstPlayerController());
    ASSERT_NE(Controller, nullptr);
    // The pause and the menu input mode are set up here so that there is something for the last
    // pick to undo; without them the two checks after it would prove nothing.
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, true, true);
    ASSERT_TRUE(Game.World()->IsPaused());
    EXPECT_TRUE(Roguelike->ApplyPickedRewardOption(C));
    EXPECT_FALSE(Game.World()->IsPaused()) << "the game plays on after the last pick";
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    // One grant per accepted pick, in order. The early refusal of C is missing from the list; the
    // C in it comes from the last pick.
    EXPECT_EQ(Payload->Granted, TArray<FGameplayTag>({A, C}));
    // Max is the value that stands for no pending reward.
    EXPECT_EQ(Roguelike->RunState.PendingRewardType, ERoguelikeRoomType::Max);
    // Two picks of one choice count as one reward taken, which matters for kinds with a limit per
    // run.
    EXPECT_EQ(Roguelike->RunState.TimesTakenThisRun.FindRef(ERoguelikeRoomType::Charm), 1);
    EXPECT_EQ(Roguelike->RewardChoiceWidget, nullptr);
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(Roguelike->ApplyPickedRewardOption(A)) << "no open choice: nothing to refuse";

    Roguelike->RunState = RoguelikeRunState();
}

// Each of the three lists of equipped skills holds one pool tag: A as a charm, B as a temporary
// charm, C as a plain passive. D is in none of them and must stay, with its weight of 4 unchanged.
TEST_F(RoguelikeRewards, TheCharmPoolLeavesOutWhatTheSkillDataEquips)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag A = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikePool.A"));
    const FGameplayTag B = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikePool.B"));
    const FGameplayTag C = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikePool.C"));
    const FGameplayTag D = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikePool.D"));
    Config->CharmWeightPool = {{A, 1.0f}, {B, 2.0f}, {C, 3.0f}, {D, 4.0f}};
    SkillCharacterData Skills;
    Skills.EquippedCharmPassiveSkills = {A};
    Skills.TemporaryEquippedCharmPassiveSkills = {B};
    Skills.EquippedPassiveSkills = {C};
    const TArray<TPair<FGameplayTag, float>> Pool = URoguelikeRewardManager::BuildCharmPool(Config, Skills);
    ASSERT_EQ(Pool.Num(), 1);
    EXPECT_EQ(Pool[0].Key, D);
    EXPECT_FLOAT_EQ(Pool[0].Value, 4.0f);
    EXPECT_EQ(URoguelikeRewardManager::BuildCharmPool(Config, SkillCharacterData()).Num(), 4)
        << "nothing equipped: the whole pool, in its order";
    // A missing config gives an empty pool and not a failure.
    EXPECT_TRUE(URoguelikeRewardManager::BuildCharmPool(nullptr, Skills).IsEmpty());
}

// Completing a skill reward keeps the choice screen and its controller until the screen closes, so
// that the loadout can follow it. A charm reward keeps neither.
TEST_F(RoguelikeRewards, ASkillRewardOpensTheLoadoutOnceItsChoiceScreenHasClosed)
{
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    APlayerController* Controller = Game.World()->GetFirstPlayerController();
    const RoguelikeRewardEntry Entry;
    struct FCase
    {
        const char* Name;
        ERoguelikeRoomType Type;
        bool bLoadout;
    };
    const FCase Cases[] = {
        {"an instant skill", ERoguelikeRoomType::InstantSkill, true},
        {"an ignite skill", ERoguelikeRoomType::IgniteSkill, true},
        {"a charm", ERoguelikeRoomType::Charm, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UChooseCharmWidget* Screen = CreateWidget<UChooseCharmWidget>(Controller, UChooseCharmWidget::StaticClass());
        ASSERT_NE(Screen, nullptr);
        Roguelike->RewardChoiceWidget = Screen;
        Roguelike->CompleteReward(Case.Type, Player, Entry);
        // One comparison covers both outcomes: the reference must be this screen for the two skill
        // kinds and must not be for the charm.
        EXPECT_EQ(Roguelike->SkillLoadoutWidget.Get() == Screen, Case.bLoadout);
        EXPECT_EQ(Roguelike->SkillLoadoutController.Get() == Cast<AControllerPlayerBase>(Controller), Case.bLoadout);
        // The subsystem's own reference is dropped before the screen closes, so what happens on
        // closing has to work from the loadout references alone.
        Roguelike->RewardChoiceWidget = nullptr;
        Screen->CloseWidget();
        EXPECT_FALSE(Roguelike->SkillLoadoutWidget.IsValid()) << "the close took the references";
        EXPECT_FALSE(Roguelike->SkillLoadoutController.IsValid());
        // A binding left on the closed screen could run the loadout step a second time.
        EXPECT_FALSE(Screen->OnCharmWidgetClosed.IsBound()) << "and removed its binding";
    }
    // Without a player nothing is remembered.
    Roguelike->RewardChoiceWidget = CreateWidget<UChooseCharmWidget>(Controller, UChooseCharmWidget::StaticClass());
    Roguelike->CompleteReward(ERoguelikeRoomType::InstantSkill, nullptr, Entry);
    EXPECT_FALSE(Roguelike->SkillLoadoutWidget.IsValid());
    Roguelike->RewardChoiceWidget = nullptr;
    Roguelike->RunState = RoguelikeRunState();
}

// Goes through the settings class step by step: none set, a plain user widget, and a screen of the
// right kind. The first two give null instead of a widget that could not be used.
TEST_F(RoguelikeRewards, TheBiomeCharmScreenOpensThroughThePlayersControllerOrNotAtAll)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const TSoftClassPtr<UUserWidget> Saved = Settings->SelectCharmWidgetClass;
    Settings->SelectCharmWidgetClass = nullptr;
    EXPECT_EQ(Roguelike->ShowSelectCharmWidget(), nullptr) << "no class";
    Settings->SelectCharmWidgetClass = TSoftClassPtr<UUserWidget>(UUserWidget::StaticClass());
    EXPECT_EQ(Roguelike->ShowSelectCharmWidget(), nullptr) << "a class that is no navigable screen";
    Settings->SelectCharmWidgetClass = TSoftClassPtr<UUserWidget>(UChooseCharmWidget::StaticClass());
    UUserWidget* Shown = Roguelike->ShowSelectCharmWidget();
    ASSERT_NE(Shown, nullptr);
    EXPECT_TRUE(Shown->IsA<UChooseCharmWidget>());
    EXPECT_TRUE(Shown->IsInViewport());
    // The screen was really added to the viewport, so it is taken off again before the class
    // setting is restored.
    Shown->RemoveFromParent();
    Settings->SelectCharmWidgetClass = Saved;
}

namespace
{
// The rewards with a skill catalogue in place before the world starts, so that a choice screen
// gets cards for its options.
class RoguelikeRewardsWithSkills : public RoguelikeRewards
{
protected:
    // As a member it is built before SetUp runs, and so before the game starts there. It is also
    // destroyed before the base fixture's Game, which means the catalogue has to outlast only what
    // happens up to the end of TearDown.
    FScopedSkillCatalogue Catalogue;
};
} // namespace

TEST_F(RoguelikeRewardsWithSkills, SixOptionsCappedAtThreeReopenTheSameAfterTheRunSlotIsReloaded)
{
    using namespace SkillTestTags;
    const TArray<FGameplayTag> Six = {Dash.GetTag(),  Blaze.GetTag(), Vigor.GetTag(),
                                      Ember.GetTag(), Frost.GetTag(), Unknown.GetTag()};
    URoguelikeTestChoicePayload* Payload = Add<URoguelikeTestChoicePayload>(ERoguelikeRoomType::Charm);
    Payload->Options = Six;
    // A reference into the config's map: adding another entry after this point could move the
    // entries and leave it dangling.
    RoguelikeRewardEntry& Entry = Config->RewardEntries.FindChecked(ERoguelikeRoomType::Charm);
    Entry.MaxChoiceOptions = 3;
    UseAsSettingsConfig(TEXT("/Game/Data/DA_RogueReopenRewards.DA_RogueReopenRewards"));
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const TSoftClassPtr<UChooseCharmWidget> SavedChoice = Settings->RewardChoiceWidgetClass;
    Settings->RewardChoiceWidgetClass = TSoftClassPtr<UChooseCharmWidget>(UChooseCharmWidget::StaticClass());
    // The run slot's name is derived from the current save slot, so a save has to be set before
    // UpdateRunSlotName. Without a name the state could not be written and read back below.
    Game.Runs().GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
    Roguelike->UpdateRunSlotName();
    ASSERT_FALSE(Roguelike->RunSlotName.IsNone());
    // The option draw depends on the run seed, so it is fixed here.
    Roguelike->RunState.RunSeed = 7;
    // Clears the reference as well as the widget, so that a later check for a screen can only be
    // met by a newly opened one.
    const auto CloseScreen = [this]
    {
        if (Roguelike->RewardChoiceWidget)
        {
            Roguelike->RewardChoiceWidget->RemoveFromParent();
            Roguelike->RewardChoiceWidget = nullptr;
        }
    };

    int32 Writes = 0;
    // Counts slot writes during the one ShowRewardChoice call. The handler is removed right after
    // it, which keeps later writes out of the count and ends the handler's hold on the local
    // Writes.
    const FDelegateHandle Counting = FRoguelikeRunEvents::OnAnyNotice().AddLambda(
        [&Writes](const URoguelikeSubsystem*, const FRoguelikeRunNotice& Notice)
        { Writes += Notice.Kind == ERoguelikeRunNotice::SlotWritten ? 1 : 0; });
    Roguelike->ShowRewardChoice(ERoguelikeRoomType::Charm, Entry, 1);
    FRoguelikeRunEvents::OnAnyNotice().Remove(Counting);
    EXPECT_EQ(Writes, 1) << "the pending reward is written once, with its options";
    ASSERT_NE(Roguelike->RewardChoiceWidget, nullptr);
    const TArray<FGameplayTag> First = Roguelike->RunState.PendingRewardOptions;
    ASSERT_EQ(First.Num(), 3);
    for (const FGameplayTag& Option : First)
    {
        EXPECT_TRUE(Six.Contains(Option)) << *Option.ToString();
        // Each drawn option must match exactly one element, itself; a repeated option would give
        // 2.
        EXPECT_EQ(First.FilterByPredicate([&](const FGameplayTag& Other) { return Other == Option; }).Num(), 1);
    }

    // A level load: the screen is gone and the state comes back from the run slot.
    CloseScreen();
    // The state in memory is wiped first, so the type and options checked next can only have come
    // from the slot.
    Roguelike->RunState = RoguelikeRunState();
    Roguelike->LoadRunState();
    EXPECT_EQ(Roguelike->RunState.PendingRewardType, ERoguelikeRoomType::Charm);
    EXPECT_EQ(Roguelike->RunState.PendingRewardOptions, First);
    // A fresh draw would see other options now; the stored ones are offered again.
    Payload->Options = {Six[5], Six[4], Six[3], Six[2], Six[1], Six[0]};
    Roguelike->ShowRewardChoice(ERoguelikeRoomType::Charm, Entry, Roguelike->RunState.PendingRewardPickCount);
    EXPECT_NE(Roguelike->RewardChoiceWidget, nullptr);
    EXPECT_EQ(Roguelike->RunState.PendingRewardOptions, First);

    // Without stored options the same run seed and times taken draw the same three again.
    CloseScreen();
    // The original order has to return before the redraw, because the same seed repeats the
    // positions drawn and not the tags.
    Payload->Options = Six;
    // Empty stored options are what makes ShowRewardChoice draw again.
    Roguelike->RunState.PendingRewardOptions.Reset();
    Roguelike->ShowRewardChoice(ERoguelikeRoomType::Charm, Entry, 1);
    EXPECT_EQ(Roguelike->RunState.PendingRewardOptions, First);

    CloseScreen();
    if (ACharacterPlayerBase* Player = Game.Player())
    {
        Player->EnableAllInput();
    }
    // Removes the run's state while the slot name is still set; the name is cleared afterwards so
    // that nothing more is tied to this slot.
    Roguelike->DiscardRunState();
    Roguelike->RunSlotName = NAME_None;
    Settings->RewardChoiceWidgetClass = SavedChoice;
}

TEST_F(RoguelikeRewards, TheEndScreenCountsTheCollectionBeforeAndAfterTheRun)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag Known = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Known"));
    const FGameplayTag Won = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Won"));
    const FGameplayTag Both = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Both"));
    const FGameplayTag Never = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Never"));
    const FGameplayTag Skill = Tags.AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Skill"));
    // Four charms here and one instant skill below make up the tracked five, so each skill is
    // worth 20 percent.
    Config->CharmWeightPool = {{Known, 1.0f}, {Won, 1.0f}, {Both, 1.0f}, {Never, 1.0f}};
    URoguelikeRewardPayloadInstantSkill* Instant =
        Add<URoguelikeRewardPayloadInstantSkill>(ERoguelikeRoomType::InstantSkill);
    Instant->SkillPool.AddTag(Skill);
    UseAsSettingsConfig(TEXT("/Game/Data/DA_RogueEndRewards.DA_RogueEndRewards"));
    // A reference to the live progression data, not a copy. The whole structure is saved in the
    // next line and written back at the end.
    SkillCharacterData& Skills = Game.Runs().GameInstance()->GetProgressionDataRef().SkillCharacterData;
    const SkillCharacterData SavedSkills = Skills;
    Skills.DiscoverySkills = {Known, Both};
    Skills.AddOwnedSkill(Won, 0, true);
    Skills.AddOwnedSkill(Both, 0, true);
    Skills.AddOwnedSkill(Skill, 0, true);
    // Never is owned too, but with the last argument false, and it shows up in neither the before
    // count nor the after count.
    Skills.AddOwnedSkill(Never, 0, false);

    // Five tracked skills: before, 2 (Known, Both); after, 4 (and Won, Skill), the run's new ones.
    const RoguelikeEndScreenData Victory = Roguelike->BuildEndScreenData(true);
    EXPECT_TRUE(Victory.bVictory);
    EXPECT_FLOAT_EQ(Victory.RunTimeSeconds, 0.0f) << "no start stamp";
    EXPECT_FALSE(Victory.bIsPersonalBest);
    EXPECT_EQ(Victory.CharmSkillData.TotalCount, 4);
    EXPECT_EQ(Victory.CharmSkillData.AfterCount, 3);
    // Both was won in this run as well but had been discovered earlier, so only Won is new.
    EXPECT_EQ(Victory.CharmSkillData.NewSkillsThisRun, TArray<FGameplayTag>({Won}));
    EXPECT_EQ(Victory.InstantSkillData.TotalCount, 1);
    EXPECT_EQ(Victory.InstantSkillData.AfterCount, 1);
    EXPECT_EQ(Victory.IgniteSkillData.TotalCount, 0) << "no ignite entry";
    // 2 of 5 skills make 40 percent before the run and 4 of 5 make 80 percent after it; the totals
    // span charms and instant skills together.
    EXPECT_FLOAT_EQ(Victory.SkillPercentBefore, 40.0f);
    EXPECT_FLOAT_EQ(Victory.SkillPercentAfter, 80.0f);

    const RoguelikeEndScreenData Defeat = Roguelike->BuildEndScreenData(false);
    // After a defeat the after figures fall back to what was known before: the charms count 2
    // (Known and Both), the instant skill 0, and both percentages are 40.
    EXPECT_FLOAT_EQ(Defeat.SkillPercentAfter, Defeat.SkillPercentBefore) << "a lost run keeps nothing";
    EXPECT_EQ(Defeat.CharmSkillData.AfterCount, 2);
    EXPECT_EQ(Defeat.InstantSkillData.AfterCount, 0);
    EXPECT_EQ(Defeat.CharmSkillData.NewSkillsThisRun, TArray<FGameplayTag>({Won})) << "still listed";

    Skills = SavedSkills;
}
