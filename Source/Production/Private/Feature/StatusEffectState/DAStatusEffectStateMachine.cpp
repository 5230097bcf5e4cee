/*
 * Builds one state-machine class from the configured list of status-effect types and keeps it for
 * later calls. Each usable entry adds its own group of four states (start, idle, active, cooldown)
 * under the root, joined by transitions that carry the entry's type tag. Entries must be filtered
 * before their group is added, because the group uses the config struct and active class
 * unchecked. Loading the asset triggers the build.
 */
#include "Feature/StatusEffectState/DAStatusEffectStateMachine.h"

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodeAI.h"
#include "Feature/StatusEffectState/FSMStatusEffectStateNodePlayer.h"
#include "Feature/StatusEffectState/FSMStatusEffectTransitionBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(StatusEffectStateMachineTypeEntry, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, TypeTag, Edit);
    REFLECT_PROPERTY(Struct, ConfigStruct, Edit);
    REFLECT_PROPERTY(Struct, ActiveStateClass, Edit);
    REFLECT_PROPERTY(Struct, bPlayAnimationOnStart, Edit);
    REFLECT_PROPERTY(Struct, TypeTagToApply, Edit);
}

IMPLEMENT_CLASS(UDAStatusEffectStateMachine, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Types, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// The pointers are tested first, so a null ActiveStateClass never reaches IsChildOf. The active
// base class itself also passes, since IsChildOf counts a class as its own child. A rejected entry
// costs a warning and the other entries are still built.
bool IsUsable(const StatusEffectStateMachineTypeEntry& Entry, const FString& AssetName)
{
    const bool bUsable =
        UStatusEffectComponent::IsValidStatusEffectTypeTag(Entry.TypeTag) && Entry.ConfigStruct &&
        Entry.ActiveStateClass &&
        Entry.ActiveStateClass->IsChildOf(UFSMStatusEffectStateNodeActiveBase::StaticClass());
    if (!bUsable)
    {
        UE_LOG(
            LogStatusEffect, Warning,
            TEXT("%s: the entry of %s needs a type tag, a config struct and an active state class; left out"),
            *AssetName, *Entry.TypeTag.ToString());
    }
    return bUsable;
}

// Expects an entry that passed IsUsable, as ConfigStruct is dereferenced at once. A tag A.B with a
// struct named Cfg gives states A_B_Cfg_Start, A_B_Cfg_Idle and so on, so two entries with the
// same tag and struct would get the same names.
void AddType(FSMGeneratedClassBuilder& Builder, const StatusEffectStateMachineTypeEntry& Entry)
{
    // A type may run different states for different characters (the enemy's or the player's),
    // told apart by the config its profiles carry.
    const FString Name =
        Entry.TypeTag.ToString().Replace(TEXT("."), TEXT("_")) + TEXT("_") + Entry.ConfigStruct->GetName();
    // Start has no node class and carries no type tag; the check for this group sits in its
    // transition to Idle.
    const FSMNodeHandle Start = Builder.AddState(*(Name + TEXT("_Start")), Builder.Root());
    const FSMNodeHandle Idle = Builder.AddState(*(Name + TEXT("_Idle")), Builder.Root(),
                                                UFSMStatusEffectStateNodeIdle::StaticClass());
    const FSMNodeHandle Active =
        Builder.AddState(*(Name + TEXT("_Active")), Builder.Root(), Entry.ActiveStateClass);
    const FSMNodeHandle Cooldown = Builder.AddState(*(Name + TEXT("_Cooldown")), Builder.Root(),
                                                    UFSMStatusEffectStateNodeCooldown::StaticClass());
    Builder.Entry(Start);
    const FGameplayTag Type = Entry.TypeTag;
    const auto SetType = [Type](USMNodeInstance& Node)
    {
        if (auto* State = Cast<UFSMStatusEffectStateNodeBase>(&Node))
        {
            State->TypeTag = Type;
        }
    };
    Builder.EditTemplate(Idle, SetType).EditTemplate(Cooldown, SetType);
    // Entry is captured by reference, so Types must stay unchanged until this edit has run. The
    // casts are checked because ActiveStateClass may be any child of the active base; a setting
    // that does not fit the class is dropped.
    Builder.EditTemplate(Active,
                         [&Entry, Type](USMNodeInstance& Node)
                         {
                             if (auto* State = Cast<UFSMStatusEffectStateNodeBase>(&Node))
                             {
                                 State->TypeTag = Type;
                             }
                             if (auto* Burn = Cast<UFSMStatusEffectStateNodeAIBurn>(&Node))
                             {
                                 Burn->bPlayAnimationOnStart = Entry.bPlayAnimationOnStart;
                             }
                             if (auto* Attack = Cast<UFSMStatusEffectStateNodeAIStatusAttack>(&Node))
                             {
                                 Attack->TypeTagToApply = Entry.TypeTagToApply;
                             }
                             if (auto* Attack = Cast<UFSMStatusEffectStateNodePlayerStatusAttack>(&Node))
                             {
                                 Attack->TypeTagToApply = Entry.TypeTagToApply;
                             }
                         });
    UScriptStruct* ConfigStruct = Entry.ConfigStruct;
    Builder.EditTemplate(
        Builder.AddTransition(Start, Idle, 0, UFSMStatusEffectTransitionIsInitialized::StaticClass()),
        [Type, ConfigStruct](USMNodeInstance& Node)
        {
            // The unchecked cast relies on the transition having just been added with this class.
            auto& Transition = static_cast<UFSMStatusEffectTransitionIsInitialized&>(Node);
            Transition.TypeTag = Type;
            Transition.ConfigStruct = ConfigStruct;
        });
    const auto OnEvent = [&Builder, Type](FSMNodeHandle From, FSMNodeHandle To, int32 Priority,
                                          EStatusEffectTransitionEvent Event, bool bOrOnReset)
    {
        Builder.EditTemplate(
            Builder.AddTransition(From, To, Priority, UFSMStatusEffectTransitionOnEvent::StaticClass()),
            [Type, Event, bOrOnReset](USMNodeInstance& Node)
            {
                auto& Transition = static_cast<UFSMStatusEffectTransitionOnEvent&>(Node);
                Transition.TypeTag = Type;
                Transition.Event = Event;
                Transition.bOrOnReset = bOrOnReset;
            });
    };
    // The normal cycle is Idle, Active, Cooldown and back to Idle, with a shortcut from Cooldown
    // to Active when the type is activated again before the cooldown ends.
    OnEvent(Idle, Active, 0, EStatusEffectTransitionEvent::Activated, false);
    OnEvent(Active, Cooldown, 0, EStatusEffectTransitionEvent::Deactivated, false);
    OnEvent(Active, Idle, 1, EStatusEffectTransitionEvent::Reset, false);
    OnEvent(Cooldown, Active, 0, EStatusEffectTransitionEvent::Activated, false);
    // This edge alone sets bOrOnReset; Active has a separate Reset edge instead.
    OnEvent(Cooldown, Idle, 1, EStatusEffectTransitionEvent::CooldownEnd, true);
}
} // namespace

UClass* UDAStatusEffectStateMachine::GetStateMachineClass(const FString& ClassPath)
{
    // A stored class wins over ClassPath, so the path counts only for the call that builds the
    // class.
    if (StateMachineClass)
    {
        return StateMachineClass;
    }
    const FString Name = ClassPath.IsEmpty() ? GetName() + TEXT("_C") : ClassPath;
    FSMGeneratedClassBuilder Builder(*Name, UFSMStatusEffectStateMachineBase::StaticClass());
    int32 Built = 0;
    for (const StatusEffectStateMachineTypeEntry& Entry : Types)
    {
        if (IsUsable(Entry, GetName()))
        {
            AddType(Builder, Entry);
            ++Built;
        }
    }
    StateMachineClass = Builder.Build();
    // With three entries and one rejected this logs 2 of 3. The class is built even when no entry
    // is usable.
    UE_LOG(LogStatusEffect, Log, TEXT("%s: status-effect machine %s with %d of %d types"), *GetName(), *Name,
           Built, Types.Num());
    return StateMachineClass;
}

void UDAStatusEffectStateMachine::PostLoad()
{
    Super::PostLoad();
    // Passing the full path names the class of /Game/DA_X.DA_X as /Game/DA_X.DA_X_C, where the
    // fallback for an empty path would give just DA_X_C.
    GetStateMachineClass(GetPathName() + TEXT("_C"));
}
