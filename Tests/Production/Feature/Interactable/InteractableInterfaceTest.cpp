/*
 * Calls an interactable through the interface's Execute_ functions and checks which body answers.
 * The same calls go to a native NPC, to an NPC of a class built at run time with its own
 * functions, and to a plain actor without the interface, which must refuse and do nothing.
 */
#include "Feature/Interactable/InteractableInterface.h"

#include "Engine/World.h"
#include "Feature/NPC/NPCBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/GeneratedClassBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The script lambda captures nothing and counts its calls here. The test sets it back to 0 first.
int32 GScriptBegins = 0;
} // namespace

TEST(InteractableInterface, CallsGoThroughTheEventSoThatContentWins)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    GScriptBegins = 0;
    ANPCBase* Native = Game.World()->SpawnActor<ANPCBase>();
    FGeneratedClassBuilder Builder(ANPCBase::StaticClass(), TEXT("BP_ScriptedInteractable_C"));
    // Answers true without looking, the opposite of the native answer for this placement, so the
    // result shows which body ran.
    Builder.AddFunction(TEXT("CanInteract"), [](ANPCBase*, AActor*, float) { return true; },
                        {TEXT("Interactor"), TEXT("ConeDegree")});
    Builder.AddFunction(TEXT("OnBeginInteract"), [](ANPCBase*, AActor*) { ++GScriptBegins; },
                        {TEXT("Interactor")});
    ANPCBase* Scripted = Cast<ANPCBase>(Game.World()->SpawnActor(Builder.Finish()));
    ASSERT_NE(Scripted, nullptr);
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    // The interactor stands behind both NPCs, looking away: the native test refuses.
    AActor* Interactor = Game.World()->SpawnActor<AActor>();
    Interactor->SetActorLocation(FVector(-100.0, 0.0, 0.0));
    Interactor->SetActorRotation(FRotator(0.0, 180.0, 0.0));

    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Native, Interactor, 45.0f));
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Scripted, Interactor, 45.0f));
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Plain, Interactor, 45.0f));
    IInteractableInterface::Execute_OnBeginInteract(Scripted, Interactor);
    // Must not raise the count, which stays at the one call made on the scripted NPC.
    IInteractableInterface::Execute_OnBeginInteract(Plain, Interactor);
    EXPECT_EQ(GScriptBegins, 1);
    EXPECT_FALSE(Scripted->IsInteracted()) << "the script body replaced the native one";
}
