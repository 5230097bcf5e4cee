// The roguelike hub's codex stand: who may use it, its one binding on the controller's
// skill-menu-closed event, the menu's page and modes, what the menu's close gives back, and what
// end play drops.
#include "Feature/RoguelikeBehavior/World/RoguelikeCodexStand.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

namespace
{
class RoguelikeCodexStand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Set before any use, so the menu is made from the native class and needs no widget asset.
        Controller->SkillClass = TSoftClassPtr<UHubSkillUI>(UHubSkillUI::StaticClass());
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // Possession gives the character its controller, which the stand needs before it opens
        // anything. The first test spawns a second character without this step to show the
        // refusal.
        Controller->Possess(Player);
        // Keeps the character at its spawn point while frames run.
        Player->GetCharacterMovement()->DisableMovement();
        Stand =
            Runs.World()->SpawnActor<ARoguelikeCodexStand>(FVector(200.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Stand, nullptr);
    }

    void Use(AActor* Interactor) { IInteractableInterface::Execute_OnBeginInteract(Stand, Interactor); }
    bool IsPromptShown() const { return Stand->WidgetInteractComp->IsVisible(); }

    FGameRuns Runs;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ARoguelikeCodexStand* Stand = nullptr;
};
} // namespace

TEST_F(RoguelikeCodexStand, OnlyAPlayerCharacterWithAControllerUsesIt)
{
    ACharacterPlayerBase* Unpossessed =
        Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Unpossessed, nullptr);
    // One interactor fails for each reason: the stand is an actor but no player character, and the
    // second is a player character without a controller.
    for (AActor* Interactor : {static_cast<AActor*>(Stand), static_cast<AActor*>(Unpossessed)})
    {
        Use(Interactor);
        EXPECT_EQ(Stand->SkillMenuOwner.Get(), nullptr) << *Interactor->GetName();
        EXPECT_TRUE(IsPromptShown()) << *Interactor->GetName();
        // The possessed player's controller exists all the while, so this also shows that the
        // stand does not fall back on it.
        EXPECT_FALSE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Stand));
        EXPECT_FALSE(Controller->IsSkillSwitcherLoading());
    }
}

TEST_F(RoguelikeCodexStand, ASecondUseBindsOnceAndTheMenusCloseShowsThePromptAndGivesTheGameBack)
{
    Use(Player);
    Use(Player);
    EXPECT_EQ(Stand->SkillMenuOwner.Get(), Controller);
    EXPECT_FALSE(IsPromptShown()) << "hidden while the menu is open";
    // RemoveAll returns how many bindings it removed, so 1 means the second use replaced the
    // first. It also strips the stand's binding, which is why the stand is used again before the
    // menu is closed.
    EXPECT_EQ(Controller->SkillSwitcherClosedDelegate.RemoveAll(Stand), 1) << "the old binding went first";

    Use(Player);
    // The menu may take some frames to load. The loop stops as soon as the widget exists, and
    // after ten frames the ASSERT below reports its absence.
    for (int32 Frame = 0; Frame < 10 && !Controller->SkillSwitcherWidget; ++Frame)
    {
        Runs.GetLoop().TickFrames(1);
    }
    UHubSkillUI* Menu = Controller->SkillSwitcherWidget;
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetSelectedPage(), ESkillMenuPage::InnerPower);
    EXPECT_FALSE(Menu->IsInViewMode());
    EXPECT_TRUE(UGameplayStatics::IsGamePaused(Runs.World())) << "the menu pauses the game";

    // The close reaches the stand through the delegate bound by the last use, and the stand's
    // state is checked without running another frame.
    Controller->CloseSkillSwitcherWidget();
    EXPECT_TRUE(IsPromptShown());
    EXPECT_EQ(Stand->SkillMenuOwner.Get(), nullptr);
    EXPECT_FALSE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Stand));
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_FALSE(UGameplayStatics::IsGamePaused(Runs.World())) << "the hub plays on";

    // Usable again.
    Use(Player);
    // The close removed the binding and cleared the owner, so this use has to hide the prompt and
    // bind afresh.
    EXPECT_FALSE(IsPromptShown());
    EXPECT_TRUE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Stand));
}

TEST_F(RoguelikeCodexStand, EndPlayDropsTheBindingAndLeavesThePromptHidden)
{
    Use(Player);
    ASSERT_TRUE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Stand));
    // End play runs within Destroy, so the checks need no frame in between.
    Stand->Destroy();
    EXPECT_FALSE(Controller->SkillSwitcherClosedDelegate.IsBoundToObject(Stand));
    EXPECT_EQ(Stand->SkillMenuOwner.Get(), nullptr);
    // Only the menu's close brings the prompt back; letting go at end play must not show it on a
    // stand that is leaving.
    EXPECT_FALSE(IsPromptShown());
}
