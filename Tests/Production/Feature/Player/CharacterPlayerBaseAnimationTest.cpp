/*
 * Checks how a player swaps the montages of its animation data asset and gets the edited ones
 * back. The swap is first driven by hand, then through the initial configuration, which takes the
 * replacement from the "Hero" row. Three separate montages stand for the edited, swapped and row
 * sets, so comparing pointers tells which one is in force.
 */
#include "Animation/AnimMontage.h"
#include "Data/DataTable.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST_F(PlayerCharacterTest, ASwappedMontageSetHoldsUntilTheResetAndTheDataRowBringsOne)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UAnimMontage* Edited = NewObject<UAnimMontage>();
    UAnimMontage* Swapped = NewObject<UAnimMontage>();
    UAnimMontage* FromRow = NewObject<UAnimMontage>();
    AnimationAssets Set;
    Set.JumpEndIdle = Swapped;
    Player->SwapDAPlayerAnimation(Set);
    EXPECT_EQ(Player->SwappedAnimationAssets.JumpEndIdle, nullptr) << "nothing without a data asset";
    // Resetting without a data asset only has to return; nothing is expected of it.
    Player->SetDAPlayerAnimationToDefault();

    UDAPlayerFSM* Data = NewObject<UDAPlayerFSM>();
    Data->AnimationAssets.JumpEndIdle = Edited;
    Player->AnimationDataAsset = Data;
    Player->SwapDAPlayerAnimation(Set);
    EXPECT_EQ(Data->GetJumpEndIdle(), Swapped);
    EXPECT_EQ(Player->SwappedAnimationAssets.JumpEndIdle, Swapped);
    Player->SetDAPlayerAnimationToDefault();
    EXPECT_EQ(Data->GetJumpEndIdle(), Edited);

    // The initial configuration: the row's replacement set is swapped in; without one, the
    // swapped set is emptied.
    UDAPlayerFSM* Replacement = NewObject<UDAPlayerFSM>();
    Replacement->AnimationAssets.JumpEndIdle = FromRow;
    // The pointer leads into the table's own row, so the writes below are seen by the
    // configuration.
    PlayerDataTable* Row =
        reinterpret_cast<PlayerDataTable*>(PlayerTable->FindRowUnchecked(FName(TEXT("Hero"))));
    ASSERT_NE(Row, nullptr);
    Row->TempAnimationDataAsset = Replacement;
    Player->OnInitialConfig_Implementation();
    EXPECT_EQ(Data->GetJumpEndIdle(), FromRow);
    Row->TempAnimationDataAsset = nullptr;
    // No reset comes between the two configurations, so this one has to bring Edited back by
    // itself.
    Player->OnInitialConfig_Implementation();
    EXPECT_EQ(Data->GetJumpEndIdle(), Edited);
    Player->AnimationDataAsset = nullptr;
    for (UObject* Object :
         {static_cast<UObject*>(Edited), static_cast<UObject*>(Swapped), static_cast<UObject*>(FromRow),
          static_cast<UObject*>(Data), static_cast<UObject*>(Replacement)})
    {
        Object->MarkAsGarbage();
    }
}
