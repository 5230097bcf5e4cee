/*
 * Builds two player graphs in memory and spawns an ASkilledPlayer on each, so that a test can
 * drive reaction states without a content asset. Both spawn methods follow the same path: name a
 * generated class, add the states, set types on the montage states' templates, wire the
 * transitions, then hand the builder to the base game to spawn. The first graph moves on notify
 * events alone; the second adds transitions on damage results, death, revive and animation end.
 * All templates and edges must be in place before the spawn call. The two methods share one
 * running number for their class names.
 */
#include "PlayerReactionTestSupport.h"

#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Guard/FSMPlayerGuardState.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerDeathStates.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerDefenceOutcomeStates.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerHurtStates.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerReactionTransitions.h"

ASkilledPlayer* FReactionGame::SpawnReactionPlayer(UClass* PlayerClass)
{
    namespace G = ReactionGraph;
    // The number goes up before use, so the first graph built by this object ends in 1 and a
    // second spawn in the same test gets a class name of its own.
    FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_ReactionGraph%d"), ++GraphsBuilt),
                                     UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle Idle =
        Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
    Builder.Entry(Idle);
    const auto Typed = [&Builder](FSMNodeHandle State, EFSMPlayerStateType Type)
    {
        // The cast is unchecked, so a handle passed to Typed must belong to a state class derived
        // from UFSMPlayerAnimMontageState.
        Builder.EditTemplate(State, [Type](USMNodeInstance& Node)
                             { static_cast<UFSMPlayerAnimMontageState&>(Node).StateType = Type; });
        return State;
    };
    const FSMNodeHandle Hurt =
        Typed(Builder.AddState(G::Hurt, Builder.Root(), UFSMPlayerHitDirectionState::StaticClass()),
              EFSMPlayerStateType::Hurt);
    const FSMNodeHandle GuardBreak =
        Typed(Builder.AddState(G::GuardBreak, Builder.Root(), UFSMPlayerGuardBreakState::StaticClass()),
              EFSMPlayerStateType::GuardBreak);
    const FSMNodeHandle Freeze =
        Builder.AddState(G::Freeze, Builder.Root(), UFSMPlayerFreezeState::StaticClass());
    // These states keep the type their class gives them. The key serves twice, as the state's name
    // and as the event that enters it from Idle.
    const TPair<const TCHAR*, UClass*> Others[] = {
        {G::HurtInAir, UFSMPlayerHurtInAir::StaticClass()},
        {G::GuardBreakInAir, UFSMPlayerGuardBreakInAir::StaticClass()},
        {G::QiCounter, UFSMPlayerQiCounterState::StaticClass()},
        {G::ParriedCounter, UFSMPlayerParriedCounterState::StaticClass()},
        {G::GetDeflected, UFSMPlayerGetDeflectedOrGetParriedState::StaticClass()},
    };
    // Starts with the three states built above; the loop appends its five, so the Leave loop
    // further down covers eight states.
    TArray<FSMNodeHandle> Reactions = {Hurt, GuardBreak, Freeze};
    for (const TPair<const TCHAR*, UClass*>& Other : Others)
    {
        Reactions.Add(Builder.AddState(Other.Key, Builder.Root(), Other.Value));
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Reactions.Last(), Other.Key);
    }
    FPlayerFSMGame::AddEventTransition(Builder, Idle, Hurt, G::Hurt);
    FPlayerFSMGame::AddEventTransition(Builder, Idle, GuardBreak, G::GuardBreak);
    FPlayerFSMGame::AddEventTransition(Builder, Idle, Freeze, G::Freeze);
    // The event name is the one that takes Idle to Hurt, so a test fires "Hurt" alike from Idle,
    // Freeze or GuardBreak.
    FPlayerFSMGame::AddEventTransition(Builder, Freeze, Hurt, G::Hurt);
    FPlayerFSMGame::AddEventTransition(Builder, GuardBreak, Hurt, G::Hurt);
    for (const FSMNodeHandle From : Reactions)
    {
        FPlayerFSMGame::AddEventTransition(Builder, From, Idle, G::Leave);
    }
    // The cast gives null when the spawned player is no ASkilledPlayer, so callers check the
    // result before use.
    return Cast<ASkilledPlayer>(
        Base().SpawnPlayer(Builder, PlayerClass ? PlayerClass : ASkilledPlayer::StaticClass()));
}

ASkilledPlayer* FReactionGame::SpawnOutcomePlayer(UClass* PlayerClass)
{
    namespace G = OutcomeGraph;
    FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_OutcomeGraph%d"), ++GraphsBuilt),
                                     UFSMPlayerStateMachineBase::StaticClass());
    const auto State = [&Builder](const TCHAR* Name, UClass* Class)
    { return Builder.AddState(Name, Builder.Root(), Class); };
    // The montage states take the type the default graph gives them.
    const auto Typed = [&Builder](FSMNodeHandle Node, EFSMPlayerStateType Type)
    {
        Builder.EditTemplate(Node, [Type](USMNodeInstance& Instance)
                             { static_cast<UFSMPlayerAnimMontageState&>(Instance).StateType = Type; });
        return Node;
    };
    const FSMNodeHandle Idle = State(G::Idle, UFSMPlayerIdleState::StaticClass());
    Builder.Entry(Idle);
    const FSMNodeHandle Guard = State(G::Guard, UFSMPlayerGuardState::StaticClass());
    const FSMNodeHandle Hurt =
        Typed(State(G::Hurt, UFSMPlayerHitDirectionState::StaticClass()), EFSMPlayerStateType::Hurt);
    const FSMNodeHandle GuardBreak = Typed(State(G::GuardBreak, UFSMPlayerGuardBreakState::StaticClass()),
                                           EFSMPlayerStateType::GuardBreak);
    const FSMNodeHandle QiCounter = State(G::QiCounter, UFSMPlayerQiCounterState::StaticClass());
    const FSMNodeHandle Freeze = State(G::Freeze, UFSMPlayerFreezeState::StaticClass());
    const FSMNodeHandle Dead =
        Typed(State(G::Dead, UFSMPlayerDeadDirectionState::StaticClass()), EFSMPlayerStateType::Dead);
    const FSMNodeHandle Pair =
        Typed(State(G::Pair, UFSMPlayerAnimMontageState::StaticClass()), EFSMPlayerStateType::PairAnimation);
    const FSMNodeHandle Revive = State(G::Revive, UFSMPlayerReviveState::StaticClass());
    // Characters are of the character object type here, as in the default graph.
    Builder.EditTemplate(Revive,
                         [](USMNodeInstance& Instance) {
                             static_cast<UFSMPlayerReviveState&>(Instance).FearingAreaOverlapChannels = {
                                 ECC_GameTraceChannel5};
                         });
    // The first pair spells out its type because the list's element type is deduced from it; the
    // bare braces after it have none to offer.
    for (const TPair<FSMNodeHandle, const TCHAR*> Entered :
         {TPair<FSMNodeHandle, const TCHAR*>(Guard, G::Guard),
          {QiCounter, G::QiCounter},
          {Freeze, G::Freeze},
          {Pair, G::Pair}})
    {
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Entered.Key, Entered.Value);
    }
    // Adds an edge that answers a single damage result: the assignment replaces the whole Resolves
    // list. Guard gets two such edges, so Hit leads it to Hurt and GuardBreak leads it to
    // GuardBreak.
    const auto OnResolve = [&Builder](FSMNodeHandle From, FSMNodeHandle To, EDamageResolve Resolve)
    {
        Builder.EditTemplate(
            Builder.AddTransition(From, To, 1, UFSMPlayerDamageResolveTransition::StaticClass()),
            [Resolve](USMNodeInstance& Instance)
            { static_cast<UFSMPlayerDamageResolveTransition&>(Instance).Resolves = {Resolve}; });
    };
    for (const FSMNodeHandle From : {Idle, Guard, QiCounter, Freeze})
    {
        OnResolve(From, Hurt, EDamageResolve::Hit);
    }
    OnResolve(Guard, GuardBreak, EDamageResolve::GuardBreak);
    // Dead and Revive get no edge to Dead.
    for (const FSMNodeHandle From : {Idle, Guard, Hurt, GuardBreak, QiCounter, Freeze, Pair})
    {
        Builder.AddTransition(From, Dead, 0, UFSMOnDeadTransition::StaticClass());
    }
    // Dead is not among the sources, so once the graph stands in Dead, "Leave" is its one way out.
    for (const FSMNodeHandle From : {Idle, Hurt, Pair})
    {
        Builder.AddTransition(From, Revive, 2, UFSMPlayerReviveTransition::StaticClass());
    }
    Builder.AddTransition(Revive, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
    for (const FSMNodeHandle From : {Guard, Hurt, GuardBreak, QiCounter, Freeze, Dead, Pair, Revive})
    {
        FPlayerFSMGame::AddEventTransition(Builder, From, Idle, G::Leave);
    }
    return Cast<ASkilledPlayer>(
        Base().SpawnPlayer(Builder, PlayerClass ? PlayerClass : ASkilledPlayer::StaticClass()));
}

// Widens the byte counter to int32, which leaves -1 free to mean that the array has no entry for
// the type. With three entries, a type of value 5 gives -1, while an entry that was never raised
// gives 0. Player is dereferenced and must not be null.
int32 FReactionGame::Counter(const ACharacterBase* Player, EPlayerNotifyType Type)
{
    const TArray<uint8>& Counters = Player->GetNotifyCharacter();
    const int32 Index = static_cast<int32>(Type);
    return Counters.IsValidIndex(Index) ? Counters[Index] : -1;
}
