// The enemy's death-blow window with the skill manager of a running game: it opens the enemy's
// death-blow capsule only while the player has the death-blow passive, and its end closes what its
// begin opened, even when the passive was unequipped meanwhile.
#include "Feature/Enemy/Notify/NotifyDeathBlowWindow.h"
#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Components/CapsuleComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The table exists only in memory. This path is the key under which it is registered, put into the
// config and unregistered, so all three uses must agree.
constexpr const TCHAR* SkillTagTablePath =
    TEXT("/Game/Data/DT_DeathBlowTestSkillTags.DT_DeathBlowTestSkillTags");

// Sets up a running game in which the passive is owned but not equipped; each test decides whether
// to equip it. The catalogue is declared before the game, so it is built first and destroyed last.
class NotifyDeathBlowWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The death-blow passive is CheatVigor.
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(SkillTagData::StaticStruct());
        SkillTagData Row;
        Row.SkillTag = SkillTestTags::Vigor.GetTag();
        // The row name is the notify's own constant and the row holds the skill tag, which links
        // the name the window knows to the skill that the tests equip.
        Table->AddRow(FName(UNotifyDeathBlowWindow::DeathBlowPassive), Row);
        // Registration lets the soft pointer in the config resolve to this object without an asset
        // on disk.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SkillTagTablePath), Table);
        // The default object is shared by the whole process, so the earlier setting is kept and
        // put back in TearDown. Otherwise later tests would inherit a path that no longer
        // resolves.
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        PreviousSkillTags = Config->SkillTagData;
        Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(SkillTagTablePath));

        // The config already points to the test table at this moment, so whatever reads it during
        // start-up gets the test row.
        ASSERT_TRUE(Game.Start());
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        // Owning the skill is not equipping it. The first test relies on this: an owned passive
        // alone must not open the window.
        ASSERT_TRUE(Skills->AddOwnedSkill(SkillTestTags::Vigor.GetTag(), 0, false));
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Window = NewObject<UNotifyDeathBlowWindow>();
    }
    void TearDown() override
    {
        // The game is stopped before the config and the registered table are taken away, so
        // nothing in it runs against a half-restored setup.
        Game.Stop();
        GetMutableDefault<UConfigGame>()->SkillTagData = PreviousSkillTags;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(SkillTagTablePath));
        Table->MarkAsGarbage();
        Window->MarkAsGarbage();
    }

    // The capsule's collision is the visible result of the window: QueryOnly when open,
    // NoCollision when closed.
    ECollisionEnabled::Type Collision() const { return Enemy->DeathBlowCollision->GetCollisionEnabled(); }
    void Begin() { Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference()); }
    void End() { Window->NotifyEnd(Enemy->GetMesh(), nullptr, FAnimNotifyEventReference()); }

    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    UDataTable* Table = nullptr;
    TSoftObjectPtr<UDataTable> PreviousSkillTags;
    USkillManagerSubsystem* Skills = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    UNotifyDeathBlowWindow* Window = nullptr;
};
} // namespace

TEST_F(NotifyDeathBlowWindowTest, WithoutThePassiveTheWindowDoesNothing)
{
    Begin();
    EXPECT_EQ(Collision(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Enemy->HasActiveNotifyState(UNotifyDeathBlowWindow::StaticClass()));
    // An end without an opened window leaves a capsule someone else opened.
    Enemy->EnableDeathBlowCollision(true);
    End();
    EXPECT_EQ(Collision(), ECollisionEnabled::QueryOnly);
}

TEST_F(NotifyDeathBlowWindowTest, AnUnequipMidWindowStillClosesTheCapsule)
{
    ASSERT_TRUE(Skills->EquipPassiveSkill(SkillTestTags::Vigor.GetTag()));
    Begin();
    EXPECT_EQ(Collision(), ECollisionEnabled::QueryOnly);
    EXPECT_TRUE(Enemy->HasActiveNotifyState(UNotifyDeathBlowWindow::StaticClass()));
    // The passive is gone before the end arrives. An end that asked for the passive again would
    // skip its work and leave the capsule open for good.
    ASSERT_TRUE(Skills->UnequipPassiveSkill(SkillTestTags::Vigor.GetTag()));
    End();
    EXPECT_EQ(Collision(), ECollisionEnabled::NoCollision);
    // The entry on the enemy has to go as well as the collision, since an entry left behind would
    // let a later unmatched end close a capsule it did not open.
    EXPECT_FALSE(Enemy->HasActiveNotifyState(UNotifyDeathBlowWindow::StaticClass()));
}
