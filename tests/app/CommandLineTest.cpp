// SPDX-License-Identifier: MIT
// The command line through the real binary: exit statuses, both streams, the batch mode.
#include "Process.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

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

// Names in Latin, Cyrillic, Greek, Japanese and Arabic script, a colour twice, one without name.
const std::string List = "FF 80 00 Orange\r\n"
                         "01 02 03 \xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9\r\n"
                         "0A 0B 0C \xCE\x9A\xCF\x8C\xCE\xBA\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xBF \xE9\x9D\x92\r\n"
                         "00 00 00\r\n"
                         "10 20 30 \xD8\xA3\xD8\xAE\xD8\xB6\xD8\xB1\r\n"
                         "FF 80 00 Orange\r\n";

TEST_F(PaletteCommand, ConvertsThroughEveryFormatAndBackUnchanged) {
    WriteFile(Folder / "list.txt", List);
    const char* chain[][2] = {{"list.txt", "a.gpl"}, {"a.gpl", "b.ase"}, {"b.ase", "c.GPL"},
                              {"c.GPL", "back.txt"}};
    for (const auto& step : chain) {
        const RunResult r = Convert(step[0], step[1]);
        EXPECT_EQ(r.Status, 0) << step[1] << r.Err;
        EXPECT_EQ(r.Out + r.Err, "") << step[1];
    }
    EXPECT_EQ(ReadFile(Folder / "back.txt"), List);
    EXPECT_EQ(ReadFile(Folder / "a.gpl").substr(0, 53),
              "GIMP Palette\nName: a\nColumns: 0\n#\n255 128   0\tOrange\n");
    EXPECT_EQ(ReadFile(Folder / "b.ase").substr(0, 12), std::string("ASEF\0\1\0\0\0\0\0\6", 12));

    ASSERT_EQ(Convert("b.ase", "page.html", {"--to", "rgb"}).Status, 0);
    EXPECT_NE(ReadFile(Folder / "page.html").find("<td>255, 128, 0</td>\r\n<td>Orange</td>"),
              std::string::npos);
    ASSERT_EQ(Convert("list.txt", "vars.css").Status, 0);
    EXPECT_NE(ReadFile(Folder / "vars.css").find("\n  --orange: #FF8000;\n  --\xD0\xA1"),
              std::string::npos)
        << ReadFile(Folder / "vars.css");
}

TEST_F(PaletteCommand, TheInputIsReadByItsContent) {
    WriteFile(Folder / "renamed.txt", "GIMP Palette\n255 128 0\tOrange\n");
    ASSERT_EQ(Convert("renamed.txt", "out.txt").Status, 0);
    EXPECT_EQ(ReadFile(Folder / "out.txt"), "FF 80 00 Orange\r\n");
}

TEST_F(PaletteCommand, FaultyInputOrNamesExitWithOneLineAndWriteNothing) {
    WriteFile(Folder / "nohead.gpl", "255 0 0 red\n");
    WriteFile(Folder / "cut.ase", std::string("ASEF\0\1\0\0\0\0\0\1\0\1\0\0\0\x22\0", 19));
    WriteFile(Folder / "bad.txt", "FF 80 00\r\nFF 80 0G\r\n");
    WriteFile(Folder / "good.txt", "FF 80 00\r\n");
    const struct {
        const char* In;
        const char* Out;
        int Status;
        std::string Err; // its start; the path stands for IN
    } cases[] = {
        {"nohead.gpl", "x.txt", 2, "is not a correct palette file: the first line is not"},
        {"cut.ase", "x.txt", 2, "is not a correct palette file: block 1 of 1 declares 34 bytes"},
        {"bad.txt", "x.gpl", 2, "is not a correct palette file: line 2 is not a colour line"},
        {"missing.txt", "x.gpl", 2, "cannot be read: there is no such file"},
        {"good.txt", "x.aco", 2, "names no format"},
        {"good.css", "x.txt", 2, "is no file to read"},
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
