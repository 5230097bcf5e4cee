// The qi-drain tracking of the player: the lock target first, else the best camera alignment; the
// height band, sight through static walls and towers, the on-screen share of a partly visible
// target, the prompt that follows the tracked target, the widening passive and the answer the
// enemy asks for by name; the filter volume, the drain notifies and the qi-consuming notifies.
#include "../Resource/PlayerResourceTestSupport.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyReleaseQiDrain.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Notify/NotifyConsumeQi.h"
#include "Feature/Player/Notify/NotifyQiDrain.h"
#include "Feature/Player/QiDrainFilterTriggerBox.h"
#include "Feature/Projectile/Mushroom.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// The player at the origin under player 0's controller, whose camera looks along +X onto a
// 1000 x 500 viewport with a 90 degree view: a point at depth d is on screen while |y| <= d and
// |z| <= d / 2. The track reaches 700 cm around the player, 200 cm up and 300 cm down.
class QiDrainTrackTest : public PlayerResourceTest
{
protected:
    void SetUp() override
    {
        PlayerResourceTest::SetUp();
        APlayerController* Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Player);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        // The camera is a separate actor that stays at the origin, so the view does not move with
        // the player. A bare actor has no root component and so no transform; it gets one here.
        // The view target is set after Possess because possessing a pawn normally makes that pawn
        // the view target.
        AActor* Eye = Game.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Eye);
        Eye->SetRootComponent(Root);
        Root->RegisterComponent();
        Controller->SetViewTarget(Eye);
        Player->SetActorLocation(FVector::ZeroVector);
        Track = Player->QiDrainTrackComponent;
        ASSERT_NE(Track, nullptr);
        Track->SetTrackShape(700.0f, 200.0f, 300.0f);
        // Dynamic objects and pawns are part of the query on purpose: a crate that does not hide
        // an enemy has then been let through by the track itself, not missed by the trace.
        Track->ObstacleLineTraceQuery = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn};
        TickFrames(1);
    }

    // An enemy with 100 of 100 hit points. With bOpen false it stands in the world but is no
    // candidate for the search.
    ACharacterAIBase* SpawnEnemy(const FVector& Location, bool bOpen = true)
    {
        auto* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        Enemy->SetMaxHitPoint(100.0f);
        Enemy->SetHitPoint(100.0f);
        Enemy->SetActorLocation(Location);
        Enemy->bIsOpenForQiDrain = bOpen;
        return Enemy;
    }

    // An obstacle of the given class with a box as its root. The extent holds half sizes, so the
    // box is 40 cm deep along the view, 120 cm wide and 200 cm high around Location.
    AActor* SpawnBox(UClass* Class, const FVector& Location, ECollisionChannel ObjectType)
    {
        AActor* Actor = Game.World()->SpawnActor(Class);
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(FVector(20.0, 60.0, 100.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        // Must follow the profile, because applying a collision profile also sets the object type
        // and would overwrite this one.
        Box->SetCollisionObjectType(ObjectType);
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Actor;
    }

    // Ticks once so that actors spawned, moved or destroyed since the last search are up to date,
    // then searches directly instead of waiting for the component to do so. Mode 0 applies the
    // on-screen test; mode 1 skips it.
    ACharacterAIBase* Find(int32 Mode = 0)
    {
        TickFrames(1);
        return Track->FindQiDrainTarget(Mode);
    }

    UQiDrainTrackComponent* Track = nullptr;
};
} // namespace

TEST_F(QiDrainTrackTest, TheLockTargetBeatsABetterAlignedOneAndClosedEnemiesAreSkipped)
{
    // Both enemies are on screen at depth 400, since 50 and 250 are below 400, and both are within
    // 700 cm. Ahead is about 7 degrees off the view axis, Aside about 32.
    ACharacterAIBase* Ahead = SpawnEnemy(FVector(400.0, 50.0, 0.0));
    ACharacterAIBase* Aside = SpawnEnemy(FVector(400.0, 250.0, 0.0));
    // Nearer than both and exactly on the axis, but not a CharacterAIBase: it would win if the
    // search took characters of other kinds.
    auto* Bystander = Game.World()->SpawnActor<ACharacterBase>();
    Bystander->SetActorLocation(FVector(300.0, 0.0, 0.0));
    EXPECT_EQ(Find(), Ahead) << "the best camera alignment among the enemies";

    Player->SetTemporaryLockTarget(Aside, 10.0f);
    EXPECT_EQ(Find(), Aside) << "the lock target first";

    // The lock on Aside is still set here, so this shows that the lock only ranks candidates and
    // does not make one.
    Aside->bIsOpenForQiDrain = false;
    EXPECT_EQ(Find(), Ahead) << "a locked enemy that is not open is no candidate";
    Ahead->bIsOpenForQiDrain = false;
    EXPECT_EQ(Find(), nullptr);
}

TEST_F(QiDrainTrackTest, TheHeightBandIsStrictAndOpposedToTheCapsule)
{
    // With 200 and 100 the accepted enemy heights are -200 < z < 100 relative to the player. The
    // second argument therefore limits how far the enemy may be below the player and the third how
    // far above, the reverse of how the capsule itself extends.
    Track->SetTrackShape(700.0f, 200.0f, 100.0f);
    struct FCase
    {
        const TCHAR* Name;
        double EnemyZ;
        bool bValid;
    };
    const FCase Cases[] = {
        {TEXT("150 below the player"), -150.0, true},
        {TEXT("150 above the player"), 150.0, false},
        {TEXT("exactly 200 below"), -200.0, false},
        {TEXT("99 above"), 99.0, true},
    };
    ACharacterAIBase* Enemy = SpawnEnemy(FVector(500.0, 0.0, 0.0));
    for (const FCase& Case : Cases)
    {
        Enemy->SetActorLocation(FVector(500.0, 0.0, Case.EnemyZ));
        // The relaxed mode keeps the screen out of the result, so only the height decides.
        EXPECT_EQ(Find(1) == Enemy, Case.bValid) << Case.Name;
    }
}

TEST_F(QiDrainTrackTest, StaticWallsAndTowersHideButADynamicCrateDoesNot)
{
    struct FCase
    {
        const TCHAR* Name;
        UClass* Class;
        ECollisionChannel ObjectType;
        bool bVisible;
    };
    // Crate and tower share the object type and differ only in class, so the tower row shows that
    // the class alone can make a dynamic object hide the enemy.
    const FCase Cases[] = {
        {TEXT("static wall"), AActor::StaticClass(), ECC_WorldStatic, false},
        {TEXT("dynamic crate"), AActor::StaticClass(), ECC_WorldDynamic, true},
        {TEXT("tower"), ATower::StaticClass(), ECC_WorldDynamic, false},
    };
    ACharacterAIBase* Enemy = SpawnEnemy(FVector(450.0, 0.0, 0.0));
    // Without an obstacle the enemy is found, so a miss in the loop is due to the box.
    ASSERT_EQ(Find(), Enemy);
    for (const FCase& Case : Cases)
    {
        // Between the rush's stop point and the enemy: only the sight line meets it.
        AActor* Obstacle = SpawnBox(Case.Class, FVector(360.0, 0.0, 0.0), Case.ObjectType);
        EXPECT_EQ(Find() == Enemy, Case.bVisible) << Case.Name;
        Obstacle->Destroy();
    }
}

TEST_F(QiDrainTrackTest, APartlyVisibleEnemyNeedsAQuarterOfItsCornersUnlessRelaxed)
{
    // Spawned only to read the capsule size. It is closed and 2000 cm away, so it cannot become a
    // target later in the test.
    const UCapsuleComponent* Capsule = SpawnEnemy(FVector(0.0, -2000.0, 0.0), false)->GetCapsuleComponent();
    const double R = Capsule->GetScaledCapsuleRadius();
    const double H = Capsule->GetScaledCapsuleHalfHeight();
    // Depth 400, the centre above the view (z 250 > 200): only the lower corners can show.
    const double Z = 250.0;
    // The near lower corners have the tightest vertical limit, half of their depth 400 - R. If
    // they fit, the lower corners at the far depth fit too, and only the sideways position decides
    // how many are on screen.
    ASSERT_LE(Z - H, (400.0 - R) / 2.0);
    struct FCase
    {
        const TCHAR* Name;
        double Y;
        bool bValidStrict;
    };
    // The box around the capsule has eight corners at depths 400 - R and 400 + R. With Y = 400 -
    // R/2 the sides are at 400 - 1.5R and 400 + 0.5R: both fit at the far depth, only the inner
    // one at the near depth, so three of eight show. With Y = 400 + R the inner side is at 400,
    // which fits only at the far depth: one of eight, below a quarter.
    const FCase Cases[] = {
        {TEXT("three lower corners"), 400.0 - R / 2.0, true},
        {TEXT("one lower corner"), 400.0 + R, false},
    };
    for (const FCase& Case : Cases)
    {
        ACharacterAIBase* Enemy = SpawnEnemy(FVector(400.0, Case.Y, Z));
        EXPECT_EQ(Find(0) == Enemy, Case.bValidStrict) << Case.Name;
        EXPECT_EQ(Find(1), Enemy) << Case.Name << ": the relaxed mode skips the screen";
        // Removed so that the enemy of the first row cannot be the answer for the second.
        Enemy->Destroy();
    }
}

TEST_F(QiDrainTrackTest, TheTickOpensThePromptOfTheTrackedEnemyOnlyAndTheEnemyAsksByName)
{
    ACharacterAIBase* First = SpawnEnemy(FVector(400.0, 0.0, 0.0));
    // Enough frames for the component's tick to search by itself; Find is not used in this test.
    TickFrames(7);
    EXPECT_TRUE(First->bIsMainQiDrainTarget);
    EXPECT_EQ(Track->GetQiDrainTarget(), First);
    // Starts as the opposite of the expected answer, so the false below must have been written by
    // the call. The second call starts from that false and must write true.
    bool bCanDrain = true;
    ASSERT_TRUE(Player->IsFalling()) << "no floor under the player";
    ASSERT_TRUE(CallFunctionByNameWithResult(Player, FName(TEXT("CanQiDrainTarget")), bCanDrain, First));
    EXPECT_FALSE(bCanDrain) << "not in the air";
    Equip(TEXT("Passive_PSV_C_3_1"));
    ASSERT_TRUE(CallFunctionByNameWithResult(Player, FName(TEXT("CanQiDrainTarget")), bCanDrain, First));
    EXPECT_TRUE(bCanDrain) << "the air-drain passive allows it";

    ACharacterAIBase* Second = SpawnEnemy(FVector(300.0, 0.0, 0.0));
    // The getter checks the opening again on each read, so it returns null without a tick. The
    // prompt flag is left to the tick, hence the frames before it is read.
    First->bIsOpenForQiDrain = false;
    EXPECT_EQ(Track->GetQiDrainTarget(), nullptr) << "a closed opening drops out at once";
    EXPECT_FALSE(Player->CanQiDrainTarget(First));
    TickFrames(7);
    EXPECT_FALSE(First->bIsMainQiDrainTarget);
    EXPECT_TRUE(Second->bIsMainQiDrainTarget);

    // 900 cm above the player is far outside the 300 cm limit, so Second drops out although it is
    // still open.
    Second->SetActorLocation(FVector(400.0, 0.0, 900.0));
    TickFrames(7);
    EXPECT_FALSE(Second->bIsMainQiDrainTarget) << "nothing tracked: the prompt closes";
    EXPECT_EQ(Track->GetQiDrainTarget(), nullptr);
}

TEST_F(QiDrainTrackTest, TheWideningPassiveScalesTheRadius)
{
    // The passive adds its value to a factor of one: 700 * (1 + 0.5) = 1050.
    Equip(TEXT("Passive_PSV_B_1_2"), 0.5f);
    TickFrames(7);
    EXPECT_FLOAT_EQ(Track->GetCurrentRadius(), 1050.0f);
    EXPECT_FLOAT_EQ(Track->GetUnscaledCapsuleRadius(), 1050.0f);
    // Half of the vertical reach, (200 + 300) / 2 = 250, plus the radius for the round cap. The
    // cap has to grow with the radius, while the base radius stays at 700 so that the widening
    // does not build on itself.
    EXPECT_FLOAT_EQ(Track->GetUnscaledCapsuleHalfHeight(), 250.0f + 1050.0f);
    EXPECT_FLOAT_EQ(Track->GetBaseRadius(), 700.0f);
}

TEST_F(QiDrainTrackTest, TheRushStopsAtTheDrainDistanceOrWhereTheCapsulesMeet)
{
    ACharacterAIBase* Enemy = SpawnEnemy(FVector(400.0, 0.0, 0.0));
    // The closest the two capsules may come: both radii plus a gap of 25 cm. The stop distance is
    // the larger of this and the enemy's own near distance, so 10 gives Contact and 300 gives 300.
    const float Contact = Enemy->GetCapsuleComponent()->GetScaledCapsuleRadius() +
                          Player->GetCapsuleComponent()->GetScaledCapsuleRadius() + 25.0f;
    Enemy->QiDrainPoint.QiDrainNearDistance = 10.0f;
    EXPECT_FLOAT_EQ(Track->GetRushStopDistance(Enemy), Contact);
    Enemy->QiDrainPoint.QiDrainNearDistance = 300.0f;
    EXPECT_FLOAT_EQ(Track->GetRushStopDistance(Enemy), 300.0f);
    EXPECT_TRUE(Track->IsRushPathClear(Enemy));
    // The rush ends 300 cm before the enemy, at about x = 100, and the wall fills x from 40 to 80,
    // so it lies on the path. A wall beyond the stop point would only matter for sight.
    AActor* Wall = SpawnBox(AActor::StaticClass(), FVector(60.0, 0.0, 0.0), ECC_WorldStatic);
    EXPECT_FALSE(Track->IsRushPathClear(Enemy));
    Wall->Destroy();
}

TEST_F(QiDrainTrackTest, FilterVolumesCountTheirTagsOnlyWhileEnabled)
{
    auto* Volume = Game.World()->SpawnActor<AQiDrainFilterTriggerBox>();
    Volume->QiDrainFilterTags.AddTag(TAG_Player_Move_QuickShot);
    Volume->NotifyActorBeginOverlap(Player);
    EXPECT_TRUE(Player->GetQiDrainFilterDataArray().IsEmpty()) << "disabled";
    Volume->bEnabled = true;
    Volume->NotifyActorBeginOverlap(Player);
    // The second overlap raises the count of the existing entry instead of adding another, so the
    // tags stay until two matching ends have arrived.
    Volume->NotifyActorBeginOverlap(Player);
    ASSERT_EQ(Player->GetQiDrainFilterDataArray().Num(), 1);
    EXPECT_EQ(Player->GetQiDrainFilterDataArray()[0].Count, 2);
    Volume->NotifyActorEndOverlap(Player);
    Volume->NotifyActorEndOverlap(Player);
    EXPECT_TRUE(Player->GetQiDrainFilterTags().IsEmpty());
}

TEST_F(QiDrainTrackTest, DrainNotifiesReachThePlayerAndTheEnemy)
{
    FGameplayTagContainer Heard;
    Player->OnNotifyQiDrainAttack.AddLambda([&Heard](const FGameplayTagContainer& Tags) { Heard = Tags; });
    auto* Drain = NewObject<UNotifyQiDrain>();
    Drain->HitTags.AddTag(TAG_Player_Move_QiDrain);
    Drain->Notify(Player->GetMesh(), nullptr, {});
    EXPECT_TRUE(Heard.HasTagExact(TAG_Player_Move_QiDrain));

    // One notify object serves several characters, as an animation asset shared by them would use
    // it, so the window length is stored per wearer. Other's begin must not overwrite the 0.4 of
    // Player, and Player's end must not drop the 0.9 of Other.
    auto* Turn = NewObject<UNotifyRotatingCharacterDuringQiDrain>();
    auto* Other = Cast<ACharacterPlayerBase>(Game.World()->SpawnActor(Player->GetClass()));
    Turn->NotifyBegin(Player->GetMesh(), nullptr, 0.4f, {});
    Turn->NotifyBegin(Other->GetMesh(), nullptr, 0.9f, {});
    EXPECT_FLOAT_EQ(Turn->GetWindowLength(Player), 0.4f) << "each wearer keeps its own length";
    EXPECT_TRUE(Player->HasActiveNotifyState(UNotifyRotatingCharacterDuringQiDrain::StaticClass()));
    Turn->NotifyEnd(Player->GetMesh(), nullptr, {});
    EXPECT_FALSE(Player->HasActiveNotifyState(UNotifyRotatingCharacterDuringQiDrain::StaticClass()));
    EXPECT_FLOAT_EQ(Turn->GetWindowLength(Other), 0.9f);
    Turn->NotifyEnd(Other->GetMesh(), nullptr, {});

    ACharacterAIBase* Enemy = SpawnEnemy(FVector(400.0, 0.0, 0.0));
    // Set beforehand so that the notify has a guard break to clear; it ends the drain opening as
    // well.
    Enemy->bIsGuardBreak = true;
    auto* Release = NewObject<UNotifyReleaseQiDrain>();
    Release->Notify(Enemy->GetMesh(), nullptr, {});
    EXPECT_FALSE(Enemy->CanTakeQiDrain());
    EXPECT_FALSE(Enemy->bIsGuardBreak);
    for (UObject* Notify :
         {static_cast<UObject*>(Drain), static_cast<UObject*>(Turn), static_cast<UObject*>(Release)})
    {
        Notify->MarkAsGarbage();
    }
}

TEST_F(QiDrainTrackTest, ConsumeNotifiesPayTheirQiAndOverheatWhenItIsShort)
{
    struct FCase
    {
        const TCHAR* Name;
        bool bOverride;
        int32 Amount;
        int32 QiLeft;
        bool bOverheat;
    };
    // Each row starts from 5 qi. Without the override the amount of 2 is not used and nothing is
    // paid; with it 5 - 2 = 3 remain. A cost of 7 exceeds the 5 held, so the player overheats and
    // the qi ends at 0, not at -2.
    const FCase Cases[] = {
        {TEXT("no override"), false, 2, 5, false},
        {TEXT("covered"), true, 2, 3, false},
        {TEXT("short: overheat first"), true, 7, 0, true},
    };
    auto* Consume = NewObject<UNotifyConsumeQi>();
    for (const FCase& Case : Cases)
    {
        Player->Qi.SetValue(5);
        // Clears the state an earlier row may have left, so that the rows do not depend on their
        // order.
        Player->SetOverheat(false);
        Consume->bOverrideQiAmount = Case.bOverride;
        Consume->QiAmount = Case.Amount;
        Consume->Notify(Player->GetMesh(), nullptr, {});
        EXPECT_EQ(Player->GetQiValue(), Case.QiLeft) << Case.Name;
        EXPECT_EQ(Player->IsOverheat(), Case.bOverheat) << Case.Name;
    }

    Player->Qi.SetValue(5);
    Player->SetHitPoint(50.0f);
    // This notify takes its price from the skill manager and not from a field of its own: 5 - 2 =
    // 3 qi, while the heal lifts 50 to 70.
    Player->GetSkillManagerComponent()->ActiveSkillQiCost = 2;
    auto* Heal = NewObject<UNotifyConsumeQiActiveSkillAndHeal>();
    Heal->HealAmount = 20.0f;
    Heal->Notify(Player->GetMesh(), nullptr, {});
    EXPECT_EQ(Player->GetQiValue(), 3);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 70.0f);
    Consume->MarkAsGarbage();
    Heal->MarkAsGarbage();
}

TEST_F(QiDrainTrackTest, TheFollowUpTargetPrefersMushroomsThenPropsThenEnemiesBeforeThePlayerThenBehind)
{
    // Drained is the nearest one before the player and would win if it were not passed as the one
    // to leave out. Near is about 11 degrees off the forward axis; Aside is at 90 degrees, outside
    // both the front and the rear cone.
    ACharacterAIBase* Drained = SpawnEnemy(FVector(150.0, 0.0, 0.0));
    ACharacterAIBase* Near = SpawnEnemy(FVector(300.0, 60.0, 0.0));
    ACharacterAIBase* Far = SpawnEnemy(FVector(600.0, 0.0, 0.0));
    ACharacterAIBase* Behind = SpawnEnemy(FVector(-400.0, 0.0, 0.0));
    ACharacterAIBase* Aside = SpawnEnemy(FVector(0.0, 300.0, 0.0));
    // Gives the actor a query-only sphere of type WorldDynamic, one of the types searched below,
    // so that an overlap query can find it. It is configured before it is registered.
    const auto PlaceWithBody = [](AActor* Actor, const FVector& Location)
    {
        USphereComponent* Body = NewObject<USphereComponent>(Actor);
        Body->SetupAttachment(Actor->GetRootComponent());
        Body->SetSphereRadius(40.0f);
        Body->SetCollisionObjectType(ECC_WorldDynamic);
        Body->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
        Body->SetCollisionResponseToAllChannels(ECR_Overlap);
        Body->RegisterComponent();
        Actor->SetActorLocation(Location);
    };
    auto* Prop = Game.World()->SpawnActor<AAttackableActorBase>();
    PlaceWithBody(Prop, FVector(900.0, 0.0, 0.0));
    Prop->HitPoint.MaxValue = 10.0f;
    Prop->SetHitPoint(10.0f);
    auto* Mushroom = Game.World()->SpawnActor<AMushroom>();
    PlaceWithBody(Mushroom, FVector(1200.0, 0.0, 0.0));
    const TArray<ECollisionChannel> Types = {ECC_GameTraceChannel5, ECC_WorldDynamic};
    (void)Aside;
    // Starts as true so that the first false shows the search writes the flag.
    bool bBehind = true;

    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 1500.0f, 45.0f, bBehind), Mushroom)
        << "a living mushroom first, even beyond a prop";
    EXPECT_FALSE(bBehind);
    // From here on each step disqualifies the current winner and expects the next in rank; the
    // changes add up and are not undone.
    Mushroom->SetState(MushRoomState::Dead);
    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 1500.0f, 45.0f, bBehind), Prop);
    EXPECT_FALSE(bBehind);
    // The prop keeps its hit points and is passed over for this flag alone.
    Prop->bCanBeQiDrainAimTarget = false;
    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 1500.0f, 45.0f, bBehind), Near)
        << "then the nearest living enemy; the drained one is left out";
    Near->SetHitPoint(0.0f);
    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 1500.0f, 45.0f, bBehind), Far);
    Far->SetHitPoint(0.0f);
    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 1500.0f, 45.0f, bBehind), Behind)
        << "nothing living before the player; the one aside is in neither cone";
    EXPECT_TRUE(bBehind);
    // With a reach of 300 cm Behind, at 400, is too far. Drained is in reach but left out, so the
    // result is null, and the flag goes back to false although the previous call had set it.
    EXPECT_EQ(FindQiDrainFollowUpTarget(Player, Drained, Types, 300.0f, 45.0f, bBehind), nullptr);
    EXPECT_FALSE(bBehind);
}
