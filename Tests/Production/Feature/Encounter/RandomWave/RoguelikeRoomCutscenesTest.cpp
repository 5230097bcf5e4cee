#include "Feature/Encounter/RandomWave/RoguelikeRoomCutscenes.h"
#include "../../Level/LevelTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class RoguelikeRoomCutscenes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Room = Game.World()->SpawnActor<ACombatRoom>();
        ASSERT_NE(Room, nullptr);
        IntroTable = NewObject<UDataTable>(Room);
        OutroTable = NewObject<UDataTable>(Room);
        ContentStart = NewObject<USingleCutsceneCombat>(Room);
        ContentWave = NewObject<USingleCutsceneCombat>(Room);
        Room->CombatRoomData.Cutscenes.Add(ECombatRoomState::StartCombatRoom, {ContentStart});
        Room->CombatRoomData.Cutscenes.Add(ECombatRoomState::EndWave, {ContentWave});
    }

    UCutsceneCombatBase* At(ECombatRoomState State) const
    {
        const ::CutScene* Entry = Room->CombatRoomData.Cutscenes.Find(State);
        return Entry ? Entry->Cutscene : nullptr;
    }

    FLevelTestGame Game;
    ACombatRoom* Room = nullptr;
    UDataTable* IntroTable = nullptr;
    UDataTable* OutroTable = nullptr;
    USingleCutsceneCombat* ContentStart = nullptr;
    USingleCutsceneCombat* ContentWave = nullptr;
};
} // namespace

TEST_F(RoguelikeRoomCutscenes, NothingSetChangesNothingAndAnOutroOnlyTheEnd)
{
    RoguelikeStampEnemyEntry Stamp;
    ApplyRoguelikeRoomCutscenes(Room, Stamp, 2);
    EXPECT_EQ(Room->CombatRoomData.Cutscenes.Num(), 2);

    Stamp.OutroCutscene.CutSceneDataTable = OutroTable;
    Stamp.OutroCutscene.bCanRepeatCutscene = true;
    Stamp.OutroCutscene.LSSettings.PlayRate = 2.0f;
    ApplyRoguelikeRoomCutscenes(Room, Stamp, 2);
    EXPECT_EQ(At(ECombatRoomState::StartCombatRoom), ContentStart) << "content's cutscenes stay";
    EXPECT_EQ(At(ECombatRoomState::EndWave), ContentWave);
    const USingleCutsceneCombat* Outro = Cast<USingleCutsceneCombat>(At(ECombatRoomState::EndCombatRoom));
    ASSERT_NE(Outro, nullptr);
    EXPECT_EQ(Outro->GetOuter(), Room);
    EXPECT_EQ(Outro->CutSceneDataTable, OutroTable);
    EXPECT_FLOAT_EQ(Outro->LSSettings.PlayRate, 2.0f);
    EXPECT_TRUE(Outro->bCanRepeatCutscene) << "the common settings applied";
}

TEST_F(RoguelikeRoomCutscenes, TheIntroPlaysBeforeTheStampWave)
{
    RoguelikeStampEnemyEntry Stamp;
    Stamp.IntroCutscene.CutSceneDataTable = IntroTable;
    Stamp.IntroCutscene.bCheckPlayerState = true;
    Stamp.IntroCutscene.LoadCutsceneSubLevelDelayTime = 1.5f;

    // Three waves: at the end of the wave before the stamp wave, by its index.
    ApplyRoguelikeRoomCutscenes(Room, Stamp, 2);
    const UCutsceneByWaveIndexInstance* ByWave =
        Cast<UCutsceneByWaveIndexInstance>(At(ECombatRoomState::EndWave));
    ASSERT_NE(ByWave, nullptr);
    ASSERT_EQ(ByWave->CutSceneWaves.Num(), 1);
    ASSERT_TRUE(ByWave->CutSceneWaves.Contains(1));
    EXPECT_EQ(ByWave->CutSceneWaves[1].CutSceneDataTable, IntroTable);
    EXPECT_TRUE(ByWave->bCheckPlayerState);
    EXPECT_FLOAT_EQ(ByWave->LoadCutsceneSubLevelDelayTime, 1.5f);
    EXPECT_EQ(At(ECombatRoomState::StartCombatRoom), ContentStart);
    EXPECT_EQ(At(ECombatRoomState::EndCombatRoom), nullptr);

    // The stamp wave alone: when the room starts.
    ApplyRoguelikeRoomCutscenes(Room, Stamp, 0);
    const USingleCutsceneCombat* Start = Cast<USingleCutsceneCombat>(At(ECombatRoomState::StartCombatRoom));
    ASSERT_NE(Start, nullptr);
    EXPECT_NE(Start, ContentStart);
    EXPECT_EQ(Start->CutSceneDataTable, IntroTable);
}
