/*
 * Tests the console manager from three sides: variables and their set priorities, registration and
 * lookup of names, and lines typed at the console. All of them share the one manager that
 * IConsoleManager::Get returns, so a name left registered by one test would be refused as taken in
 * another. Objects are therefore mostly held by auto wrappers that unregister in their
 * destructors, under names that begin with "Test.". Typed lines go through a fixture that passes
 * them to ProcessUserConsoleInput and keeps the printed text for comparison.
 */
#include "HAL/IConsoleManager.h"

#include "Logging/LogCapture.h"
#include "Misc/OutputDevice.h"

#include "../AllocationCounter.h"
#include "../Containers/ContainerTestPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Core only forward-declares UWorld; the console passes the pointer through untouched.
UWorld* FakeWorld()
{
    // Static storage gives the same non-null address on each call, so a handler can compare the
    // pointer it receives with this one. No UWorld lives there, so nothing may read through it.
    static int Storage = 0;
    return reinterpret_cast<UWorld*>(&Storage);
}

IConsoleManager& Console()
{
    return IConsoleManager::Get();
}

// ---- Variables ----

TEST(ConsoleVariables, LowerPrioritySetIsIgnoredAndEqualOrHigherWins)
{
    // Lowest priority first.
    const EConsoleVariableFlags Order[] = {
        ECVF_SetByConstructor,       ECVF_SetByScalability,
        ECVF_SetByGameSetting,       ECVF_SetByProjectSetting,
        ECVF_SetBySystemSettingsIni, ECVF_SetByDeviceProfile,
        ECVF_SetByGameOverride,      ECVF_SetByConsoleVariablesIni,
        ECVF_SetByCommandline,       ECVF_SetByCode,
        ECVF_SetByConsole,
    };
    // Runs through every ordered pair of the eleven priorities, equal ones included: 121 rounds.
    for (const EConsoleVariableFlags First : Order)
    {
        for (const EConsoleVariableFlags Second : Order)
        {
            // A variable remembers who set it last, so each round needs a new one. It is destroyed
            // at the end of the round, which frees the name for the next.
            TAutoConsoleVariable<int32> Variable(TEXT("Test.Console.Priority"), 0, TEXT("priority"));
            Variable->Set(TEXT("1"), First);
            // Capture begins after the first Set, so a warning found below can come only from the
            // second.
            FScopedLogCapture Capture;
            Variable->Set(TEXT("2"), Second);

            // Compares the flags as numbers, which works because their values rise with priority.
            // With First as Code and Second as Console the value becomes 2; the other way round it
            // stays 1 and Console remains the last setter.
            const bool bApplies = Second >= First;
            SCOPED_TRACE(std::string("first SetBy") + GetConsoleVariableSetByName(First) + ", then SetBy" +
                         GetConsoleVariableSetByName(Second));
            EXPECT_EQ(Variable.GetValueOnGameThread(), bApplies ? 2 : 1);
            EXPECT_EQ(Variable->GetLastSetBy(), bApplies ? Second : First);
            EXPECT_EQ(Capture.Contains("was ignored as it is lower priority"), !bApplies);
        }
    }
}

TEST(ConsoleVariables, ChangeNotificationFiresOnEveryAcceptedSetWithTheVariable)
{
    TAutoConsoleVariable<int32> Variable(TEXT("Test.Console.Notify"), 5, TEXT("notify"));
    std::vector<int32> Seen;
    IConsoleVariable* SeenVariable = nullptr;
    Variable->OnChangedDelegate().AddLambda(
        [&](IConsoleVariable* Changed)
        {
            SeenVariable = Changed;
            Seen.push_back(Changed->GetInt());
        });
    std::vector<int32> SeenByCallback;
    // This single callback exists beside the multicast listener added above. Setting it must not
    // replace that listener, so both are expected to see the same values.
    Variable->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda(
        [&SeenByCallback](IConsoleVariable* Changed) { SeenByCallback.push_back(Changed->GetInt()); }));

    Variable->Set(TEXT("7"));
    Variable->Set(TEXT("7")); // the same value still notifies
    // Besides changing the value, this raises the variable's priority to Console, which is why the
    // Code set on the next line is ignored.
    Variable->Set(TEXT("9"), ECVF_SetByConsole);
    Variable->Set(TEXT("3"), ECVF_SetByCode); // lower than Console: ignored, no notification

    // Four sets give three notifications. Each handler reads the value through the pointer it is
    // given, so the new value has to be stored before the listeners are called.
    EXPECT_EQ(Seen, (std::vector<int32>{7, 7, 9}));
    EXPECT_EQ(SeenByCallback, Seen);
    EXPECT_EQ(SeenVariable, Variable.AsVariable());
}

TEST(ConsoleVariables, AutoVariableCallbackFromConstructorIsCalled)
{
    int32 Calls = 0;
    TAutoConsoleVariable<bool> Variable(
        TEXT("Test.Console.CtorCallback"), true, TEXT("callback"),
        FConsoleVariableDelegate::CreateLambda([&Calls](IConsoleVariable*) { ++Calls; }));
    // The count of one also shows that giving the variable its initial value during construction
    // does not call the callback.
    Variable->Set(false);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Variable.GetValueOnGameThread());
}

TEST(ConsoleVariables, TextIsReadByTheVariableType)
{
    struct FCase
    {
        const char* Input;
        int32 Int;
        float Float;
        bool bBool;
        const char* String;
    };
    // Bools take the leading integer of a number: "0.25" is false. Numbers must be the whole
    // text: "12abc" and "abc" are refused and leave 99.
    const FCase Cases[] = {
        {"12", 12, 12.0f, true, "12"},    {"0", 0, 0.0f, false, "0"},
        {"true", 1, 1.0f, true, "true"},  {"Off", 0, 0.0f, false, "Off"},
        {"yes", 1, 1.0f, true, "yes"},    {"12abc", 99, 99.0f, true, "12abc"},
        {"abc", 99, 99.0f, false, "abc"}, {"0.25", 0, 0.25f, false, "0.25"},
        {"-3", -3, -3.0f, true, "-3"},    {" 7 ", 7, 7.0f, true, " 7 "},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Input);
        // The default 99 is not a number that any row parses to, so a refused text can be told
        // from one that was read as 0. New variables per row keep an earlier value or priority
        // from leaking into the next.
        TAutoConsoleVariable<int32> IntVariable(TEXT("Test.Console.Int"), 99, TEXT(""));
        TAutoConsoleVariable<float> FloatVariable(TEXT("Test.Console.Float"), 99.0f, TEXT(""));
        TAutoConsoleVariable<bool> BoolVariable(TEXT("Test.Console.Bool"), false, TEXT(""));
        TAutoConsoleVariable<FString> StringVariable(TEXT("Test.Console.String"), TEXT("x"), TEXT(""));
        IntVariable->Set(Case.Input);
        FloatVariable->Set(Case.Input);
        BoolVariable->Set(Case.Input);
        // A string variable keeps the text exactly as given, spaces included: " 7 " stays " 7 ".
        StringVariable->Set(Case.Input);

        EXPECT_EQ(IntVariable.GetValueOnGameThread(), Case.Int);
        EXPECT_FLOAT_EQ(FloatVariable.GetValueOnGameThread(), Case.Float);
        EXPECT_EQ(BoolVariable.GetValueOnGameThread(), Case.bBool);
        EXPECT_EQ(StringVariable.GetValueOnGameThread().ToStdString(), Case.String);
        // Asking a string variable for a bool has to follow the same reading rules as setting a
        // bool variable from that text.
        EXPECT_EQ(StringVariable->GetBool(), Case.bBool);
    }
}

// Numbers that do not parse or do not fit are refused with a warning and change nothing; a
// variable with a range clamps what it accepts.
TEST(ConsoleVariables, NumbersThatDoNotFitAreRefusedAndRangesClamp)
{
    struct FCase
    {
        const char* Input;
        int32 Int;     // the ranged integer variable (0 to 4) afterwards
        float Float;   // the float variable afterwards
        bool bRefused; // a warning says the integer variable refused it
    };
    // The integer starts at 3 with a range of 0 to 4, the float at 1.5. Refusing differs from
    // clamping: "99999999999999" does not fit an int32 and leaves 3, while "9" fits and is clamped
    // to 4. "2.9" is cut to 2, not rounded to 3. The float has no range and takes the large
    // numbers, but refuses "1e400", which exceeds what a float can hold.
    const FCase Cases[] = {
        {"99999999999999", 3, 99999999999999.0f, true},
        {"-99999999999999", 3, -99999999999999.0f, true},
        {"nan", 3, 1.5f, true},
        {"inf", 3, 1.5f, true},
        {"1e400", 3, 1.5f, true},
        {"abc", 3, 1.5f, true},
        {"", 3, 1.5f, true},
        {"-7", 0, -7.0f, false},
        {"9", 4, 9.0f, false},
        {"2.9", 2, 2.9f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Input);
        TAutoConsoleVariable<int32> Ranged(TEXT("Test.Console.Ranged"), 3, TEXT(""));
        TAutoConsoleVariable<float> Float(TEXT("Test.Console.AnyFloat"), 1.5f, TEXT(""));
        Ranged->SetClampRange(0.0f, 4.0f);
        FScopedLogCapture Capture;
        Ranged->Set(Case.Input, ECVF_SetByConsole);
        Float->Set(Case.Input, ECVF_SetByConsole);

        EXPECT_EQ(Ranged.GetValueOnGameThread(), Case.Int);
        EXPECT_FLOAT_EQ(Float.GetValueOnGameThread(), Case.Float);
        // The variable's name is part of the searched text because the float is set under the same
        // capture, and a refusal of its own must not count here.
        EXPECT_EQ(Capture.Contains("The console variable 'Test.Console.Ranged' refused"), Case.bRefused)
            << *Capture.Text();
    }
}

TEST(ConsoleVariables, ValuesReadBackAcrossTypes)
{
    TAutoConsoleVariable<float> FloatVariable(TEXT("Test.Console.FloatText"), 0.1f, TEXT(""));
    TAutoConsoleVariable<bool> BoolVariable(TEXT("Test.Console.BoolText"), true, TEXT(""));
    // 0.1f is not exactly one tenth, so the text must be a short form such as "0.1" and not the
    // digits of the stored value.
    EXPECT_EQ(FloatVariable->GetString().ToStdString(), "0.1");
    EXPECT_EQ(FloatVariable->GetInt(), 0);
    EXPECT_EQ(BoolVariable->GetString().ToStdString(), "true");
    EXPECT_EQ(BoolVariable->GetInt(), 1);

    // 1e30 is far beyond the int32 range, and converting it directly would be undefined behaviour
    // in C++. GetInt has to limit the value first.
    FloatVariable->Set(1e30f);
    EXPECT_EQ(FloatVariable->GetInt(), INT32_MAX); // saturates instead of overflowing
}

TEST(ConsoleVariables, RefVariableReadsAndWritesTheBoundValue)
{
    // The bound values are declared outside the block so that they outlive the variables referring
    // to them and can be checked once those are gone.
    int32 Bound = 4;
    FString BoundText = "a";
    {
        FAutoConsoleVariableRef Variable(TEXT("Test.Console.Ref"), Bound, TEXT("bound"));
        FAutoConsoleVariableRef TextVariable(TEXT("Test.Console.RefText"), BoundText, TEXT("bound text"));
        EXPECT_EQ(Variable->GetInt(), 4);
        // Written directly, without Set. GetInt must return 6, which shows that the variable reads
        // the bound integer each time and does not keep a copy.
        Bound = 6;
        EXPECT_EQ(Variable->GetInt(), 6);
        Variable->Set(TEXT("8"));
        TextVariable->Set(TEXT("b"));
        // A bound variable has no owned data to hand out.
        EXPECT_EQ(Variable->AsVariableInt(), nullptr);
    }
    // Destroying the wrappers unregisters the names but leaves the last values written through
    // them in place.
    EXPECT_EQ(Bound, 8);
    EXPECT_EQ(BoundText.ToStdString(), "b");
}

TEST(ConsoleVariables, TypedDataIsFoundByName)
{
    TAutoConsoleVariable<int32> Variable(TEXT("Test.Console.Data"), 3, TEXT(""));
    // The typed lookup ignores case like the untyped one. Asking for the wrong type, as the float
    // lookup below does with an int variable, gives null and not a converted value.
    TConsoleVariableData<int32>* Data = Console().FindTConsoleVariableDataInt(TEXT("test.console.data"));
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->GetValueOnGameThread(), 3);
    EXPECT_EQ(Console().FindTConsoleVariableDataFloat(TEXT("Test.Console.Data")), nullptr);
    EXPECT_TRUE(Variable->IsVariableInt());
    EXPECT_FALSE(Variable->IsVariableFloat());
}

// ---- Registration ----

TEST(ConsoleObjects, AutoObjectsUnregisterOnDestruction)
{
    int32 Bound = 0;
    const char* Names[] = {"Test.Console.AutoVar",         "Test.Console.AutoRef",
                           "Test.Console.AutoPlain",       "Test.Console.AutoCmd",
                           "Test.Console.AutoWorld",       "Test.Console.AutoWorldArgs",
                           "Test.Console.AutoWorldArgsOut"};
    {
        // Held by pointer so that it can be destroyed ahead of the others, which shows that
        // unregistration follows the object's own lifetime. The rest go when the block ends.
        auto Variable = std::make_unique<TAutoConsoleVariable<int32>>(Names[0], 1, TEXT(""));
        FAutoConsoleVariableRef Ref(Names[1], Bound, TEXT(""));
        FAutoConsoleVariable Plain(Names[2], 2.5f, TEXT(""));
        FAutoConsoleCommand Command(Names[3], TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
        FAutoConsoleCommandWithWorld WithWorld(
            Names[4], TEXT(""), FConsoleCommandWithWorldDelegate::CreateLambda([](UWorld*) {}));
        FAutoConsoleCommandWithWorldAndArgs WithWorldArgs(
            Names[5], TEXT(""),
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>&, UWorld*) {}));
        FAutoConsoleCommandWithWorldArgsAndOutputDevice WithOutput(
            Names[6], TEXT(""),
            FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda(
                [](const TArray<FString>&, UWorld*, FOutputDevice&) {}));
        for (const char* Name : Names)
        {
            EXPECT_NE(Console().FindConsoleObject(Name), nullptr) << Name;
        }
        // The name must be gone at once, while the enclosing block is still open.
        Variable.reset();
        EXPECT_EQ(Console().FindConsoleObject(Names[0]), nullptr);
    }
    for (const char* Name : Names)
    {
        EXPECT_EQ(Console().FindConsoleObject(Name), nullptr) << Name;
    }
}

TEST(ConsoleObjects, LookupIgnoresCaseAndKeepsTheRegisteredSpelling)
{
    TAutoConsoleVariable<int32> Variable(TEXT("Test.Console.MixedCase"), 1, TEXT(""));
    IConsoleVariable* Found = Console().FindConsoleVariable(TEXT("TEST.console.mixedcase"));
    EXPECT_EQ(Found, Variable.AsVariable());
    // The name comes back in the spelling used at registration, not in the one used for the
    // search.
    EXPECT_EQ(Console().FindConsoleObjectName(Found).ToStdString(), "Test.Console.MixedCase");
    EXPECT_TRUE(Console().IsNameRegistered(TEXT("test.console.MIXEDCASE")));

    // Game code looks variables up every frame, by names too long for a string's inline room.
    TAutoConsoleVariable<int32> Long(TEXT("Test.Console.ANameLongerThanAnyInlineString"), 2, TEXT(""));
    // Made before counting starts, so that anything set up on a first lookup is not charged to the
    // two measured ones.
    Console().FindConsoleVariable(TEXT("test.console.anamelongerthananyinlinestring"));
    FScopedAllocationCount Allocations;
    // The spelling differs from the registered one in case, so the comparison that ignores case
    // also has to work without allocating.
    IConsoleVariable* FoundLong =
        Console().FindConsoleVariable(TEXT("TEST.Console.ANameLongerThanAnyInlineString"));
    // One letter longer than the registered name: a failed lookup must be as free of allocations
    // as a successful one, and a matching prefix is not enough.
    IConsoleVariable* Missing =
        Console().FindConsoleVariable(TEXT("Test.Console.ANameLongerThanAnyInlineStringX"));
    // Read before the EXPECT macros, which may allocate on their own account.
    const uint64 NumAllocations = Allocations.Num();
    EXPECT_EQ(FoundLong, Long.AsVariable());
    EXPECT_EQ(Missing, nullptr);
    EXPECT_EQ(NumAllocations, 0u);
}

TEST(ConsoleObjects, TakenOrInvalidNamesAreRefused)
{
    FAutoConsoleCommand Command(TEXT("Test.Console.Taken"), TEXT(""),
                                FConsoleCommandDelegate::CreateLambda([] {}));
    FScopedLogCapture Capture;
    // Names that differ only in case collide. The call returns null and leaves the existing
    // command alone, and the warning quotes the name as the caller spelled it.
    EXPECT_EQ(Console().RegisterConsoleVariable(TEXT("test.console.TAKEN"), 1, TEXT("")), nullptr);
    EXPECT_TRUE(Capture.Contains("Console object named 'test.console.TAKEN' already exists"));
    EXPECT_EQ(Console().RegisterConsoleVariable(TEXT("Has Space"), 1, TEXT("")), nullptr);
    EXPECT_EQ(Console().RegisterConsoleVariable(TEXT(""), 1, TEXT("")), nullptr);
    // The name still leads to the command, so the refused variable has not replaced it.
    EXPECT_NE(Console().FindConsoleObject(TEXT("Test.Console.Taken"))->AsCommand(), nullptr);

    // An auto variable whose name is taken still reads its default, and its destruction leaves
    // the owner of the name registered.
    {
        // The wrapper holds no registered variable, so AsVariable is null and Duplicate must not
        // be used through its arrow operator. Reading the value still works and gives the default,
        // 42.
        TAutoConsoleVariable<int32> Duplicate(TEXT("Test.Console.Taken"), 42, TEXT(""));
        EXPECT_EQ(Duplicate.GetValueOnGameThread(), 42);
        EXPECT_EQ(Duplicate.AsVariable(), nullptr);
    }
    EXPECT_NE(Console().FindConsoleObject(TEXT("Test.Console.Taken")), nullptr);
}

TEST(ConsoleObjects, UnregisterByNameOrObject)
{
    // These two are registered directly with the manager, with no wrapper to unregister them at
    // the end of the scope, so the test has to do it.
    IConsoleVariable* ByName = Console().RegisterConsoleVariable(TEXT("Test.Console.ByName"), 1, TEXT(""));
    IConsoleVariable* ByObject =
        Console().RegisterConsoleVariable(TEXT("Test.Console.ByObject"), 1, TEXT(""));
    ASSERT_NE(ByName, nullptr);
    ASSERT_NE(ByObject, nullptr);
    // The name is matched without regard to case. ByName is not used after this line, since its
    // object is no longer registered.
    Console().UnregisterConsoleObject(TEXT("TEST.CONSOLE.BYNAME"));
    Console().UnregisterConsoleObject(ByObject);
    EXPECT_EQ(Console().FindConsoleObject(TEXT("Test.Console.ByName")), nullptr);
    EXPECT_EQ(Console().FindConsoleObject(TEXT("Test.Console.ByObject")), nullptr);
    Console().UnregisterConsoleObject(TEXT("Test.Console.ByName")); // unknown: nothing happens
}

TEST(ConsoleObjects, VisitAndListInNameOrderByPrefix)
{
    // Registered first but expected last, so the order of a listing follows the names and not the
    // order of registration.
    FAutoConsoleCommand Charlie(TEXT("Test.List.charlie"), TEXT("third"),
                                FConsoleCommandDelegate::CreateLambda([] {}));
    TAutoConsoleVariable<int32> Alpha(TEXT("Test.List.Alpha"), 1, TEXT("first"), ECVF_Cheat);
    TAutoConsoleVariable<bool> Bravo(TEXT("Test.List.Bravo"), true, TEXT("second"));
    TAutoConsoleVariable<bool> Other(TEXT("Test.Other.Delta"), true, TEXT("elsewhere"));

    std::vector<std::string> Visited;
    // The lowercase prefix has to match the registered names without regard to case.
    // "Test.Other.Delta" lies outside it and must not be visited.
    Console().ForEachConsoleObjectThatStartsWith(
        FConsoleObjectVisitor::CreateLambda([&Visited](const TCHAR* Name, IConsoleObject*)
                                            { Visited.push_back(Name); }),
        TEXT("test.list."));
    EXPECT_EQ(Visited, (std::vector<std::string>{"Test.List.Alpha", "Test.List.Bravo", "Test.List.charlie"}));

    Visited.clear();
    // Unlike the prefix search, this matches text at any position in the name; here it is at the
    // end.
    Console().ForEachConsoleObjectThatContains(
        FConsoleObjectVisitor::CreateLambda([&Visited](const TCHAR* Name, IConsoleObject*)
                                            { Visited.push_back(Name); }),
        TEXT("DELTA"));
    EXPECT_EQ(Visited, (std::vector<std::string>{"Test.Other.Delta"}));

    // Commands and variables come back in one sorted list, told apart by bIsVariable. The third
    // entry is the command, and the first still carries the cheat flag it was registered with.
    const TArray<FConsoleObjectInfo> Infos = Console().GetConsoleObjectInfos(TEXT("Test.List."));
    ASSERT_EQ(Infos.Num(), 3);
    EXPECT_EQ(Infos[0].Name.ToStdString(), "Test.List.Alpha");
    EXPECT_EQ(Infos[0].Help.ToStdString(), "first");
    EXPECT_TRUE(Infos[0].bIsVariable);
    EXPECT_TRUE(Infos[0].Flags & ECVF_Cheat);
    EXPECT_EQ(Infos[2].Name.ToStdString(), "Test.List.charlie");
    EXPECT_FALSE(Infos[2].bIsVariable);
}

// ---- Console input ----

class ConsoleInput : public testing::Test
{
protected:
    // Returns whether the console recognised the line, not whether the request was carried out: a
    // refused write to a read-only variable still gives true. The output is emptied first, so
    // Printed covers just the latest line.
    bool Run(const char* Line, UWorld* World = nullptr)
    {
        Output.Empty();
        return Console().ProcessUserConsoleInput(Line, Output, World);
    }
    // Has to be read before the next Run, which discards the text.
    std::string Printed() const { return Output.ToStdString(); }

    FStringOutputDevice Output;
};

TEST_F(ConsoleInput, VariableNamePrintsSetsAndShowsHelp)
{
    TAutoConsoleVariable<int32> Variable(TEXT("Test.Input.Var"), 3, TEXT("How many things."));
    // Gives the variable a priority below Console, so the typed lines that follow are allowed to
    // change it.
    Variable->Set(TEXT("4"), ECVF_SetByCommandline);

    // A name on its own prints the value without changing it, and the reply uses the registered
    // spelling whatever was typed.
    EXPECT_TRUE(Run("test.input.var"));
    EXPECT_EQ(Printed(), "Test.Input.Var = \"4\"\n");

    // Spaces around the name and the value are dropped. A successful set records Console as the
    // setter and echoes the new value.
    EXPECT_TRUE(Run("  Test.Input.Var   12  "));
    EXPECT_EQ(Variable.GetValueOnGameThread(), 12);
    EXPECT_EQ(Variable->GetLastSetBy(), ECVF_SetByConsole);
    EXPECT_EQ(Printed(), "Test.Input.Var = \"12\"\n");

    // The quotes are removed before the number is read; numbers must be the whole text, so they
    // would otherwise make it unreadable.
    EXPECT_TRUE(Run("Test.Input.Var \"15\""));
    EXPECT_EQ(Variable.GetValueOnGameThread(), 15);

    // A question mark in place of a value asks for the help text and is not passed on as a value.
    EXPECT_TRUE(Run("Test.Input.Var ?"));
    EXPECT_EQ(Printed(), "HELP for 'Test.Input.Var':\nHow many things.\n");
}

TEST_F(ConsoleInput, StringVariableTakesTheWholeRestOfTheLine)
{
    TAutoConsoleVariable<FString> Variable(TEXT("Test.Input.Text"), TEXT(""), TEXT(""));
    // No quotes are needed here: the rest of the line is one value, whereas a command would
    // receive two arguments.
    EXPECT_TRUE(Run("Test.Input.Text hello there"));
    EXPECT_EQ(Variable.GetValueOnGameThread().ToStdString(), "hello there");
}

TEST_F(ConsoleInput, ReadOnlyVariableRefusesTheConsoleButNotCode)
{
    TAutoConsoleVariable<int32> Variable(TEXT("Test.Input.ReadOnly"), 1, TEXT(""), ECVF_ReadOnly);
    // The result is true although the write is refused, because the name was found and an answer
    // was printed.
    EXPECT_TRUE(Run("Test.Input.ReadOnly 5"));
    EXPECT_EQ(Printed(), "Error: Test.Input.ReadOnly is read only!\n");
    EXPECT_EQ(Variable.GetValueOnGameThread(), 1);
    // Read-only applies to typed lines. A Set call from code on the variable itself goes through.
    Variable->Set(TEXT("5"));
    EXPECT_EQ(Variable.GetValueOnGameThread(), 5);
}

TEST_F(ConsoleInput, UnknownOrEmptyInputIsNotHandled)
{
    // False means that no console object took the line, whether its name is unknown or the line
    // has no name in it.
    EXPECT_FALSE(Run("Test.Input.DoesNotExist 1 2"));
    EXPECT_FALSE(Run(""));
    EXPECT_FALSE(Run("   "));
    EXPECT_TRUE(Printed().empty());
}

TEST_F(ConsoleInput, EveryCommandSignatureReceivesItsArguments)
{
    std::vector<std::string> Calls;
    // Builds one entry per call: the kind, then each argument after a bar, then which world
    // arrived. A null Args stands for a signature without arguments. For example, arguments
    // "Stage.MockA" and "2" with the fake world give "wa|Stage.MockA|2 world".
    auto Record = [&Calls](const char* Kind, const TArray<FString>* Args, UWorld* World)
    {
        std::string Entry = Kind;
        if (Args)
        {
            for (const FString& Arg : *Args)
            {
                Entry += "|" + Arg.ToStdString();
            }
        }
        // The "other" case separates a wrong pointer from a missing one, so a failure shows which
        // of the two happened.
        Entry += World == FakeWorld() ? " world" : (World ? " other" : " null");
        Calls.push_back(Entry);
    };
    // This signature receives neither arguments nor a world, so the nulls are filled in here. The
    // "null" in its entry does not say what was passed to Run.
    FAutoConsoleCommand Plain(
        TEXT("Test.Cmd.Plain"), TEXT(""),
        FConsoleCommandDelegate::CreateLambda([&] { Record("plain", nullptr, nullptr); }));
    FAutoConsoleCommand WithArgs(TEXT("Test.Cmd.Args"), TEXT(""),
                                 FConsoleCommandWithArgsDelegate::CreateLambda(
                                     [&](const TArray<FString>& Args) { Record("args", &Args, nullptr); }));
    FAutoConsoleCommandWithWorld WithWorld(TEXT("Test.Cmd.World"), TEXT(""),
                                           FConsoleCommandWithWorldDelegate::CreateLambda(
                                               [&](UWorld* World) { Record("world", nullptr, World); }));
    FAutoConsoleCommandWithWorldAndArgs WithWorldArgs(
        TEXT("Test.Cmd.WorldArgs"), TEXT(""),
        FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([&](const TArray<FString>& Args, UWorld* World)
                                                              { Record("wa", &Args, World); }));
    FAutoConsoleCommandWithWorldArgsAndOutputDevice WithOutput(
        TEXT("Test.Cmd.Output"), TEXT(""),
        FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda(
            [&](const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
            {
                Record("wao", &Args, World);
                Ar.Log("answer");
            }));
    FAutoConsoleCommandWithOutputDevice OutputOnly(TEXT("Test.Cmd.OutputOnly"), TEXT(""),
                                                   FConsoleCommandWithOutputDeviceDelegate::CreateLambda(
                                                       [&](FOutputDevice& Ar) { Ar.Log("only output"); }));

    // Extra words after a command that takes no arguments are ignored and do not make the line
    // fail.
    EXPECT_TRUE(Run("Test.Cmd.Plain ignored words", FakeWorld()));
    // Runs of spaces separate arguments once, and quotes keep "three four" together, giving three
    // arguments. The command's signature has no world, so its entry ends in "null" even though one
    // was passed.
    EXPECT_TRUE(Run("test.cmd.args 1   two \"three four\"", FakeWorld()));
    EXPECT_TRUE(Run("Test.Cmd.World", FakeWorld()));
    // Run passes a null world by default, and the command is still called, with that null.
    EXPECT_TRUE(Run("Test.Cmd.World"));
    EXPECT_TRUE(Run("Test.Cmd.WorldArgs Stage.MockA 2", FakeWorld()));
    EXPECT_TRUE(Run("Test.Cmd.Output a", FakeWorld()));
    // Checked here because the next Run empties the output.
    EXPECT_EQ(Printed(), "answer\n");
    EXPECT_TRUE(Run("Test.Cmd.OutputOnly"));
    EXPECT_EQ(Printed(), "only output\n");

    // Seven lines were run but six entries are expected: the output-only command prints without
    // recording a call.
    EXPECT_EQ(Calls, (std::vector<std::string>{"plain null", "args|1|two|three four null", "world world",
                                               "world null", "wa|Stage.MockA|2 world", "wao|a world"}));
}

TEST_F(ConsoleInput, CommandHelpIsShownForAQuestionMark)
{
    int32 Calls = 0;
    FAutoConsoleCommand Command(TEXT("Test.Cmd.Help"), TEXT("Does a thing."),
                                FConsoleCommandDelegate::CreateLambda([&Calls] { ++Calls; }));
    // The question mark prints the help in place of running the command, so the counter must stay
    // at zero.
    EXPECT_TRUE(Run("Test.Cmd.Help ?"));
    EXPECT_EQ(Printed(), "HELP for 'Test.Cmd.Help':\nDoes a thing.\n");
    EXPECT_EQ(Calls, 0);
}

TEST_F(ConsoleInput, CommandMayUnregisterItselfWhileRunning)
{
    // The lambda's captured state lives in the command; it must survive its own unregistration.
    std::unique_ptr<FAutoConsoleCommand> Command;
    // Command is declared before it is assigned so that the lambda can capture it by reference and
    // reset it while running.
    Command = std::make_unique<FAutoConsoleCommand>(TEXT("Test.Cmd.SelfRemoving"), TEXT(""),
                                                    FConsoleCommandDelegate::CreateLambda(
                                                        [&Command, Text = std::string("still alive")]
                                                        {
                                                            // Destroys the wrapper and unregisters the command
                                                            // while its own delegate is being executed. Text is
                                                            // stored inside that delegate, so the next line
                                                            // reads valid memory only if the console keeps the
                                                            // delegate alive until the call returns.
                                                            Command.reset();
                                                            EXPECT_EQ(Text, "still alive");
                                                        }));
    EXPECT_TRUE(Run("Test.Cmd.SelfRemoving"));
    EXPECT_EQ(Command, nullptr);
    // The name went with the wrapper, so the same line is no longer recognised.
    EXPECT_FALSE(Run("Test.Cmd.SelfRemoving"));
}

TEST(ConsoleArguments, SplitAtWhitespaceWithQuotesGrouping)
{
    struct FCase
    {
        const char* Text;
        std::vector<std::string> Expected;
    };
    // Quotes group text and are then dropped, even in the middle of a word: x"y z"w becomes the
    // single argument xy zw. An empty pair still counts as an argument, so "" followed by a gives
    // two. An unclosed quote takes everything up to the end of the text. Tabs separate like
    // spaces.
    const FCase Cases[] = {
        {"", {}},
        {"   ", {}},
        {"a", {"a"}},
        {" a  b\tc ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" a", {"", "a"}},
        {"\"unterminated rest", {"unterminated rest"}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ToStd(IConsoleManager::ParseConsoleArguments(Case.Text)), Case.Expected) << Case.Text;
    }
}
} // namespace
