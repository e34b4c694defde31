// SPDX-License-Identifier: MIT
// The command line through the real binary: exit statuses, both streams, the batch mode.
#include "Process.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using RunResult = TProcessResult;

// Runs the program with the arguments, the input and extra environment entries ("NAME=value");
// its standard output goes to `outputFile` when one is named. The locale variables are cleared
// so that the host's settings do not leak in.
RunResult RunProgram(const std::vector<std::string>& args, const std::string& input = {},
                     const std::vector<std::string>& extraEnvironment = {},
                     const char* outputFile = nullptr) {
    std::vector<std::string> argv{HUESPOTTER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    TProcessOptions options{input,
                            {"LANG", "LANGUAGE", "LC_ALL", "LC_NUMERIC", "LC_MESSAGES"},
                            outputFile ? outputFile : ""};
    options.Environment.insert(options.Environment.end(), extraEnvironment.begin(),
                               extraEnvironment.end());
    return RunProcess(argv, options);
}

TEST(CommandLine, ConvertPrintsTheNineNotations) {
    const RunResult r = RunProgram({"convert", "1e90ff"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, "HTML: #1E90FF\n"
                     "RGB: 30, 144, 255\n"
                     "RGB [0,1]: 0.12, 0.56, 1.00\n"
                     "HEX: 0x1E90FF\n"
                     "HSB/HSV: 210\u00B0 88% 100%\n"
                     "HSL: 210\u00B0, 100%, 56%\n"
                     "HSL (255): 148, 254, 142\n"
                     "HSL (240): 140, 239, 134\n"
                     "CMYK: 88 44 0 0\n");
}

TEST(CommandLine, EveryTypedFormThroughTheBinary) {
    const struct {
        std::vector<std::string> Args;
        const char* Html; // nullptr: not a colour value
    } cases[] = {
        {{"1e90ff"}, "#1E90FF"},
        {{"#1E90FF"}, "#1E90FF"},
        {{"0X1e90ff"}, "#1E90FF"},
        {{"#0x1E90FF"}, "#1E90FF"},
        {{"30,144,255"}, "#1E90FF"},
        {{"30 144 255"}, "#1E90FF"},
        {{"30", "144", "255"}, "#1E90FF"},
        {{"$1E, $90, $FF"}, "#1E90FF"},
        {{"100200"}, "#100200"},
        {{"1,2,34"}, "#010222"},
        {{"300, 0, 0"}, "#2C0000"},
        {{"--", "-1, 0, 0"}, "#FF0000"},
        {{"148, 254, 142"}, "#94FE8E"},
        {{"#30,144,255"}, nullptr},
        {{"#FFF"}, nullptr},
        {{"30,144"}, nullptr},
        {{"30,,255"}, nullptr},
        {{"0.12, 0.56, 1.00"}, nullptr},
        {{"210\u00B0 88% 100%"}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"convert", "--to", "html"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const RunResult r = RunProgram(args);
        if (c.Html) {
            EXPECT_EQ(r.Status, 0) << c.Args.back();
            EXPECT_EQ(r.Out, std::string(c.Html) + "\n") << c.Args.back();
        } else {
            EXPECT_EQ(r.Status, 2) << c.Args.back();
            EXPECT_EQ(r.Out, "") << c.Args.back();
            EXPECT_EQ(r.Err, "huespotter: not a colour value: \"" + c.Args.back() + "\"\n");
        }
    }
}

TEST(CommandLine, NotationNamesAndOptions) {
    const struct {
        std::vector<std::string> Args;
        const char* Out;
    } cases[] = {
        {{"--to", "RGB [0,1]"}, "0.12, 0.56, 1.00\n"}, {{"--to", "rgb01"}, "0.12, 0.56, 1.00\n"},
        {{"--to", "hsb/hsv"}, "210\u00B0 88% 100%\n"}, {{"--to=cmyk"}, "88 44 0 0\n"},
        {{"--to", "HSL (255)"}, "148, 254, 142\n"},    {{"--to", "hsl240"}, "140, 239, 134\n"},
        {{"--to", "html", "--no-hash"}, "1E90FF\n"},   {{"--no-hash", "--to", "hex"}, "0x1E90FF\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.push_back("1e90ff");
        const RunResult r = RunProgram(args);
        EXPECT_EQ(r.Status, 0) << c.Args.front();
        EXPECT_EQ(r.Out, c.Out) << c.Args.front();
    }
}

TEST(CommandLine, GermanLocaleUsesADecimalComma) {
    const RunResult r =
        RunProgram({"convert", "--to", "rgb01", "1e90ff"}, {}, {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "0,12, 0,56, 1,00\n");
    const RunResult all = RunProgram({"convert", "1e90ff"}, {}, {"LANG=de_DE.UTF-8"});
    EXPECT_NE(all.Out.find("RGB [0,1]: 0,12, 0,56, 1,00\n"), std::string::npos);
}

TEST(CommandLine, BadUsageNamesTheProblemAndExitsWith2) {
    const struct {
        std::vector<std::string> Args;
        const char* FirstLine;
    } cases[] = {
        {{"convert", "--bogus", "1e90ff"}, "huespotter: unknown option \"--bogus\""},
        {{"convert", "--to", "lab", "1e90ff"}, "huespotter: unknown notation \"lab\""},
        {{"convert", "--to"}, "huespotter: option --to needs a value"},
        {{"convert"}, "huespotter: convert needs a colour value"},
        {{"convert", "-"}, "huespotter: converting standard input needs --to NAME"},
        {{"convert", "-1, 0, 0"}, "huespotter: unknown option \"-1, 0, 0\""},
        {{"frobnicate"}, "huespotter: unknown command \"frobnicate\""},
    };
    for (const auto& c : cases) {
        const RunResult r = RunProgram(c.Args);
        EXPECT_EQ(r.Status, 2) << c.FirstLine;
        EXPECT_EQ(r.Out, "") << c.FirstLine;
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')).substr(0, std::strlen(c.FirstLine)),
                  c.FirstLine);
        EXPECT_NE(r.Err.find("usage: huespotter convert"), std::string::npos) << c.FirstLine;
    }
}

TEST(CommandLine, HelpAndVersion) {
    const RunResult help = RunProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: huespotter"), std::string::npos);
    EXPECT_EQ(RunProgram({"convert", "--help"}).Out, help.Out);

    const RunResult version = RunProgram({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("huespotter ", 0), 0u);
}

TEST(CommandLine, StandardInputGivesOneLinePerLine) {
    const RunResult r =
        RunProgram({"convert", "--to", "rgb", "-"}, "1e90ff\r\nnot a colour\n\n#FF8000\n  0, 0, 0");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "30, 144, 255\n\n\n255, 128, 0\n0, 0, 0\n");
    EXPECT_EQ(r.Err, "");

    const RunResult clean =
        RunProgram({"convert", "--to", "html", "--no-hash", "-"}, "1e90ff\n1,2,3\n");
    EXPECT_EQ(clean.Status, 0);
    EXPECT_EQ(clean.Out, "1E90FF\n010203\n");

    EXPECT_EQ(RunProgram({"convert", "--to", "html", "-"}, "").Status, 0);
}

TEST(CommandLine, StandardInputHandlesLinesAcrossReadBlocks) {
    std::string input, expected;
    for (int i = 0; i < 50000; ++i) {
        const int v = i % 256;
        input += std::to_string(v) + ", 0, " + std::to_string(255 - v) + "\n";
        char line[16];
        std::snprintf(line, sizeof line, "#%02X00%02X\n", v, 255 - v);
        expected += line;
    }
    const RunResult r = RunProgram({"convert", "--to", "html", "-"}, input);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, expected);
}

TEST(CommandLine, AFailedWriteIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const RunResult r = RunProgram({"convert", "1e90ff"}, {}, {}, "/dev/full");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("huespotter: could not write the output"), std::string::npos);
}

} // namespace
