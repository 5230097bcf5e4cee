/*
 * Types cheat commands into a running level and checks whom they hit, with what damage, and what
 * they report. Listeners on each character's get-hit event write every offered hit as a line of
 * text, so most tests run a command and compare those lines. The recorder takes no hit points
 * away, so characters survive even a 999999 hit unless a test adds a listener that removes them.
 * Two further tests cover how a combat room is destroyed and saved, and one covers enemies kept in
 * a pool.
 */
#include "../Level/LevelTestSupport.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Cheats/ProductionGameModeBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

namespace
{
// A running level with the player, three enemies (the first two spawned by the player's combat
// room) and a log of every hit offered to their get-hit, one line per hit:
// "<who> <damage> <attack type> <knockback> <direction or -> <guard ratio> <guard amplifier>".
class GameModeDamageCheatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        ASSERT_NE(Game.Player(), nullptr);
        Room = Game.World()->SpawnActor<ACombatRoom>();
        ASSERT_NE(Room, nullptr);
        Room->UniqueID = TEXT("Room_Cheats");
        for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
        {
            ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
            ASSERT_NE(Enemy, nullptr);
            Enemies.Add(Enemy);
            Record(Enemy, Name);
        }
        // Only A and B are members. C stays outside the room, which is what separates the cheats
        // for all enemies from those for the room.
        Room->SpawnedMembers = {Enemies[0], Enemies[1]};
        Game.Player()->CurrentCombatRoom = Room;
        Record(Game.Player(), TEXT("Player"));
    }

    // Binds a listener that turns each hit on the character into one line of Hits. It leaves the
    // damage result and the hit points untouched, so the same character can be hit again by the
    // next command.
    void Record(ACharacterBase* Character, const FString& Name)
    {
        Character->OnGetHit.AddLambda(
            [this, Name](const FHitResult&, const DamageProperty& Damage, DamageResult&)
            {
                // The direction counts only when the override flag is set. Otherwise a dash is
                // written, so a hit without a direction can't be mistaken for one whose direction
                // has the value 0.
                const FString Direction =
                    Damage.bIsOverrideDamageDirection
                        ? FString::Printf(TEXT("%d"), int32(Damage.OverrideDamageDirection))
                        : FString(TEXT("-"));
                // The order differs from that of the typed arguments, which run amount, knockback,
                // direction, attack type. "PlayerTakeDamage 25 Heavy Left Grab" is logged as
                // "Player 25 6 2 3 0 1": attack type 6 (Grab) comes before knockback 2 (Heavy) and
                // direction 3 (Left).
                Hits.Add(FString::Printf(TEXT("%s %.0f %d %d %s %.0f %.0f"), *Name, Damage.AttackDamage,
                                         int32(Damage.AttackType), int32(Damage.KnockbackLevel), *Direction,
                                         Damage.DamageHPToGuardPointRatio, Damage.GuardDamageAmplifier));
            });
    }

    // Goes through the same command parsing as a typed line, so argument names and ranges are
    // tested along with the cheat itself.
    void Run(const FString& Line) { Game.Runs().GetLoop().Exec(Line, *GLog); }

    AProductionGameModeBase* GameMode() const { return AProductionGameModeBase::GetInstance(Game.World()); }

    FLevelTestGame Game;
    ACombatRoom* Room = nullptr;
    TArray<ACharacterAIBase*> Enemies;
    TArray<FString> Hits;
};
} // namespace

// Arrays are compared whole, so the order of hits matters. The cheats for all enemies go A, B, C,
// while those for the room take its members from last to first, B then A.
TEST_F(GameModeDamageCheatsTest, EachCheatHitsItsTargetsInOrderWithItsRecord)
{
    struct FCase
    {
        const TCHAR* Line;
        // Whether the player's current room is set while the command runs. The room cheats find
        // their targets through it and hit nobody without it, although the room and its members
        // still exist. KillAllEnemies doesn't need it.
        bool bInRoom;
        TArray<FString> Expected;
    };
    const FCase Cases[] = {
        {TEXT("PlayerTakeDamage 25 Heavy Left Grab"), true, {TEXT("Player 25 6 2 3 0 1")}},
        {TEXT("Suicide"), true, {TEXT("Player 999999 2 0 - 0 1")}},
        {TEXT("AllEnemiesTakeDamage 7 Normal Backward Heavy"),
         true,
         {TEXT("A 7 1 1 2 0 1"), TEXT("B 7 1 1 2 0 1"), TEXT("C 7 1 1 2 0 1")}},
        {TEXT("KillAllEnemies"),
         false,
         {TEXT("A 999999 2 0 - 0 1"), TEXT("B 999999 2 0 - 0 1"), TEXT("C 999999 2 0 - 0 1")}},
        {TEXT("EnemiesInCombatRoomTakeDamage 5 KnockDown Right Normal"),
         true,
         {TEXT("B 5 0 3 4 0 1"), TEXT("A 5 0 3 4 0 1")}},
        {TEXT("KillEnemiesInCombatRoom"), true, {TEXT("B 999999 2 0 - 0 1"), TEXT("A 999999 2 0 - 0 1")}},
        {TEXT("GuardBreakAllEnemiesInCombatRoom"),
         true,
         {TEXT("B 1 2 0 - 1 999999"), TEXT("A 1 2 0 - 1 999999")}},
        {TEXT("KillEnemiesInCombatRoom"), false, {}},
        {TEXT("GuardBreakAllEnemiesInCombatRoom"), false, {}},
        {TEXT("EnemiesInCombatRoomTakeDamage 5 Normal Forward Normal"), false, {}},
        // Scripts only: typed at the console it is no command.
        {TEXT("OnPlayerTakeDamage 5 Normal Forward Normal"), true, {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        Game.Player()->CurrentCombatRoom = Case.bInRoom ? Room : nullptr;
        Hits.Reset();
        Run(Case.Line);
        EXPECT_EQ(Hits, Case.Expected);
    }
    Hits.Reset();
    // Called directly, the function does hit the player, unlike the console line of the same name
    // in the table.
    GameMode()->OnPlayerTakeDamage(3, EKnockbackLevel::Normal, ESimpleDirection::Above, EAttackType::Heavy);
    EXPECT_EQ(Hits, TArray<FString>{TEXT("Player 3 1 1 5 0 1")});
}

// Each of the three enemies plays a different part: A loses its hit points to the kill, B is dead
// beforehand, and C is hit but keeps its hit points. The report must therefore count 2 hit and 1
// died.
TEST_F(GameModeDamageCheatsTest, KillAllEnemiesHitsTheLivingWithPureDamageAndTellsHowManyDied)
{
    TArray<bool> Pure;
    for (ACharacterAIBase* Enemy : Enemies)
    {
        Enemy->OnGetHit.AddLambda([&Pure](const FHitResult&, const DamageProperty& Damage, DamageResult&)
                                  { Pure.Add(Damage.bIsPureDamage); });
    }
    // The first takes the kill as a state that resolves hits would; the others resolve it as a miss
    // (as a guard or a defence would leave an enemy standing).
    Enemies[0]->OnGetHit.AddLambda([this](const FHitResult&, const DamageProperty& Damage, DamageResult&)
                                   { Enemies[0]->RemoveHitPoint(Damage.AttackDamage); });
    // With no hit points left, B counts as dead before the command starts, so it must be skipped
    // and left out of both totals.
    Enemies[1]->SetHitPoint(0.0f);
    // Drops what setting up the level logged, so the message found below comes from this command.
    Game.Runs().Log().Clear();
    Run(TEXT("KillAllEnemies"));
    EXPECT_EQ(Pure, (TArray<bool>{true, true})) << "the dead enemy is not hit again";
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("KillAllEnemies: hit 2 enemies for 999999: 1 died")))
        << *Game.Runs().Log().Text();
}

// Looks at the hit from inside the listener, because the damage result is checked in the state it
// has before anything resolves it. The target must already be filled in there, and the player is
// both target and damage owner.
TEST_F(GameModeDamageCheatsTest, CheatHitReachesGetHitAsAPlayerHitCarryingTheCheatTag)
{
    ACharacterPlayerBase* Player = Game.Player();
    bool bReached = false;
    Player->OnGetHit.AddLambda(
        [&](const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result)
        {
            bReached = true;
            // The hit comes from a command and not from a collision, so it names no actor.
            // Listeners must cope with a null actor here.
            EXPECT_EQ(HitResult.GetActor(), nullptr);
            EXPECT_TRUE(Damage.HitTags.HasTagExact(TAG_Developer_Attack_Cmd));
            EXPECT_EQ(Damage.HitTags.Num(), 1);
            EXPECT_EQ(Damage.DamageOwner.Get(), Player);
            EXPECT_FALSE(Damage.bCanTakeDeflectByTarget);
            EXPECT_EQ(Result.DamagedActor.Get(), Player);
            EXPECT_EQ(Result.DamageOwner.Get(), Player);
            EXPECT_TRUE(Result.HitTags.HasTagExact(TAG_Developer_Attack_Cmd));
            EXPECT_EQ(Result.Resolve, EDamageResolve::Miss) << "the active state resolves it";
            Player->RemoveHitPoint(Damage.AttackDamage); // as a state that takes the hit would
        });
    GEngine->ClearOnScreenDebugMessages();
    Run(TEXT("DebugDamagePlayer 30"));
    // The expectations inside the listener run only if the hit arrives. Without this check, a
    // cheat that hit nobody would pass them unnoticed.
    EXPECT_TRUE(bReached);
    EXPECT_EQ(Hits, TArray<FString>{TEXT("Player 30 2 1 1 0 1")});
    const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
    ASSERT_FALSE(Messages.IsEmpty());
    EXPECT_EQ(Messages[0].Message, TEXT("DebugDamagePlayer: dealt 30"));
    EXPECT_EQ(Messages[0].DisplayColor, FColor(255, 255, 0));
    EXPECT_FLOAT_EQ(Messages[0].TimeToDisplay, 5.0f);
}

// Separates three outcomes: a refused amount gives the usage line and no hit, an accepted hit that
// changes nothing gives the reason, and a hit that lands gives the amount dealt. 2147483648 is one
// more than a signed 32-bit integer holds, so it is refused and must not wrap round. 0 is accepted
// and offered as a hit, but is reported as dealing nothing.
TEST_F(GameModeDamageCheatsTest, DebugDamagePlayerDealsOnlyAmountsInRangeAndSaysWhatStoppedIt)
{
    ACharacterPlayerBase* Player = Game.Player();
    bool bTakesHits = false;
    Player->OnGetHit.AddLambda(
        [&](const FHitResult&, const DamageProperty& Damage, DamageResult&)
        {
            // Stands in for an active state that takes the hit. It respects god mode, so the cheat
            // sees unchanged hit points in that case too and has to tell the two reasons apart.
            if (bTakesHits && Player->CanTakeHitPointDamage())
            {
                Player->RemoveHitPoint(Damage.AttackDamage);
            }
        });
    const FString Usage = TEXT("DebugDamagePlayer: usage DebugDamagePlayer <amount>");
    struct FCase
    {
        const TCHAR* Line;
        bool bTakesHits;
        bool bGodMode;
        FString Message;
        bool bHit;
    };
    const FCase Cases[] = {
        {TEXT("DebugDamagePlayer 3000000000"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer 2147483648"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer -5"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer 2.5"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer ten"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer"), true, false, Usage, false},
        {TEXT("DebugDamagePlayer 4"), false, false,
         TEXT("DebugDamagePlayer: hit points unchanged (the player's active state did not take the hit)"),
         true},
        {TEXT("DebugDamagePlayer 4"), true, true,
         TEXT("DebugDamagePlayer: hit points unchanged (god mode is on)"), true},
        {TEXT("DebugDamagePlayer 0"), true, false,
         TEXT("DebugDamagePlayer: hit points unchanged (an amount of 0 deals nothing)"), true},
        {TEXT("DebugDamagePlayer 4"), true, false, TEXT("DebugDamagePlayer: dealt 4"), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        bTakesHits = Case.bTakesHits;
        // God mode is expressed as the player being unable to lose hit points, hence the negation.
        // It is set for every case, so the one god mode case doesn't affect those after it.
        Player->SetCanTakeHitPointDamage(!Case.bGodMode);
        Player->ResetHitPoint();
        Hits.Reset();
        // The message count below has to cover this case alone, so the previous answer is removed
        // first.
        GEngine->ClearOnScreenDebugMessages();
        Run(Case.Line);
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        ASSERT_EQ(Messages.Num(), 1) << "one answer line";
        EXPECT_EQ(Messages[0].Message, Case.Message);
        EXPECT_EQ(Hits.Num(), Case.bHit ? 1 : 0) << "a refused amount deals nothing";
    }
}

// A hit may destroy a target that is still waiting its turn. In the first command A's hit destroys
// C, leaving A and B. In the second, which goes from last to first, B's hit destroys A, leaving
// only B.
TEST_F(GameModeDamageCheatsTest, EnemyDestroyedByAnEarlierHitIsNotHitAgain)
{
    Enemies[0]->OnGetHit.AddLambda([this](const FHitResult&, const DamageProperty&, DamageResult&)
                                   { Enemies[2]->Destroy(); });
    Run(TEXT("KillAllEnemies"));
    EXPECT_EQ(Hits, (TArray<FString>{TEXT("A 999999 2 0 - 0 1"), TEXT("B 999999 2 0 - 0 1")}));
    Hits.Reset();
    Enemies[1]->OnGetHit.AddLambda([this](const FHitResult&, const DamageProperty&, DamageResult&)
                                   { Enemies[0]->Destroy(); });
    Run(TEXT("KillEnemiesInCombatRoom"));
    EXPECT_EQ(Hits, TArray<FString>{TEXT("B 999999 2 0 - 0 1")});
}

// The room and its two members go, while the saved record stays and marks the room as passed.
TEST_F(GameModeDamageCheatsTest, ClearCombatRoomDestroysTheRoomAndItsMembersAndKeepsItPassed)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    // Gives the room a saved record beforehand, under the same ID that the lookup below uses.
    GameInstance->AddCurrentCombatZoneData(Room->UniqueID, CombatRoomSaveData());
    Room->bMembersPlaced = true;
    Run(TEXT("ClearCombatRoom"));
    EXPECT_TRUE(Room->IsActorBeingDestroyed());
    EXPECT_TRUE(Enemies[0]->IsActorBeingDestroyed());
    EXPECT_TRUE(Enemies[1]->IsActorBeingDestroyed());
    EXPECT_FALSE(Enemies[2]->IsActorBeingDestroyed()) << "not a member";
    EXPECT_FALSE(Game.Player()->IsPlayerInCombatRoom());
    const CombatRoomSaveData* Saved =
        GameInstance->CurrentLevelProgressionSaveData.CombatZoneData.Find(FName(TEXT("Room_Cheats")));
    ASSERT_NE(Saved, nullptr);
    EXPECT_TRUE(Saved->bIsPass);
    EXPECT_TRUE(Saved->bSummonCacheMonster);
    // The members are removed without being hit, so no damage listener hears of it.
    EXPECT_TRUE(Hits.IsEmpty());
    // Outside a room there is nothing to clear.
    Run(TEXT("ClearCombatRoom"));
    EXPECT_FALSE(Enemies[2]->IsActorBeingDestroyed());
}

TEST(CombatRoomDestroy, RoomThatSavesNothingOnlyEndsItself)
{
    FLevelTestGame Game;
    ASSERT_TRUE(Game.Start());
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ACharacterAIBase* Member = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Room, nullptr);
    ASSERT_NE(Member, nullptr);
    Room->UniqueID = TEXT("Room_Unsaved");
    // With this set, the room still marks itself as passed, but the record stored in the game
    // instance must stay as it was.
    Room->bDontSaveCombtRoom = true;
    Room->SpawnedMembers = {Member};
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    GameInstance->AddCurrentCombatZoneData(Room->UniqueID, CombatRoomSaveData());
    Room->DestroyCombatZone(false);
    EXPECT_TRUE(Room->bIsPassed);
    EXPECT_TRUE(Room->IsActorBeingDestroyed());
    EXPECT_FALSE(Member->IsActorBeingDestroyed()) << "members stay without bIsDestroyMember";
    // The record was added above, so indexing the map finds it. Indexing a missing key would be an
    // error.
    EXPECT_FALSE(GameInstance->CurrentLevelProgressionSaveData.CombatZoneData[Room->UniqueID].bIsPass);
}

// The enemies a level's pool keeps switched off are not in play: the kill cheat leaves them
// alone (a member hit while off would come out of the pool unable to lose hit points), and one
// drawn afterwards is hit like any other.
TEST_F(GameModeDamageCheatsTest, KillAllEnemiesLeavesThePoolsIdleMembersAndHitsThemOnceDrawn)
{
    ACharacterPoolActor* Pool = Game.World()->SpawnActor<ACharacterPoolActor>();
    ASSERT_NE(Pool, nullptr);
    Pool->PrewarmPool(ACharacterAIBase::StaticClass(), 2);
    const ::PoolObject* Members = Pool->PoolActors.Find(ACharacterAIBase::StaticClass());
    ASSERT_TRUE(Members && Members->Object.Num() == 2);
    auto* First = Cast<ACharacterAIBase>(Members->Object[0].Get());
    auto* Second = Cast<ACharacterAIBase>(Members->Object[1].Get());
    ASSERT_TRUE(First && Second);
    // Both members are recorded before either is drawn, so a hit on the idle one would show up in
    // the log instead of going unseen.
    Record(First, TEXT("First"));
    Record(Second, TEXT("Second"));
    // The check itself draws the member. The pool is expected to hand out its members in the order
    // it holds them, so First comes into play and Second stays off.
    ASSERT_EQ(Pool->SpawnPoolCharacter(ACharacterAIBase::StaticClass(), FVector(500.0, 0.0, 0.0),
                                       FRotator::ZeroRotator),
              First);

    Run(TEXT("KillAllEnemies"));
    EXPECT_TRUE(Hits.Contains(TEXT("First 999999 2 0 - 0 1"))) << *FString::Join(Hits, TEXT(", "));
    EXPECT_FALSE(Hits.ContainsByPredicate([](const FString& Hit) { return Hit.StartsWith(TEXT("Second")); }))
        << "the member still off in the pool was hit: " << *FString::Join(Hits, TEXT(", "));
    EXPECT_EQ(Hits.Num(), 4) << "A, B, C and the drawn member";

    Hits.Reset();
    // First was never returned to the pool, so this draw has to yield the other member.
    ASSERT_EQ(Pool->SpawnPoolCharacter(ACharacterAIBase::StaticClass(), FVector(800.0, 0.0, 0.0),
                                       FRotator::ZeroRotator),
              Second);
    Run(TEXT("AllEnemiesTakeDamage 7 Normal Backward Heavy"));
    EXPECT_TRUE(Hits.Contains(TEXT("Second 7 1 1 2 0 1"))) << "drawn, it is hit like any other enemy";
}
