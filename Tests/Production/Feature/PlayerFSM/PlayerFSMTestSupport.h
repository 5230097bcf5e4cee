// Test support of the player state-machine suites: a player with the player's anim instance that
// applies hit-point damage and records what its states do, standing on a floor, its machine built
// in code; and a recorder of the player's dynamic events.
#pragma once

#include "Authoring/SMGeneratedClassBuilder.h"
#include "CoreMinimal.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"

class UAnimMontage;
class UFSMPlayerStateMachineBase;
class USMStateInstance_Base;

class ARecordingPlayer : public ACharacterPlayerBase
{
    DECLARE_CLASS(ARecordingPlayer, ACharacterPlayerBase)
public:
    ARecordingPlayer();
};

// Logs the player's dynamic events into the running test's event log.
class UPlayerEventRecorder : public UObject
{
    DECLARE_CLASS(UPlayerEventRecorder, UObject)
public:
    void Listen(ACharacterPlayerBase* Player);
    void HandleTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                          const DamageResult& Result);
    void HandleReviveClaimedHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                const DamageResult& Result);
    void HandleEndFreeze(bool bHit);
    void HandleStateType(EFSMPlayerStateType Current, EFSMPlayerStateType Previous);
};

class FPlayerFSMGame
{
public:
    FPlayerFSMGame();
    // With a game instance of the class (UGameInstance when null).
    explicit FPlayerFSMGame(UClass* GameInstanceClass);
    ~FPlayerFSMGame();

    bool IsReady() const { return Game.IsReady(); }
    FEngineTestFixture& Fixture() { return Game; }
    FEventLog& Events() { return Game.Events(); }
    // A player whose machine is the class the builder makes (its machine class given to the
    // builder by the caller); of PlayerClass (an ARecordingPlayer) when given.
    ARecordingPlayer* SpawnPlayer(FSMGeneratedClassBuilder& Builder, UClass* PlayerClass = nullptr);
    UAnimMontage* MakeMontage(float Length);
    // A transition From -> To taken on the named notify event Name.
    static void AddEventTransition(FSMGeneratedClassBuilder& Builder, FSMNodeHandle From, FSMNodeHandle To,
                                   const TCHAR* Name);
    // The player's montage fires the named notify Name; one frame passes.
    void FireEvent(ACharacterBase* Character, const TCHAR* Name);
    UPlayerEventRecorder* Recorder() const { return EventRecorder; }
    static USMStateInstance_Base* ActiveState(const ACharacterBase* Character);

private:
    FEngineTestFixture Game;
    TArray<UObject*> Garbage;
    UPlayerEventRecorder* EventRecorder = nullptr;
};
