/*
 * Checks the plain data records of a combat room and the parts a newly spawned room carries. The
 * first test reads default-constructed records alone, so it needs no world; the others each build
 * their own engine fixture and stop if it is not ready, because they create objects and actors.
 * Between them they hold down the default values, which parts of a copied record stay shared with
 * its source, and how a reference transform is found by key and brought into world space.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/Player/Controller/Widget/BossIntroWidget.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A phase cutscene as content would author one.
class UTestRoomCutscene : public UCutsceneCombatBase
{
    DECLARE_CLASS(UTestRoomCutscene, UCutsceneCombatBase)
};
} // namespace

IMPLEMENT_CLASS(UTestRoomCutscene, "/Script/ProductionTests") {}

TEST(CombatRoomRecords, ANewRoomHasOneEmptyWaveAndTheRoomWideDefaults)
{
    const CombatRoomData Data;
    // An assertion rather than an expectation, because the next line indexes element 0 and must
    // not run on an empty list.
    ASSERT_EQ(Data.WaveList.Num(), 1);
    const Wave& Only = Data.WaveList[0];
    EXPECT_TRUE(Only.SpawnParameters.IsEmpty());
    EXPECT_FLOAT_EQ(Only.SpawnDelay, 0.3f);
    EXPECT_EQ(Only.WaveMode, EWaveMode::Alert);
    EXPECT_EQ(Only.TokenAmount, 1);
    EXPECT_FLOAT_EQ(Only.TokenCooldown, 1.0f);
    EXPECT_FLOAT_EQ(Only.ExpMultiplier, 1.0f);
    EXPECT_EQ(Only.NextWaveConditionAmount, 1);
    // With every override flag off, a new wave leaves the room's settings in force; its own values
    // take over one by one as their flags are set.
    EXPECT_FALSE(Only.bOverrideWaveMode || Only.bOverrideTokenAmount || Only.bOverrideTokenCooldown ||
                 Only.bOverrideFilter || Only.bOverrideExpMultiplier ||
                 Only.bOverrideNextWaveConditionAmount || Only.bCanSpawnWaveDuringCutscene);

    EXPECT_TRUE(Data.bIsEnableAgentCheck);
    EXPECT_TRUE(Data.bDestroyCombatRoomAfterUnloading);
    EXPECT_EQ(Data.NextWaveConditionAmount, 1);
    EXPECT_EQ(Data.TokenAmount, 1);
    EXPECT_FLOAT_EQ(Data.TokenCooldown, 1.0f);
    EXPECT_FLOAT_EQ(Data.ExpMultiplier, 1.0f);
    EXPECT_EQ(Data.DefaultWaveMode, EWaveMode::Alert);
    EXPECT_FALSE(Data.bUseSpawnPointActor || Data.bIsFinalCombatRoom || Data.bIsBossCombatRoom ||
                 Data.bIsUnloadCombatMemeberOnPlayerDead);

    const CombatRoomLevelStream Stream;
    EXPECT_EQ(Stream.Operation, ELevelLoadOperation::Load);
    EXPECT_FLOAT_EQ(Stream.LoadUnloadDelayTime, 0.5f);
    EXPECT_TRUE(Stream.bCollectGarbage);
    const AISpawnPoints Points;
    EXPECT_FLOAT_EQ(Points.SpawnRandomRadius, 50.0f);
    // -1 is no valid index, so a fresh set of points cannot be mistaken for one whose point 0 was
    // already drawn.
    EXPECT_EQ(Points.LastDrawnIndex, -1);
    const FilterContainer Filter;
    EXPECT_EQ(Filter.FilterVariableID, EFilterVariableID::Damage);
    EXPECT_EQ(Filter.FilterData.MathOperation, EMathOperation::Additive);
    EXPECT_EQ(Filter.FilterData.OverrideMode, EFilterOverrideMode::ForceOverride);
    const BossIntroData Intro;
    EXPECT_FLOAT_EQ(Intro.DisplayTime, 3.0f);
    EXPECT_FLOAT_EQ(Intro.OffsetX, 0.0f);
    EXPECT_FLOAT_EQ(Intro.OffsetY, 1.0f);
}

TEST(CombatRoomRecords, CopiesShareTheInlineSpawnerAndCutscene)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    CombatRoomData Authored;
    SpawnParameter Entry;
    Entry.Spawner = NewObject<USpawnInstanceCharacterAI>();
    Entry.SpawnAmount = 3;
    Authored.WaveList[0].SpawnParameters.Add(Entry);
    // The map entry holds a pointer to the cutscene object, so copying the record copies the
    // pointer and not the object.
    Authored.Cutscenes.Add(ECombatRoomState::EndWave, CutScene{NewObject<UTestRoomCutscene>()});
    Authored.SpawnTransforms.AddDefaulted();
    Authored.SpawnTransforms[0].SpawnTransform.Add(FTransform::Identity);

    // Copying duplicates the arrays and the map but takes the pointers inside them as they are.
    // The edits below go to the copy alone, to show which side of that line each member falls on.
    CombatRoomData Copy = Authored;
    Copy.WaveList[0].SpawnParameters[0].SpawnAmount = 5;
    Copy.SpawnTransforms[0].SpawnTransform.Add(FTransform::Identity);
    EXPECT_EQ(Copy.WaveList[0].SpawnParameters[0].Spawner, Entry.Spawner);
    EXPECT_EQ(Copy.Cutscenes.FindChecked(ECombatRoomState::EndWave).Cutscene,
              Authored.Cutscenes.FindChecked(ECombatRoomState::EndWave).Cutscene);
    EXPECT_EQ(Authored.WaveList[0].SpawnParameters[0].SpawnAmount, 3) << "the rest is copied by value";
    // The copy now has two transforms and the source still one, so the nested array is duplicated
    // as well, not just the outer one.
    EXPECT_EQ(Authored.SpawnTransforms[0].SpawnTransform.Num(), 1);

    const UCutsceneCombatBase* Cutscene = Copy.Cutscenes.FindChecked(ECombatRoomState::EndWave).Cutscene;
    EXPECT_FALSE(Cutscene->bCheckPlayerState);
    EXPECT_TRUE(Cutscene->AcceptablePlayerStates.Contains(EFSMPlayerStateType::Idle));
    EXPECT_FALSE(Cutscene->IsCompleted());
}

TEST(CombatRoomRecords, ARoomMakesItsAreaCrowdAndContainmentComponents)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    const ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    ASSERT_NE(Room->CombatRoomArea, nullptr);
    EXPECT_EQ(Room->GetRootComponent(), Room->CombatRoomArea);
    EXPECT_EQ(Room->CombatRoomArea->GetFName(), FName(TEXT("CombatRoomArea")));
    ASSERT_NE(Room->CrowdPositioningComp, nullptr);
    EXPECT_EQ(Room->CrowdPositioningComp->GetFName(), FName(TEXT("CrowdPositioning")));
    ASSERT_NE(Room->WallContainmentComp, nullptr);
    EXPECT_EQ(Room->WallContainmentComp->GetFName(), FName(TEXT("WallContainment")));
    EXPECT_TRUE(Room->PrimaryActorTick.bCanEverTick);
    // -1 stands before the first wave; index 0 already means that the first wave is the current
    // one.
    EXPECT_EQ(Room->CurrentWaveIndex, -1);
    EXPECT_TRUE(Room->StopBackgroundMusicOnCombatEnd);
    EXPECT_TRUE(Room->StopBackgroundMusicOnCombatReset);
    // Compares addresses, not contents: the getter has to hand out the room's own record, as a
    // returned copy would miss later changes.
    EXPECT_EQ(&Room->GetCombatRoomData(), &Room->CombatRoomData);
}

TEST(CombatRoomRecords, AReferenceTransformIsRelativeToTheRoomAndTheFirstOfItsKeyWins)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    // The room is both moved and turned, so a lookup that applied just one of the two, or applied
    // them in the wrong order, would give another point.
    ACombatRoom* Room =
        Game.World()->SpawnActor<ACombatRoom>(FVector(1000.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
    ASSERT_NE(Room, nullptr);
    const FName Key(TEXT("PairAnimFallback"));
    // An entry with another key comes first, so the lookup has to compare keys and cannot simply
    // take the front element.
    Room->ReferenceTransformInfos.Add({FName(TEXT("Other")), FTransform(FVector(1.0, 1.0, 1.0))});
    Room->ReferenceTransformInfos.Add({Key, FTransform(FVector(100.0, 0.0, 0.0))});
    Room->ReferenceTransformInfos.Add({Key, FTransform(FVector(999.0, 0.0, 0.0))});

    EXPECT_TRUE(Room->HasReferenceTransform(Key));
    // With true the stored transform comes back as it was entered, relative to the room.
    EXPECT_TRUE(Room->GetReferenceTransform(Key, true).GetLocation().Equals(FVector(100.0, 0.0, 0.0)));
    // A yaw of 90 degrees turns the local (100, 0, 0) into (0, 100, 0), and the room's location
    // then adds 1000 on X, giving (1000, 100, 0). The tolerance takes up the rounding of the
    // rotation.
    EXPECT_TRUE(
        Room->GetReferenceTransform(Key, false).GetLocation().Equals(FVector(1000.0, 100.0, 0.0), 1e-6))
        << "turned and moved with the room";
    EXPECT_FALSE(Room->HasReferenceTransform(FName(TEXT("Missing"))));
    // An unknown key gives identity and not the room's own transform, so a caller needs
    // HasReferenceTransform to tell a missing entry from a stored identity.
    EXPECT_TRUE(Room->GetReferenceTransform(FName(TEXT("Missing")), false).Equals(FTransform::Identity));
}
