/*
 * Checks how interactions change an NPC's interacted state, its prompt and the number of
 * OnEventInteracting events it raises. SetUp builds a class derived from ANPCBase at run time,
 * whose override of the event only counts, and spawns it together with a player. The tests then
 * call the interaction methods directly and compare the running count after each step.
 */
#include "Feature/NPC/NPCBase.h"

#include "Engine/World.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/UI/HUD/WidgetInteractComponent.h"
#include "Feature/UI/HUD/WidgetInteractableNPC.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
int32 GInteractingEvents = 0;

// An NPC whose content counts OnEventInteracting, in a world with its cutscene manager.
class NPCBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ASSERT_NE(UCutSceneManager::Get(Game.World()), nullptr);
        GInteractingEvents = 0;
        FGeneratedClassBuilder Builder(ANPCBase::StaticClass(), TEXT("BP_CountingNPC_C"));
        ASSERT_TRUE(Builder.Override(TEXT("OnEventInteracting"), [](ANPCBase*) { ++GInteractingEvents; }));
        // The template goes into the class defaults before the spawn, because the NPC is expected
        // to have its prompt widget as soon as it is spawned.
        Builder.EditDefaultObject(
            [](UObject* Defaults) {
                Cast<ANPCBase>(Defaults)->WidgetInteractableTemplate = UWidgetInteractableNPC::StaticClass();
            });
        NPC = Cast<ANPCBase>(Game.World()->SpawnActor(Builder.Finish()));
        ASSERT_NE(NPC, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
    }
    bool PromptShown() const { return NPC->WidgetInteractComp->IsVisible(); }
    // Stops before it starts, so a prompt left visible from earlier is hidden first and
    // PromptShown reports what this hover start did.
    void Hover()
    {
        NPC->OnHoverStopInteract(nullptr, Player);
        NPC->OnHoverStartInteract(nullptr, Player);
    }

    FEngineTestFixture Game;
    ANPCBase* NPC = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(NPCBaseTest, ANonRepeatableNPCPromptsUntilItsOneInteraction)
{
    ASSERT_NE(NPC->WidgetInteractableNPC, nullptr);
    EXPECT_EQ(NPC->WidgetInteractComp->GetWidget(), NPC->WidgetInteractableNPC);
    Hover();
    EXPECT_TRUE(PromptShown());

    NPC->OnBeginInteract(Player);
    EXPECT_TRUE(NPC->IsInteracted());
    EXPECT_FALSE(PromptShown());
    // Content relies on the event coming twice per interaction.
    EXPECT_EQ(GInteractingEvents, 2);
    EXPECT_EQ(NPC->GetLastInteractor(), Player);

    Hover();
    EXPECT_FALSE(PromptShown()) << "never prompts again";
    NPC->OnBeginInteract(Player);
    EXPECT_EQ(GInteractingEvents, 2);
}

TEST_F(NPCBaseTest, ARepeatableNPCTakesEveryPlayerInteraction)
{
    NPC->bIsRepeatable = true;
    NPC->OnBeginInteract(Player);
    NPC->OnBeginInteract(Player);
    // Two interactions with two events each.
    EXPECT_EQ(GInteractingEvents, 4);
    Hover();
    EXPECT_TRUE(PromptShown());
    NPC->OnEndInteract(Player);
    EXPECT_FALSE(PromptShown());

    // Once interacted, only a player interacts again.
    AActor* Stranger = Game.World()->SpawnActor<AActor>();
    NPC->OnBeginInteract(Stranger);
    EXPECT_EQ(GInteractingEvents, 4);
    // The refused stranger is not recorded, and the player from before is no longer held either.
    EXPECT_EQ(NPC->GetLastInteractor(), nullptr);
}

TEST_F(NPCBaseTest, MarkingInteractedRaisesTheEventOnce)
{
    NPC->SetbIsInteracted(false);
    EXPECT_EQ(GInteractingEvents, 0);
    // Setting the state directly raises one event, against two for a full interaction; setting it
    // to false on a fresh NPC raised none.
    NPC->SetbIsInteracted(true);
    EXPECT_EQ(GInteractingEvents, 1);
    EXPECT_TRUE(NPC->IsInteracted());
}
