/*
 * Exercises the creation functions of USMBlueprintUtils: how they are registered for scripts,
 * which arguments they refuse, what the new instance looks like, and how the asynchronous form
 * resumes a waiting graph. The first fixture builds a one-state class and a class derived from it,
 * and its tests compare the number of live instances before and after a refused call. The second
 * fixture adds a running world and a latent callback target. Its tests hand that target to the
 * factory through Info(), tick frames, and then read the target's counters and the latent action
 * count.
 */
#include "../SMTestSupport.h"

#include "Async/GameThreadTaskQueue.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "HAL/PlatformProcess.h"
#include "Instance/SMStateInstance.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

// The graph that waits for an asynchronous creation: counts its resumptions and keeps what the
// instance looked like when it was resumed.
class USMTestLatentTarget : public UObject
{
    DECLARE_CLASS(USMTestLatentTarget, UObject)

public:
    // Called through reflection when the latent action completes. It records whether the instance
    // was ready at this very moment, because a check made after the tick could not tell whether
    // initialisation or the resumption came first.
    void OnCreated(int32 Linkage)
    {
        ++Resumed;
        LastLinkage = Linkage;
        bInitializedWhenResumed = Created && Created->IsInitialized();
    }

    // The test has to set this after the factory returns and before it ticks. While it is null,
    // bInitializedWhenResumed stays false even if the callback runs.
    USMInstance* Created = nullptr;
    int32 Resumed = 0;
    int32 LastLinkage = INDEX_NONE;
    bool bInitializedWhenResumed = false;
};

IMPLEMENT_CLASS(USMTestLatentTarget, "/Script/StateMachineRuntimeTests")
{
    // Info() refers to the callback by the text "OnCreated", so the function has to be registered
    // under exactly that name for the latent action to reach it.
    REFLECT_FUNCTION(Class, OnCreated, {TEXT("Linkage")});
}

namespace
{
class SMBlueprintUtils : public FSMTest
{
protected:
    void SetUp() override
    {
        FSMTest::SetUp();
        FSMGeneratedClassBuilder Base(TEXT("BP_FactoryBase"));
        Base.Entry(Base.AddState(TEXT("Only"), Base.Root()));
        BaseClass = Base.Build();
        // The derived class adds no nodes of its own. It differs from BaseClass by type alone,
        // which is what the template checks need.
        DerivedClass = FSMGeneratedClassBuilder(TEXT("BP_FactoryDerived"), BaseClass).Build();
    }

    // Meant for differences, not absolute numbers: templates and instances made earlier in a test
    // are counted too, so callers take one count before the call and one after it.
    static int32 CountInstances()
    {
        TArray<UObject*> Found;
        GetObjectsOfClass(USMInstance::StaticClass(), Found);
        return Found.Num();
    }

    UClass* BaseClass = nullptr;
    UClass* DerivedClass = nullptr;
};
} // namespace

TEST_F(SMBlueprintUtils, ScriptFormsAreRegisteredWithTheirParameterNames)
{
    struct FCase
    {
        const TCHAR* Function;
        TArray<FString> Parameters;
    };
    // The lists are compared in order, with the return value as the last entry, so reordering or
    // renaming a parameter fails the row just as a missing one does.
    const FCase Cases[] = {
        {TEXT("K2_CreateStateMachineInstance"),
         {"StateMachineClass", "Context", "bInitializeNow", "ReturnValue"}},
        {TEXT("K2_CreateStateMachineInstancePure"),
         {"StateMachineClass", "Context", "bInitializeNow", "ReturnValue"}},
        {TEXT("CreateStateMachineInstanceFromTemplate"),
         {"StateMachineClass", "Context", "Template", "bInitializeNow", "ReturnValue"}},
        {TEXT("K2_CreateStateMachineInstanceAsync"),
         {"StateMachineClass", "Context", "LatentInfo", "ReturnValue"}},
    };
    for (const FCase& Case : Cases)
    {
        const UFunction* Function =
            USMBlueprintUtils::StaticClass()->FindFunctionByName(FName(Case.Function));
        // A fatal check, because the next lines dereference the function.
        ASSERT_NE(Function, nullptr) << *FString(Case.Function);
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Static)) << *FString(Case.Function);
        TArray<FString> Names;
        for (const FProperty* Parameter : Function->GetOwnProperties())
        {
            Names.Add(Parameter->GetName());
        }
        EXPECT_EQ(Names, Case.Parameters) << *FString(Case.Function);
    }
    EXPECT_TRUE(USMBlueprintUtils::StaticClass()
                    ->FindFunctionByName(FName(TEXT("K2_CreateStateMachineInstancePure")))
                    ->HasAnyFunctionFlags(FUNC_BlueprintPure));
}

TEST_F(SMBlueprintUtils, CreationRefusesWrongClassesMissingContextsAndForeignTemplates)
{
    // Both templates are created before the loop, so they are already part of each row's Before
    // count.
    USMInstance* BaseTemplate = NewObject<USMInstance>(Context, BaseClass);
    USMInstance* DerivedTemplate = NewObject<USMInstance>(Context, DerivedClass);
    struct FCase
    {
        const char* Label;
        UClass* Class;
        UObject* CaseContext;
        USMInstance* Template;
    };
    // The last two rows show that a template has to match the requested class exactly. A derived
    // template is refused for the base class although it is a subclass, and a base template is
    // refused for the derived class.
    const FCase Cases[] = {
        {"no class", nullptr, Context, nullptr},
        {"not a state-machine class", USMStateInstance::StaticClass(), Context, nullptr},
        {"an object class", USMTestContext::StaticClass(), Context, nullptr},
        {"no context", BaseClass, nullptr, nullptr},
        {"template of a derived class", BaseClass, Context, DerivedTemplate},
        {"template of the base class", DerivedClass, Context, BaseTemplate},
    };
    for (const FCase& Case : Cases)
    {
        const int32 Before = CountInstances();
        EXPECT_EQ(USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(Case.Class, Case.CaseContext,
                                                                            Case.Template, true),
                  nullptr)
            << Case.Label;
        // The other three forms take no template, so they can repeat the refusal only for the
        // first four rows. With a template row they would see a valid class and context and create
        // an instance.
        if (!Case.Template)
        {
            EXPECT_EQ(USMBlueprintUtils::CreateStateMachineInstance(Case.Class, Case.CaseContext, true),
                      nullptr)
                << Case.Label;
            EXPECT_EQ(USMBlueprintUtils::K2_CreateStateMachineInstance(Case.Class, Case.CaseContext, true),
                      nullptr)
                << Case.Label;
            EXPECT_EQ(
                USMBlueprintUtils::K2_CreateStateMachineInstancePure(Case.Class, Case.CaseContext, true),
                nullptr)
                << Case.Label;
        }
        // Returning null is not enough: a refused call must not leave a half-made instance behind
        // under the context.
        EXPECT_EQ(CountInstances(), Before) << Case.Label;
    }
}

TEST_F(SMBlueprintUtils, CreationMakesTheInstanceUnderTheContextAndInitialisesOnRequest)
{
    USMInstance* Waiting = USMBlueprintUtils::CreateStateMachineInstance(BaseClass, Context, false);
    ASSERT_NE(Waiting, nullptr);
    EXPECT_EQ(Waiting->GetOuter(), Context);
    EXPECT_EQ(Waiting->GetClass(), BaseClass);
    EXPECT_FALSE(Waiting->IsInitialized());
    // An instance created with bInitializeNow false can be initialised later by hand, and takes
    // its context from that call.
    Waiting->Initialize(Context);
    EXPECT_TRUE(Waiting->IsInitialized());
    EXPECT_EQ(Waiting->GetContext(), Context);

    USMInstance* Template = NewObject<USMInstance>(Context, BaseClass);
    // Set on the template alone, so finding 3 on the new instance shows that the template's values
    // were carried over.
    Template->StateHistoryMaxCount = 3;
    USMInstance* FromTemplate =
        USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(BaseClass, Context, Template, true);
    ASSERT_NE(FromTemplate, nullptr);
    EXPECT_TRUE(FromTemplate->IsInitialized());
    EXPECT_EQ(FromTemplate->StateHistoryMaxCount, 3);
}

TEST_F(SMBlueprintUtils, InitialiseMovesTheInstanceIntoItsContextOnce)
{
    USMTestContext* Other = NewObject<USMTestContext>(Context);
    USMTestRecordingInstance* Instance = NewObject<USMTestRecordingInstance>(Other);
    // A null context must be ignored without any recorded event, rather than initialising the
    // instance without a context.
    Instance->Initialize(nullptr);
    EXPECT_TRUE(Instance->Events.IsEmpty());
    // The instance starts out under Other. Initialising it with Context has to change its outer as
    // well as its context, so that the two agree.
    USMInstance* Made = USMBlueprintUtils::CreateStateMachineInstance(BaseClass, Other, false);
    Made->Initialize(Context);
    EXPECT_EQ(Made->GetOuter(), Context);
    EXPECT_EQ(Made->GetContext(), Context);
    // A second call on an initialised instance has no effect on the context: it stays Context and
    // does not become Other.
    Made->Initialize(Other);
    EXPECT_EQ(Made->GetContext(), Context);
}

TEST_F(SMBlueprintUtils, ScriptFormsCreateLikeTheNativeOne)
{
    using FCreate = USMInstance* (*)(UClass*, UObject*, bool);
    // Both script forms share one signature, so plain function pointers let the same checks run on
    // each. Two forms with two values of bInitializeNow make four creations.
    const FCreate Forms[] = {&USMBlueprintUtils::K2_CreateStateMachineInstance,
                             &USMBlueprintUtils::K2_CreateStateMachineInstancePure};
    for (FCreate Create : Forms)
    {
        for (const bool bInitializeNow : {false, true})
        {
            USMInstance* Instance = Create(BaseClass, Context, bInitializeNow);
            ASSERT_NE(Instance, nullptr);
            EXPECT_EQ(Instance->GetOuter(), Context);
            EXPECT_EQ(Instance->GetClass(), BaseClass);
            EXPECT_EQ(Instance->IsInitialized(), bInitializeNow);
        }
    }
}

TEST_F(SMBlueprintUtils, AsyncCreationWithoutAWorldInitialisesAtOnce)
{
    // The fixture's context lives in no world here, so there are no frames to wait for. The call
    // has to return an instance that is initialised already.
    USMInstance* Instance =
        USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(BaseClass, Context, FLatentActionInfo());
    ASSERT_NE(Instance, nullptr);
    EXPECT_TRUE(Instance->IsInitialized());
}

namespace
{
// A running world for the asynchronous form: the context and the waiting graph live in it.
class SMBlueprintUtilsAsync : public SMBlueprintUtils
{
protected:
    // The base set-up runs first because it builds the classes the tests instantiate. If the world
    // is not ready, the fatal check stops the set-up before Game.World() is used.
    void SetUp() override
    {
        SMBlueprintUtils::SetUp();
        ASSERT_TRUE(Game.IsReady());
        // Both objects have the world as their outer, which is how code given one of them can find
        // the world and its latent action manager.
        WorldContext = NewObject<USMTestContext>(Game.World());
        Target = NewObject<USMTestLatentTarget>(Game.World());
    }

    // Linkage 3 is the value the tests expect back in LastLinkage. The UUID defaults to the same 7
    // for each call, so two requests made with Info() refer to the same latent action.
    FLatentActionInfo Info(int32 UUID = 7) const
    {
        return FLatentActionInfo(3, UUID, TEXT("OnCreated"), Target);
    }
    FLatentActionManager& Latent() const { return Game.World()->GetLatentActionManager(); }

    FEngineTestFixture Game;
    USMTestContext* WorldContext = nullptr;
    USMTestLatentTarget* Target = nullptr;
};
} // namespace

TEST_F(SMBlueprintUtilsAsync, AnswersAtOnceAndResumesTheGraphOnceInitialised)
{
    USMInstance* Instance =
        USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(BaseClass, WorldContext, Info());
    ASSERT_NE(Instance, nullptr);
    // Has to happen before the first tick, since OnCreated reads it when the graph is resumed.
    Target->Created = Instance;
    EXPECT_EQ(Instance->GetOuter(), WorldContext);
    EXPECT_FALSE(Instance->IsInitialized());
    EXPECT_EQ(Latent().GetNumActionsForObject(FWeakObjectPtr(Target)), 1);
    EXPECT_EQ(Target->Resumed, 0);

    // Allows two frames at most and stops as soon as the graph has been resumed, so the checks
    // below see the state right after the resumption.
    for (int32 Frame = 0; Frame < 2 && Target->Resumed == 0; ++Frame)
    {
        Game.TickFrames(1);
    }
    EXPECT_TRUE(Instance->IsInitialized());
    EXPECT_EQ(Instance->GetContext(), WorldContext);
    EXPECT_EQ(Target->Resumed, 1);
    EXPECT_TRUE(Target->bInitializedWhenResumed);
    EXPECT_EQ(Target->LastLinkage, 3);

    // Further frames show that the action was removed once it had finished. Had it stayed
    // registered, Resumed would go past 1 or an action would be left over.
    Game.TickFrames(3);
    EXPECT_EQ(Target->Resumed, 1);
    EXPECT_EQ(Latent().GetNumActions(), 0);
}

TEST_F(SMBlueprintUtilsAsync, ResumesTheGraphWhenInitialisationFails)
{
    // A class without nodes never initialises; the waiting graph must not wait for ever.
    UClass* Empty = FSMGeneratedClassBuilder(TEXT("BP_FactoryEmpty")).Build();
    USMInstance* Instance =
        USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(Empty, WorldContext, Info());
    ASSERT_NE(Instance, nullptr);
    Game.TickFrames(2);
    // Creation succeeds and initialisation fails, yet the action must finish: the graph is resumed
    // once and nothing stays registered.
    EXPECT_FALSE(Instance->IsInitialized());
    EXPECT_EQ(Target->Resumed, 1);
    EXPECT_EQ(Latent().GetNumActions(), 0);
}

TEST_F(SMBlueprintUtilsAsync, WithoutACallbackTargetStillInitialises)
{
    // A default latent info has no target to call back. The instance still has to be initialised
    // within the two frames, and no action may be left behind.
    USMInstance* Instance =
        USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(BaseClass, WorldContext, FLatentActionInfo());
    ASSERT_NE(Instance, nullptr);
    EXPECT_FALSE(Instance->IsInitialized());
    Game.TickFrames(2);
    EXPECT_TRUE(Instance->IsInitialized());
    EXPECT_EQ(Latent().GetNumActions(), 0);
}

TEST_F(SMBlueprintUtilsAsync, RefusalsAnswerNoneAndRegisterNothing)
{
    struct FCase
    {
        const char* Label;
        UClass* Class;
        UObject* CaseContext;
    };
    const FCase Cases[] = {
        {"no class", nullptr, WorldContext},
        {"not a state-machine class", USMStateInstance::StaticClass(), WorldContext},
        {"no context", BaseClass, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        const int32 Before = CountInstances();
        // Info() names a valid target, so an action registered in spite of the refusal would show
        // up in the count below or resume the target in the later ticks.
        EXPECT_EQ(USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(Case.Class, Case.CaseContext, Info()),
                  nullptr)
            << Case.Label;
        EXPECT_EQ(CountInstances(), Before) << Case.Label;
        EXPECT_EQ(Latent().GetNumActions(), 0) << Case.Label;
    }
    Game.TickFrames(2);
    EXPECT_EQ(Target->Resumed, 0);
}

TEST_F(SMBlueprintUtilsAsync, ScriptFormOfAsynchronousInitialisationResumesOnceWhenTheInstanceIsReady)
{
    USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(BaseClass, WorldContext, false);
    ASSERT_NE(Instance, nullptr);
    Target->Created = Instance;
    // The second request uses the same target and UUID while the first is pending. It must join
    // the first one, otherwise the graph would be resumed twice.
    Instance->K2_InitializeAsync(WorldContext, Info());
    Instance->K2_InitializeAsync(WorldContext, Info());
    EXPECT_EQ(Latent().GetNumActionsForObject(FWeakObjectPtr(Target)), 1) << "one action per target and UUID";
    // Yields without ticking until a task is queued for the game thread or the instance is ready.
    // The two frames that follow are a fixed budget and would otherwise race against work on
    // another thread.
    while (FGameThreadTaskQueue::Get().GetNumPending() == 0 && !Instance->IsInitialized())
    {
        FPlatformProcess::YieldThread();
    }
    Game.TickFrames(2);
    EXPECT_TRUE(Instance->IsInitialized());
    EXPECT_FALSE(Instance->IsInitializingAsync());
    EXPECT_EQ(Target->Resumed, 1);
    EXPECT_TRUE(Target->bInitializedWhenResumed);
    EXPECT_EQ(Target->LastLinkage, 3);
    Game.TickFrames(2);
    EXPECT_EQ(Target->Resumed, 1);
    EXPECT_EQ(Latent().GetNumActions(), 0);
}
