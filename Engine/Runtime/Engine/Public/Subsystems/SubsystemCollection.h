// The collection of subsystems of one outer (see Subsystems/Subsystem.h).
//
// Rules a caller must know:
// - Initialize makes and initialises every subsystem of the base type, in class path order; a
//   subsystem's Initialize may call InitializeDependency to make another one first (one that is
//   not of this collection's base type or that declines creation is not made: null).
// - Deinitialize runs in the reverse order of initialisation, then marks the subsystems garbage.
// - GetSubsystem answers the subsystem of exactly that class, else the first one derived from it.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "Templates/SubclassOf.h"

class ENGINE_API FSubsystemCollectionBase
{
public:
    FSubsystemCollectionBase(const FSubsystemCollectionBase&) = delete;
    FSubsystemCollectionBase& operator=(const FSubsystemCollectionBase&) = delete;

    void Initialize(UObject* NewOuter);
    void Deinitialize();
    bool IsInitialized() const { return Outer != nullptr; }
    UObject* GetOuter() const { return Outer; }

    USubsystem* InitializeDependency(TSubclassOf<USubsystem> SubsystemClass);
    template <class T> T* InitializeDependency()
    {
        return static_cast<T*>(InitializeDependency(T::StaticClass()));
    }

    USubsystem* GetSubsystemInternal(const UClass* SubsystemClass) const;
    // In the order they were initialised.
    const TArray<USubsystem*>& GetSubsystems() const { return Subsystems; }

protected:
    explicit FSubsystemCollectionBase(UClass* (*InGetBaseType)()) : GetBaseType(InGetBaseType) {}
    ~FSubsystemCollectionBase();

private:
    USubsystem* AddAndInitializeSubsystem(UClass* SubsystemClass);

    UClass* (*GetBaseType)();
    UObject* Outer = nullptr;
    TArray<USubsystem*> Subsystems;
    TArray<UClass*> InitializingClasses;
    bool bPopulating = false;
};

template <class TBaseType> class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
    FSubsystemCollection() : FSubsystemCollectionBase(&TBaseType::StaticClass) {}

    template <class T> T* GetSubsystem() const
    {
        return static_cast<T*>(GetSubsystemInternal(T::StaticClass()));
    }
    TBaseType* GetSubsystemBase(TSubclassOf<TBaseType> SubsystemClass) const
    {
        return static_cast<TBaseType*>(GetSubsystemInternal(SubsystemClass));
    }
};
