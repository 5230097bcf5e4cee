/*
 * Runs two timed Niagara notifies by hand against one skeletal mesh, calling NotifyBegin and
 * NotifyEnd directly instead of playing an animation. GetSpawnedEffect is the probe throughout: it
 * finds a notify's live effect on the mesh, or null once the notify has ended or when nothing was
 * spawned. The world is never ticked, so the results checked are those the calls leave behind at
 * once.
 */
#include "AnimNotifyState_TimedNiagaraEffect.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Two timed notifies on one mesh with a hand socket: each finds and ends its own effect by its
// name; at the end one is destroyed, the other deactivated; a missing socket spawns nothing.
TEST(TimedNiagaraEffectNotify, EachNotifyEndsItsOwnEffect)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Owner = Game.World()->SpawnActor<AActor>();
    USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Owner);
    Owner->SetRootComponent(Mesh);
    Mesh->RegisterComponent();
    const FName Hand(TEXT("hand_r"));
    Mesh->SetSocketTransform(Hand, FTransform(FVector(50.0, 0.0, 0.0)));
    UNiagaraSystem* System = NewObject<UNiagaraSystem>();
    System->ParticleLifetime = 1.0f;

    auto* Destroyed = NewObject<UAnimNotifyState_TimedNiagaraEffect>();
    auto* Faded = NewObject<UAnimNotifyState_TimedNiagaraEffect>();
    // Template, socket and offset are the same for both, so none of them can tell the two effects
    // apart when one notify looks for its own.
    for (UAnimNotifyState_TimedNiagaraEffect* Notify : {Destroyed, Faded})
    {
        Notify->Template = System;
        Notify->SocketName = Hand;
        Notify->LocationOffset = FVector(0.0, 0.0, 5.0);
    }
    // Only this notify destroys its effect; the other keeps the default and takes the deactivating
    // path in NotifyEnd.
    Destroyed->bDestroyAtEnd = true;
    const FAnimNotifyEventReference Ref;
    Destroyed->NotifyBegin(Mesh, nullptr, 1.0f, Ref);
    Faded->NotifyBegin(Mesh, nullptr, 1.0f, Ref);
    UNiagaraComponent* DestroyedEffect = Destroyed->GetSpawnedEffect(Mesh);
    UNiagaraComponent* FadedEffect = Faded->GetSpawnedEffect(Mesh);
    ASSERT_NE(DestroyedEffect, nullptr);
    ASSERT_NE(FadedEffect, nullptr);
    EXPECT_NE(DestroyedEffect, FadedEffect);
    EXPECT_EQ(FadedEffect->GetAttachSocketName(), Hand);
    // The location offset is applied relative to the socket, so the socket's own x = 50 doesn't
    // show up here.
    EXPECT_TRUE(FadedEffect->GetRelativeLocation().Equals(FVector(0.0, 0.0, 5.0)));

    Destroyed->NotifyEnd(Mesh, nullptr, Ref);
    EXPECT_EQ(Destroyed->GetSpawnedEffect(Mesh), nullptr);
    // Two effects hung on the mesh before this end, so one child left means that only the matching
    // one was removed.
    EXPECT_EQ(Mesh->GetNumChildrenComponents(), 1) << "the destroyed effect left the mesh";
    EXPECT_EQ(Faded->GetSpawnedEffect(Mesh), FadedEffect);
    Faded->NotifyEnd(Mesh, nullptr, Ref);
    // The deactivated component still exists and can be asked for its state, unlike the destroyed
    // one, whose pointer must not be used after its NotifyEnd.
    EXPECT_EQ(FadedEffect->GetExecutionState(), ENiagaraExecutionState::InactiveClear);
    EXPECT_EQ(Faded->GetSpawnedEffect(Mesh), nullptr) << "the tag goes at the end";

    Faded->SocketName = FName(TEXT("no_such_socket"));
    Faded->NotifyBegin(Mesh, nullptr, 1.0f, Ref);
    EXPECT_EQ(Faded->GetSpawnedEffect(Mesh), nullptr);
    // Ending after a begin that spawned nothing must also work, since there is no effect to find.
    Faded->NotifyEnd(Mesh, nullptr, Ref);
    Faded->Template = nullptr;
    // The socket is made valid again so that the null template is the only reason left for nothing
    // to spawn.
    Faded->SocketName = Hand;
    Faded->NotifyBegin(Mesh, nullptr, 1.0f, Ref);
    EXPECT_EQ(Faded->GetSpawnedEffect(Mesh), nullptr) << "no template, nothing spawns";
    Faded->NotifyEnd(Mesh, nullptr, Ref);

    Owner->Destroy();
    // These objects were created without an outer, so destroying the owner doesn't cover them;
    // marking them as garbage lets the collector take them.
    for (UObject* Object :
         {static_cast<UObject*>(Destroyed), static_cast<UObject*>(Faded), static_cast<UObject*>(System)})
    {
        Object->MarkAsGarbage();
    }
}
