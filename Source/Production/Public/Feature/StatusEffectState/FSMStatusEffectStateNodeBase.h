// The states of the status-effect machine that every type has.
// - UFSMStatusEffectStateNodeBase: a state of one effect type (TypeTag). While it runs it hears
//   the component's applications (OnStatusEffectApplied, bound by name at begin, removed at end);
//   by default a forced application of its type activates the effect.
// - UFSMStatusEffectStateNodeIdle: gathers build-up; each application holds it for the decay
//   delay, after which it drains; at the maximum the effect is activated.
// - UFSMStatusEffectStateNodeCooldown: counts the profile's cooldown down and then reports its
//   end on every update until the machine leaves it.
// Every state reads its type's profile through the component (the activation's, else the
// character's); a state whose type has no profile logs it and runs on defaults.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StatusEffectTypes.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateMachineBase.h"
#include "GameplayTagContainer.h"
#include "Instance/SMStateInstance.h"

class PRODUCTION_API UFSMStatusEffectStateNodeBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeBase, USMStateInstance)
public:
    FGameplayTag TypeTag;

    STATUS_EFFECT_CONTEXT_ACCESSORS()

    virtual void OnStatusEffectApplied(const StatusEffectApplicationData& ApplicationData);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    // The application is of this state's (valid) type.
    bool IsOwnApplication(const StatusEffectApplicationData& ApplicationData) const;
    // The type's profile; a missing one is logged and answered with the defaults.
    const StatusEffectProfileData& GetProfile() const;
    // The profile's config when it is a T, else null.
    template <class T> const T* GetConfig() const { return GetProfile().Config.template GetPtr<T>(); }
};

class PRODUCTION_API UFSMStatusEffectStateNodeIdle : public UFSMStatusEffectStateNodeBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeIdle, UFSMStatusEffectStateNodeBase)
public:
    void ResetBuildUp();
    float GetBuildUpProgress() const { return BuildUpMax != 0.0f ? BuildUp / BuildUpMax : 0.0f; }
    float GetBuildUp() const { return BuildUp; }

    void OnStatusEffectApplied(const StatusEffectApplicationData& ApplicationData) override;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void BroadcastBuildUp(float Progress) const;

    float BuildUpMax = 100.0f;
    float BuildUp = 0.0f;
    float BuildUpDecrease = 10.0f;
    float DecayDelay = 1.0f;
    float DecayDelayRemaining = 0.0f;
};

class PRODUCTION_API UFSMStatusEffectStateNodeCooldown : public UFSMStatusEffectStateNodeBase
{
    DECLARE_CLASS(UFSMStatusEffectStateNodeCooldown, UFSMStatusEffectStateNodeBase)
public:
    float GetCooldownRemaining() const { return CooldownRemaining; }

protected:
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;

private:
    float CooldownRemaining = 0.0f;
};
