// SPDX-License-Identifier: MIT
// The command line through the real binary: exit statuses, both streams, the batch mode.
#include "Palette.h"
#include "Process.h"
#include "TestFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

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

TEST(CommandLine, ConvertPrintsEveryNotation) {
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
                     "CMYK: 88 44 0 0\n"
                     "CIE L*a*b*: 58.36 0.89 -64.78\n"
                     "CIE LCh: 58.36 64.79 270.79\u00B0\n"
                     "OKLab: 0.65201 -0.05493 -0.18201\n"
                     "OKLCH: 0.65201 0.19012 253.21\u00B0\n"
                     "CIE XYZ: 28.56 27.44 98.40\n"
                     "HWB: 210\u00B0 12% 0%\n"
                     "CSS rgb(): rgb(30 144 255)\n"
                     "CSS hsl(): hsl(210deg 100% 56%)\n"
                     "CSS hwb(): hwb(210deg 12% 0%)\n"
                     "CSS lab(): lab(58.36 0.89 -64.78)\n"
                     "CSS lch(): lch(58.36 64.79 270.79deg)\n"
                     "CSS oklab(): oklab(0.65201 -0.05493 -0.18201)\n"
                     "CSS oklch(): oklch(0.65201 0.19012 253.21deg)\n"
                     "CSS colour name: dodgerblue\n");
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
        {{"DodgerBlue"}, "#1E90FF"},
        {{"rgb(30 144 255)"}, "#1E90FF"},
        {{"rgb(30,", "144,", "255)"}, "#1E90FF"},
        {{"lab(58.36 0.89 -64.78)"}, "#1E90FF"},
        {{"oklch(0.65201 0.19012 253.21deg)"}, "#1E90FF"},
        {{"hsl(210deg 100% 56%)"}, "#1F8FFF"},
        {{"rgb(30 144)"}, nullptr},
        {{"lab(58 1 -64"}, nullptr},
        {{"dodgerbleu"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.back());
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
        const char* Name;
        std::vector<std::string> Args;
        const char* Out;
    } cases[] = {
        {"display name with brackets", {"--to", "RGB [0,1]"}, "0.12, 0.56, 1.00\n"},
        {"short name", {"--to", "rgb01"}, "0.12, 0.56, 1.00\n"},
        {"lower-case display name with slash", {"--to", "hsb/hsv"}, "210\u00B0 88% 100%\n"},
        {"value after equals sign", {"--to=cmyk"}, "88 44 0 0\n"},
        {"display name with parentheses", {"--to", "HSL (255)"}, "148, 254, 142\n"},
        {"short name with number", {"--to", "hsl240"}, "140, 239, 134\n"},
        {"no hash after notation", {"--to", "html", "--no-hash"}, "1E90FF\n"},
        {"no hash before notation", {"--no-hash", "--to", "hex"}, "0x1E90FF\n"},
        {"CSS caption", {"--to", "css oklch()"}, "oklch(0.65201 0.19012 253.21deg)\n"},
        {"CSS short name", {"--to", "css-name"}, "dodgerblue\n"},
        {"perceptual short name", {"--to", "oklab"}, "0.65201 -0.05493 -0.18201\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.push_back("1e90ff");
        const RunResult r = RunProgram(args);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, c.Out);
    }
}

TEST(CommandLine, DifferencesAndNotesOnWhatReadingChanged) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        const char* Out;
        const char* Err;
    } cases[] = {
        {"same colour written twice",
         {"--delta-e", "1e90ff", "dodgerblue"},
         0,
         "\u0394E 2000: 0.00\n\u0394E OK: 0.00\n",
         ""},
        {"black and white",
         {"--delta-e", "black", "white"},
         0,
         "\u0394E 2000: 100.00\n\u0394E OK: 100.00\n",
         ""},
        {"a small step",
         {"--delta-e", "red", "#FF0010"},
         0,
         "\u0394E 2000: 1.58\n\u0394E OK: 0.43\n",
         ""},
        {"second value not a colour",
         {"--delta-e", "red", "rouge"},
         2,
         "",
         "huespotter: not a colour value: \"rouge\"\n"},
        {"outside sRGB",
         {"--to", "html", "lab(50 200 0)"},
         0,
         "#FF0085\n",
         "huespotter: note: \"lab(50 200 0)\" lies outside sRGB and was clipped\n"},
        {"alpha",
         {"--to", "html", "rgb(30 144 255 / 50%)"},
         0,
         "#1E90FF\n",
         "huespotter: note: the alpha of \"rgb(30 144 255 / 50%)\" is ignored\n"},
        {"opaque alpha", {"--to", "html", "rgb(30 144 255 / 1)"}, 0, "#1E90FF\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const RunResult r = RunProgram(args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, c.Err);
    }
}

TEST(CommandLine, GermanLocaleUsesADecimalComma) {
    const RunResult r =
        RunProgram({"convert", "--to", "rgb01", "1e90ff"}, {}, {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "0,12, 0,56, 1,00\n");
    const RunResult all = RunProgram({"convert", "1e90ff"}, {}, {"LANG=de_DE.UTF-8"});
    EXPECT_NE(all.Out.find("RGB [0,1]: 0,12, 0,56, 1,00\n"), std::string::npos);
    // CSS keeps its own syntax whatever the locale; the plain notations follow it.
    EXPECT_NE(all.Out.find("OKLab: 0,65201 -0,05493 -0,18201\n"), std::string::npos);
    EXPECT_NE(all.Out.find("CSS oklab(): oklab(0.65201 -0.05493 -0.18201)\n"), std::string::npos);
}

TEST(CommandLine, BadUsageNamesTheProblemAndExitsWith2) {
    const struct {
        std::vector<std::string> Args;
        const char* FirstLine;
    } cases[] = {
        {{"convert", "--bogus", "1e90ff"}, "huespotter: unknown option \"--bogus\""},
        {{"convert", "--to", "lab2", "1e90ff"}, "huespotter: unknown notation \"lab2\""},
        {{"convert", "--delta-e", "1e90ff"},
         "huespotter: convert --delta-e takes two values and no other option"},
        {{"convert", "--delta-e", "--to", "rgb", "red", "blue"},
         "huespotter: convert --delta-e takes two values and no other option"},
        {{"convert", "--to"}, "huespotter: option --to needs a value"},
        {{"convert"}, "huespotter: convert needs a colour value"},
        {{"convert", "-"}, "huespotter: converting standard input needs --to NAME"},
        {{"convert", "-1, 0, 0"}, "huespotter: unknown option \"-1, 0, 0\""},
        {{"frobnicate"}, "huespotter: unknown command \"frobnicate\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FirstLine);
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
    for (const char* usage : {"usage: huespotter convert", "usage: huespotter pick",
                              "usage: huespotter palette", "usage: huespotter [-ini] [FILE]"})
        EXPECT_NE(help.Out.find(usage), std::string::npos) << usage;
    EXPECT_EQ(RunProgram({"help"}).Out, help.Out) << "help prints the whole usage";
    EXPECT_EQ(RunProgram({"-h"}).Out, help.Out);

    // Each command's own: its usage first, its options, none of the other commands' texts.
    const struct {
        const char* Command;
        const char* Own;
        const char* Other;
    } commands[] = {
        {"convert", "converts standard input", "palette converts"},
        {"pick", "--area", "--format"},
        {"palette", "--format FORMAT", "pick prints"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Command);
        const RunResult own = RunProgram({c.Command, "--help"});
        EXPECT_EQ(own.Status, 0);
        EXPECT_EQ(own.Out.rfind(std::string("usage: huespotter ") + c.Command, 0), 0u) << own.Out;
        EXPECT_NE(own.Out.find(c.Own), std::string::npos) << own.Out;
        EXPECT_EQ(own.Out.find(c.Other), std::string::npos) << own.Out;
        EXPECT_EQ(RunProgram({"help", c.Command}).Out, own.Out);
    }
    const RunResult unknown = RunProgram({"help", "frobnicate"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Err.substr(0, unknown.Err.find('\n')),
              "huespotter: help names one command: convert, pick or palette");

    const RunResult version = RunProgram({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("huespotter ", 0), 0u);
}

// What the window is started with: its switches, one file, or a mistake it never starts for.
TEST(CommandLine, WrongWindowArgumentsSayWhatIsWrongAndExitWith2) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const struct {
        std::vector<std::string> Args;
        std::string Line;
    } cases[] = {
        {{"--bogus"}, "huespotter: unknown option \"--bogus\""},
        {{"-V"}, "huespotter: unknown option \"-V\""},
        {{"-ini", "--bogus"}, "huespotter: unknown option \"--bogus\""},
        {{"--ini"}, "huespotter: unknown option \"--ini\""},
        {{"-style", "fusion", "--platform=xcb", "--bogus"},
         "huespotter: unknown option \"--bogus\""},
        {{"-platform"}, "huespotter: option -platform needs a value"},
        {{"frobnicate"}, "huespotter: unknown command \"frobnicate\""},
        {{"missing.gpl"}, "huespotter: cannot open \"missing.gpl\": there is no such file"},
        {{"-ini", folder},
         "huespotter: cannot open \"" + folder + "\": it is a folder, not a file"},
        {{"/etc/hostname", "/etc/hosts"},
         "huespotter: the window opens one file, not \"/etc/hostname\" and \"/etc/hosts\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const RunResult r = RunProgram(c.Args, {}, {"DISPLAY", "WAYLAND_DISPLAY"});
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        // The line, then the usage lines and nothing else.
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')), c.Line);
        const std::string usage = r.Err.substr(r.Err.find('\n') + 1);
        EXPECT_EQ(usage.rfind("usage: huespotter convert", 0), 0u) << r.Err;
        EXPECT_NE(usage.find("usage: huespotter [-ini] [FILE]\n"), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 7) << r.Err;
    }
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

TEST(CommandLine, StandardInputReadsThroughALineWithoutEndInBoundedMemory) {
    // Half a gigabyte of zero bytes without a line end (a sparse file), then lines of 4096
    // bytes (the longest a value may be) and 4097, and an over-long line that the input ends in.
    char path[] = "/tmp/huespotter-zeros-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    constexpr off_t zeros = off_t{512} << 20;
    const std::string tail = "\n1e90ff\n" + std::string(4090, ' ') + "1e90ff\n" +
                             std::string(4091, ' ') + "1e90ff\n" + std::string(5000, '1');
    const bool written = ftruncate(fd, zeros) == 0 &&
                         pwrite(fd, tail.data(), tail.size(), zeros) == ssize_t(tail.size());
    close(fd);
    const TProcessResult r = RunProcess(
        {"/bin/sh", "-c", "exec \"$0\" convert --to rgb - <\"$1\"", HUESPOTTER_BINARY, path});
    std::filesystem::remove(path);
    ASSERT_TRUE(written);

    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "\n30, 144, 255\n30, 144, 255\n\n\n");
    EXPECT_EQ(r.Err, "");
    EXPECT_LT(r.PeakResidentKiB, 128 * 1024) << "the over-long line was kept";
}

TEST(CommandLine, AFailedWriteIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const RunResult r = RunProgram({"convert", "1e90ff"}, {}, {}, "/dev/full");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("huespotter: could not write the output"), std::string::npos);
}

} // namespace

namespace {

class PaletteCommand : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/huespotter-palette-XXXXXX";
        Folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Path(const char* name) const { return (Folder / name).string(); }

    RunResult Convert(const char* in, const char* out, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"palette", Path(in), "-o", Path(out)};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(args);
    }

    std::filesystem::path Folder;
};

// Names in Latin, Cyrillic, Greek, Japanese and Arabic script, one without name, and colours
// again: under the same name, another name, and none.
const std::string List =
    "FF 80 00 Orange\r\n"
    "01 02 03 \xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9\r\n"
    "0A 0B 0C \xCE\x9A\xCF\x8C\xCE\xBA\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xBF \xE9\x9D\x92\r\n"
    "00 00 00\r\n"
    "10 20 30 \xD8\xA3\xD8\xAE\xD8\xB6\xD8\xB1\r\n"
    "FF 80 00 Orange\r\n"
    "FF 80 00 Dark orange\r\n"
    "01 02 03\r\n";

TEST_F(PaletteCommand, ConvertsThroughEveryFormatAndBackUnchanged) {
    WriteBytes(Folder / "list.txt", List);
    const char* chain[][2] = {
        {"list.txt", "a.gpl"}, {"a.gpl", "b.ase"}, {"b.ase", "c.GPL"}, {"c.GPL", "back.txt"}};
    for (const auto& step : chain) {
        const RunResult r = Convert(step[0], step[1]);
        EXPECT_EQ(r.Status, 0) << step[1] << r.Err;
        EXPECT_EQ(r.Out + r.Err, "") << step[1];
    }
    EXPECT_EQ(ReadBytes(Folder / "back.txt"), List);
    EXPECT_EQ(ReadBytes(Folder / "a.gpl").substr(0, 53),
              "GIMP Palette\nName: a\nColumns: 0\n#\n255 128   0\tOrange\n");
    EXPECT_EQ(ReadBytes(Folder / "b.ase").substr(0, 12), std::string("ASEF\0\1\0\0\0\0\0\x08", 12));

    ASSERT_EQ(Convert("b.ase", "page.html", {"--to", "rgb"}).Status, 0);
    const std::string page = ReadBytes(Folder / "page.html");
    EXPECT_NE(page.find("<td>255, 128, 0</td>\r\n<td>Orange</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>255, 128, 0</td>\r\n<td>Dark orange</td>"), std::string::npos);
    ASSERT_EQ(Convert("list.txt", "vars.css").Status, 0);
    const std::string css = ReadBytes(Folder / "vars.css");
    EXPECT_NE(css.find("\n  --orange: #FF8000;\n  --\xD0\xA1"), std::string::npos) << css;
    EXPECT_NE(css.find("\n  --dark-orange: #FF8000;\n  --color-010203: #010203;\n}"),
              std::string::npos)
        << css;
}

TEST_F(PaletteCommand, AGimpPalettesNameColumnsAndCommentsGoOnIntoAnother) {
    const std::string palette = "GIMP Palette\nName: Tango\nColumns: 3\n#\n#license: cc0\n"
                                "252 233  79\tButter 1\n# Greys\n  0   0   0\tBlack\n";
    WriteBytes(Folder / "tango.gpl", palette);
    ASSERT_EQ(Convert("tango.gpl", "copy.gpl").Status, 0);
    EXPECT_EQ(ReadBytes(Folder / "copy.gpl"), palette);
    ASSERT_EQ(Convert("tango.gpl", "tango.css").Status, 0);
    EXPECT_EQ(ReadBytes(Folder / "tango.css"), "@charset \"UTF-8\";\n/* Tango */\n:root {\n"
                                               "  /* license: cc0 */\n  --butter-1: #FCE94F;\n"
                                               "  /* Greys */\n  --black: #000000;\n}\n");
}

TEST_F(PaletteCommand, PipesFormatsAndFilesWithoutAnExtension) {
    const std::string gimp = "GIMP Palette\n255 128   0\tOrange\n";
    const std::string list = "FF 80 00 Orange\r\n";
    // Made from a colour list, a GIMP palette is named after OUT, else IN, else nothing.
    const auto fromList = [](const std::string& name) {
        return "GIMP Palette\n" + (name.empty() ? "" : "Name: " + name + "\n") +
               "Columns: 0\n#\n255 128   0\tOrange\n";
    };
    WriteBytes(Folder / "noextension", list);
    WriteBytes(Folder / "gimp-named.ase", gimp);
    WriteBytes(Folder / "gimp-named.txt", gimp);
    const struct {
        const char* Name;
        std::vector<std::string> Args; // after "palette"; @ stands for the folder
        std::string Input;
        std::string Out;
    } cases[] = {
        {"standard input to standard output",
         {"-", "-o", "-", "--format", "gpl"},
         list,
         fromList("")},
        {"a palette through a pipe", {"-", "-o", "-", "--format=txt"}, gimp, list},
        {"a file without an extension is a colour list",
         {"@noextension", "-o", "-", "--format", "gpl"},
         "",
         fromList("noextension")},
        {"the signature before the extension .ase",
         {"@gimp-named.ase", "-o", "-", "--format", "txt"},
         "",
         list},
        {"the signature before the extension .txt",
         {"@gimp-named.txt", "-o", "-", "--format", "txt"},
         "",
         list},
        {"the signature before --from",
         {"-", "--from", "ase", "-o", "-", "--format", "txt"},
         gimp,
         list},
        {"--format before the extension of OUT",
         {"@noextension", "-o", "@out.txt", "--format", "gpl"},
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args{"palette"};
        for (const std::string& arg : c.Args)
            args.push_back(arg.starts_with('@') ? Path(arg.c_str() + 1) : arg);
        const RunResult r = RunProgram(args, c.Input);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(r.Out, c.Out);
    }
    EXPECT_EQ(ReadBytes(Folder / "out.txt"), fromList("out"));
}

TEST_F(PaletteCommand, WrongFormatsAndInputsSayWhatIsWrong) {
    std::filesystem::create_directory(Folder / "folder.gpl");
    WriteBytes(Folder / "page.css", ":root {}\n");
    WriteBytes(Folder / "good.txt", "FF 80 00\r\n");
    const struct {
        std::vector<std::string> Args;
        std::string Input;
        std::string Line; // the first line of standard error; @ stands for the folder
    } cases[] = {
        {{"-", "-o", "-"}, "", "huespotter: writing standard output needs --format FORMAT"},
        {{"-", "-o", "-", "--format", "aco"},
         "",
         "huespotter: unknown format \"aco\" (txt, gpl, ase, css, html)"},
        {{"-", "--from", "css", "-o", "-", "--format", "txt"},
         "",
         "huespotter: --from names a format to read: txt, gpl or ase, not \"css\""},
        {{"-", "--from", "gpl", "-o", "-", "--format", "txt"},
         "FF 80 00\r\n",
         "huespotter: standard input is not a correct palette file: the first line is not \"GIMP "
         "Palette\""},
        {{"@folder.gpl", "-o", "-", "--format", "txt"},
         "",
         "huespotter: \"@folder.gpl\" cannot be read: it is a folder, not a file"},
        {{"@missing.gpl", "-o", "-", "--format", "txt"},
         "",
         "huespotter: \"@missing.gpl\" cannot be read: there is no such file"},
        {{"@page.css", "-o", "-", "--format", "txt"},
         "",
         "huespotter: \"@page.css\" is a CSS or HTML file, which palette writes but does not read"},
        {{"@good.txt", "-o", "@x.aco"},
         "",
         "huespotter: \"@x.aco\" names no format: --format FORMAT, or .txt, .gpl, .ase, .css, .htm "
         "or .html"},
        {{"-o", "-", "--format", "txt"}, "", "huespotter: palette needs the file to read: IN"},
    };
    const auto withFolder = [this](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, Folder.string() + "/");
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        std::vector<std::string> args{"palette"};
        for (const std::string& arg : c.Args)
            args.push_back(withFolder(arg));
        const RunResult r = RunProgram(args, c.Input);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')), withFolder(c.Line));
    }
    EXPECT_FALSE(std::filesystem::exists(Folder / "x.aco"));
}

TEST_F(PaletteCommand, TheInputIsReadByItsContent) {
    WriteBytes(Folder / "renamed.txt", "GIMP Palette\n255 128 0\tOrange\n");
    ASSERT_EQ(Convert("renamed.txt", "out.txt").Status, 0);
    EXPECT_EQ(ReadBytes(Folder / "out.txt"), "FF 80 00 Orange\r\n");
}

TEST_F(PaletteCommand, FaultyInputOrNamesExitWithOneLineAndWriteNothing) {
    WriteBytes(Folder / "nohead.gpl", "255 0 0 red\n");
    WriteBytes(Folder / "cut.ase", std::string("ASEF\0\1\0\0\0\0\0\1\0\1\0\0\0\x22\0", 19));
    WriteBytes(Folder / "bad.txt", "FF 80 00\r\nFF 80 0G\r\n");
    WriteBytes(Folder / "good.txt", "FF 80 00\r\n");
    const struct {
        const char* In;
        const char* Out;
        int Status;
        std::string Err; // its start; the path stands for IN
    } cases[] = {
        {"nohead.gpl", "x.txt", 2, "is not a correct palette file: the first line is not"},
        {"cut.ase", "x.txt", 2, "is not a correct palette file: block 1 of 1 declares 34 bytes"},
        {"bad.txt", "x.gpl", 2, "is not a correct palette file: line 2 is not a colour line"},
        {"missing.txt", "x.gpl", 2, "missing.txt\" cannot be read: there is no such file"},
        {"good.txt", "x.aco", 2, "names no format"},
        {"good.txt", "no/such/folder.txt", 1, "could not write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In + std::string(" -> ") + c.Out);
        const RunResult r = Convert(c.In, c.Out);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.rfind("huespotter: ", 0), 0u) << r.Err;
        if (c.Status == 2 && r.Err.find("usage:") == std::string::npos) {
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        }
        EXPECT_FALSE(std::filesystem::exists(Folder / "x.txt"));
        EXPECT_FALSE(std::filesystem::exists(Folder / "x.gpl"));
    }
    const RunResult noOutput = RunProgram({"palette", Path("good.txt")});
    EXPECT_EQ(noOutput.Status, 2);
    EXPECT_NE(noOutput.Err.find("palette needs the file to write: -o OUT"), std::string::npos);
    const RunResult twoInputs = RunProgram({"palette", "a.txt", "b.txt", "-o", Path("c.txt")});
    EXPECT_EQ(twoInputs.Status, 2);
    EXPECT_NE(twoInputs.Err.find("palette reads one file"), std::string::npos);
}

} // namespace

namespace {

// The GIMP palettes that the test packages install (scripts/packages.sh) and Inkscape's, which
// scripts/inkscape-palettes.sh unpacks from its Debian package: none is committed.
std::vector<std::filesystem::path> InstalledGimpPalettes() {
    std::vector<std::filesystem::path> found;
    for (const char* root : {"/usr/share/gimp", "/usr/share/krita", "/usr/share/mypaint",
                             "/usr/share/calligra", HUESPOTTER_INKSCAPE_PALETTES}) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file() && it->path().extension() == ".gpl")
                found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TPaletteRead ReadPaletteFile(const std::filesystem::path& path) {
    return ReadPalette(ReadBytes(path));
}

TEST_F(PaletteCommand, EveryInstalledGimpPaletteConvertsWithEveryNameInOrderAndItsHeader) {
    const std::vector<std::filesystem::path> palettes = InstalledGimpPalettes();
    ASSERT_GE(palettes.size(), 50u) << "install the test packages: gimp-data, krita-data, "
                                       "mypaint-data, calligra-data";
    ASSERT_TRUE(std::filesystem::exists(HUESPOTTER_INKSCAPE_PALETTES "/inkscape.gpl"))
        << "run scripts/inkscape-palettes.sh";
    std::size_t repeatedNames = 0;
    for (const std::filesystem::path& palette : palettes) {
        SCOPED_TRACE(palette.string());
        const TPaletteRead original = ReadPaletteFile(palette);
        ASSERT_EQ(original.Fault, "");
        ASSERT_EQ(original.Format, TPaletteFormat::pfGimp);
        std::set<TGraphicsColor> seen;
        for (const TColorListEntry& entry : original.Entries)
            repeatedNames += !seen.insert(entry.Color).second && !entry.Comment.empty();
        // Straight into a GIMP palette, and through the other readable formats in a chain.
        const struct {
            std::filesystem::path In, Out;
            bool KeepsHeader;
        } steps[] = {
            {palette, Folder / "copy.gpl", true},
            {palette, Folder / "a.ase", false},
            {Folder / "a.ase", Folder / "b.txt", false},
            {Folder / "b.txt", Folder / "c.gpl", false},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.Out.filename().string());
            const RunResult r = RunProgram({"palette", step.In.string(), "-o", step.Out.string()});
            ASSERT_EQ(r.Status, 0) << r.Err;
            const TPaletteRead converted = ReadPaletteFile(step.Out);
            EXPECT_EQ(converted.Fault, "");
            EXPECT_EQ(converted.Entries, original.Entries);
            if (step.KeepsHeader) {
                EXPECT_EQ(converted.Header, original.Header);
            }
        }
    }
    EXPECT_GT(repeatedNames, 0u) << "the real files hold named repeats, which these checks keep";
}

} // namespace

namespace {

TEST(PaletteStreams, AnOversizedInputAndAFullOutputSaySo) {
    const TProcessResult large = RunProcess(
        {"/bin/sh", "-c", "head -c \"$1\" /dev/zero | exec \"$0\" palette - -o - --format txt",
         HUESPOTTER_BINARY, std::to_string(ColorListSizeLimit + 1)});
    EXPECT_EQ(large.Status, 2);
    EXPECT_EQ(large.Out, "");
    EXPECT_EQ(large.Err.rfind("huespotter: standard input is larger than ", 0), 0u) << large.Err;

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const TProcessResult full = RunProgram({"palette", "-", "-o", "-", "--format", "gpl"},
                                           "FF 80 00 Orange\r\n", {}, "/dev/full");
    EXPECT_EQ(full.Status, 1);
    EXPECT_EQ(full.Err.rfind("huespotter: could not write the output", 0), 0u) << full.Err;
}

} // namespace
