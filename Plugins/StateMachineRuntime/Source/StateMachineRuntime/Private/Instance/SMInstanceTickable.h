// FSMInstanceTickable: registers a state-machine instance with the engine's tickable objects and
// forwards the engine's questions to it. The instance owns it; it dies with the instance.
#pragma once

#include "Tickable.h"

class USMInstance;

class FSMInstanceTickable : public FTickableGameObject
{
public:
    explicit FSMInstanceTickable(USMInstance& InInstance);

    void Tick(float DeltaTime) override;
    ETickableTickType GetTickableTickType() const override;
    bool IsTickable() const override;
    bool IsTickableWhenPaused() const override;
    UWorld* GetTickableGameObjectWorld() const override;

private:
    USMInstance& Instance;
};
