#include "HostOptions.h"

#include "Misc/Parse.h"

bool FHostOptions::Parse(const char* CommandLine, FHostOptions& Out, FString& OutError)
{
    FString Exec;
    if (FParse::Value(CommandLine, "ExecCmds=", Exec, false))
    {
        Exec.ParseIntoArray(Out.ExecCmds, ";");
        for (FString& Line : Out.ExecCmds)
        {
            Line.TrimStartAndEndInline();
        }
    }
    FString Text;
    if (FParse::Value(CommandLine, "Frames=", Text) &&
        (!LexTryParseString(Out.Frames, *Text) || Out.Frames < 0))
    {
        OutError = FString::Printf("-Frames takes a whole number of frames, not \"%s\"", *Text);
        return false;
    }
    if (FParse::Value(CommandLine, "FixedStep=", Text) &&
        (!LexTryParseString(Out.FixedStep, *Text) || !(Out.FixedStep > 0.0) || Out.FixedStep > 1.0))
    {
        OutError =
            FString::Printf("-FixedStep takes seconds per frame above 0 and at most 1, not \"%s\"", *Text);
        return false;
    }
    FParse::Value(CommandLine, "Saved=", Out.SavedDir);
    FParse::Value(CommandLine, "Project=", Out.ProjectDir);
    FParse::Value(CommandLine, "Input=", Out.InputScript);
    return true;
}
