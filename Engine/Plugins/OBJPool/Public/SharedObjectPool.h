// USharedObjectPool: an actor component that keeps instances of pooled classes. At begin play it
// makes TemplateClasses' counts of each class, parked (hidden, no collision, no tick); drawing
// takes the instance of the class that was returned last, or makes a new one when none rests.
//
// Rules a caller must know: only pooled classes (APooledActor, APooledPawn) are pooled; other
// classes are refused (logged).
#pragma once

#include "Components/ActorComponent.h"

class FPooledObject;

class OBJPOOL_API USharedObjectPool : public UActorComponent
{
    DECLARE_CLASS(USharedObjectPool, UActorComponent)
public:
    TMap<UClass*, int32> TemplateClasses;

    void BeginPlay() override;

    // A resting instance of exactly Class, or a new one; null for a class that is not pooled.
    AActor* TakeInstance(UClass* Class, const FTransform& Transform, AActor* Owner, bool& bOutMadeNew);
    // Takes an instance back (ReturnToPool calls it).
    void ReleaseInstance(AActor* Actor);
    int32 GetNumResting(UClass* Class) const;
    int32 GetNumInstances() const;
    // The live instances the pool made, resting or drawn, in the order it made them.
    TArray<AActor*> GetInstances() const;
    static bool IsPooledClass(const UClass* Class);

private:
    AActor* MakeInstance(UClass* Class, const FTransform& Transform, AActor* Owner);

    TArray<TWeakObjectPtr<AActor>> Resting;
    TArray<TWeakObjectPtr<AActor>> Instances;
};
