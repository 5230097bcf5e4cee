// ULevelWarmUpModule: the gate's warm-up module and tracker. Participants (objects implementing
// LevelWarmUpInterface) register from the gate's creation on; they are begun when the module
// becomes current, and the gate waits until each reports finished or LevelWarmUpTimeOut passed.
//
// Rules a caller must know:
// - Nobody is begun twice. A participant registered while the warm-up runs is begun and waited
//   for; one registered after the gate finished is begun and not waited for.
// - Participants that never finish are dropped at the time-out; destroyed ones leave the list.
#pragma once

#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/Loading/CheckingModuleBase.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API ULevelWarmUpModule : public UCheckingModuleBase
{
    DECLARE_CLASS(ULevelWarmUpModule, UCheckingModuleBase)
public:
    // WarmUpState values.
    static constexpr uint8 WarmUpCollecting = 0;
    static constexpr uint8 WarmUpRunning = 1;
    static constexpr uint8 WarmUpClosed = 2;

    ULevelWarmUpModule();

    void InitializeModule() override;
    void BeginModule() override;
    void TickModule(float DeltaTime) override;
    bool IsModuleComplete() const override;
    FString GetModuleStatus() const override;

    // From RegisterWarmUp.
    void Register(UObject* Participant);
    // The gate finished: close, and begin whoever is still pending without waiting.
    void Close();

    TFunction<void(UObject*)> BeginWarmUpFunction;
    TFunction<bool(UObject*)> IsWarmUpFinishedFunction;
    TArray<TWeakObjectPtr<UObject>> PendingParticipants;
    TArray<TWeakObjectPtr<UObject>> WaitingParticipants;
    TSet<TWeakObjectPtr<UObject>> StartedParticipants;
    uint8 WarmUpState = WarmUpCollecting;
    bool bTimedOut = false;

private:
    void BeginParticipant(UObject* Participant);
    static FString GetParticipantName(const TWeakObjectPtr<UObject>& Participant);
};
