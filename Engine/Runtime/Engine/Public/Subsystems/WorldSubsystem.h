// UWorldSubsystem: lives as long as its world. Created after the world's persistent level and
// world settings exist, so ShouldCreateSubsystem can read the world's settings; a subclass that
// overrides it should call Super (which accepts game, editor and play-in-editor worlds).
//
// UTickableWorldSubsystem ticks with the world's tickable objects while it is initialised and
// IsTickable answers true; not while the world is paused unless IsTickableWhenPaused.
#pragma once

#include "Engine/EngineTypes.h"
#include "Subsystems/Subsystem.h"
#include "Tickable.h"

class UWorld;

class ENGINE_API UWorldSubsystem : public USubsystem
{
    DECLARE_CLASS(UWorldSubsystem, USubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override;
    UWorld* GetWorld() const override;
    UWorld& GetWorldRef() const;
    // After every world subsystem was initialised.
    virtual void PostInitialize() {}
    // When the world begins play, before any actor does.
    virtual void OnWorldBeginPlay(UWorld& InWorld) { (void)InWorld; }

protected:
    virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const;
};

class ENGINE_API UTickableWorldSubsystem : public UWorldSubsystem, public FTickableGameObject
{
    DECLARE_CLASS(UTickableWorldSubsystem, UWorldSubsystem)
public:
    UTickableWorldSubsystem();

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    // FTickableGameObject
    ETickableTickType GetTickableTickType() const override;
    bool IsTickable() const override;
    bool IsAllowedToTick() const override;
    UWorld* GetTickableGameObjectWorld() const override { return GetWorld(); }
    void Tick(float DeltaTime) override { (void)DeltaTime; }

    bool IsInitialized() const { return bInitialized; }

private:
    bool bInitialized = false;
};
