// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "ColorText.h"
#include "FileWriting.h"
#include "GUITypes.h"
#include "OS.h"
#include "Palette.h"
#include "TypedColor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <variant>

#ifndef HUESPOTTER_VERSION
#define HUESPOTTER_VERSION "0"
#endif

namespace {

constexpr std::string_view HelpText =
    "Huespotter, a colour picker.\n"
    "\n"
    "usage: huespotter [-ini]                  start the window\n"
    "       huespotter convert [OPTIONS] [--] VALUE\n"
    "       huespotter convert --to NAME [OPTIONS] -\n"
    "       huespotter pick [--at X,Y] [--area 1|3|5] [OPTIONS]\n"
    "       huespotter pick --add\n"
    "       huespotter palette IN -o OUT [--to NAME] [--no-hash]\n"
    "\n"
    "convert reads a colour value (six hexadecimal digits with optional \"#\" or \"0x\",\n"
    "or three whole numbers for red, green and blue) and prints it in every notation.\n"
    "With \"-\" it converts standard input line by line, one output line per input line\n"
    "(empty when the line is not a colour value, as no line over 4096 bytes is).\n"
    "pick prints the colour of the screen under the pointer, or at X,Y (desktop\n"
    "pixels), as one pixel or the average of a 3x3 or 5x5 square; HTML unless --to.\n"
    "In a Wayland session pick lets you click the colour through the desktop's picker.\n"
    "pick --add has the window pick as its hotkey does and add the colour to its\n"
    "history, starting the window if it is not running: bind it to a key.\n"
    "palette converts a colour list or palette file into another format, each\n"
    "format named by the file's extension: .txt (colour list), .gpl (GIMP palette),\n"
    ".ase (Adobe Swatch Exchange), and for OUT only .css (custom properties) and\n"
    ".htm or .html (a page whose codes follow --to and --no-hash).\n"
    "\n"
    "  --to NAME   print only this notation: html, rgb, rgb01, hex, hsv, hsl, hsl255,\n"
    "              hsl240, cmyk, or a caption such as \"RGB [0,1]\"\n"
    "  --no-hash   HTML without the leading \"#\"\n"
    "  -o OUT      the file that palette writes (--output OUT)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Values that begin with \"-\" go after \"--\". Exit status: 0 success; 1 no screen\n"
    "to read or output that could not be written; 2 a value that is not a colour, a\n"
    "position outside the screen, a faulty palette file, or a bad option.\n";

struct NotationAlias {
    std::string_view Name;
    TDisplayType Type;
};

constexpr NotationAlias Aliases[] = {
    {"html", dtHTML}, {"rgb", dtRGB}, {"rgb01", dtRGBUnit}, {"hex", dtHex},       {"hsv", dtHSV},
    {"hsb", dtHSV},   {"hsl", dtHSL}, {"hsl255", dtHSL255}, {"hsl240", dtHSL240}, {"cmyk", dtCMYK},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<TDisplayType> NotationNamed(std::string_view name) {
    for (int i = 0; i < DisplayTypeCount; ++i)
        if (EqualsIgnoringCase(name, DisplayTypeCaptions[i])) return TDisplayType(i);
    for (const NotationAlias& alias : Aliases)
        if (EqualsIgnoringCase(name, alias.Name)) return alias.Type;
    return std::nullopt;
}

enum TCommand { cmConvert, cmPick, cmPalette };

constexpr std::string_view Usages[] = {
    "usage: huespotter convert [--to NAME] [--no-hash] [--] VALUE|-",
    "usage: huespotter pick [--at X,Y] [--area 1|3|5] [--to NAME] [--no-hash] | --add",
    "usage: huespotter palette IN -o OUT [--to NAME] [--no-hash]",
};

struct CommandOptions {
    std::optional<TDisplayType> Only;
    bool ShowHash = true;
    bool Help = false;
    bool Add = false;
    std::optional<TPoint> At;
    int Area = 1;
    std::optional<std::string> Output;
    std::vector<std::string> Words;
};

int ReportBadUsage(const TCommandContext& context, TCommand command, const std::string& message) {
    const std::string_view usage = Usages[command];
    std::fprintf(context.Err, "huespotter: %s\n%.*s\n", message.c_str(), int(usage.size()),
                 usage.data());
    return esBadInput;
}

std::optional<TPoint> ParsePoint(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = ParseInteger(TrimBlanks(text.substr(0, comma)));
    const auto y = ParseInteger(TrimBlanks(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return TPoint{*x, *y};
}

bool TakesValue(TCommand command, std::string_view name) {
    return name == "--to" || (command == cmPick && (name == "--at" || name == "--area")) ||
           (command == cmPalette && (name == "-o" || name == "--output"));
}

// Applies an option that takes a value; gives the error message, empty on success.
std::string ApplyValueOption(CommandOptions& options, const std::string& name,
                             const std::string& value) {
    if (name == "--to") {
        options.Only = NotationNamed(value);
        if (!options.Only)
            return "unknown notation \"" + value +
                   "\" (html, rgb, rgb01, hex, hsv, hsl, hsl255, hsl240, cmyk)";
    } else if (name == "-o" || name == "--output") {
        if (value.empty()) return name + " needs a file name";
        options.Output = value;
    } else if (name == "--at") {
        options.At = ParsePoint(value);
        if (!options.At) return "--at needs a position X,Y, not \"" + value + "\"";
    } else {
        const auto area = ParseInteger(value);
        if (!area || (*area != 1 && *area != 3 && *area != 5))
            return "--area must be 1, 3 or 5, not \"" + value + "\"";
        options.Area = *area;
    }
    return {};
}

// Parses the arguments after the command word; on failure reports it and gives the exit status.
std::variant<CommandOptions, int> ParseOptions(TCommand command,
                                               const std::vector<std::string>& args,
                                               const TCommandContext& context) {
    CommandOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.Words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            options.Help = true;
        } else if (arg == "--no-hash") {
            options.ShowHash = false;
        } else if (command == cmPick && arg == "--add") {
            options.Add = true;
        } else if (TakesValue(command, name)) {
            const bool inline_ = equals != std::string::npos;
            if (!inline_ && i + 1 == args.size())
                return ReportBadUsage(context, command, "option " + name + " needs a value");
            const std::string value = inline_ ? arg.substr(equals + 1) : args[++i];
            if (const std::string error = ApplyValueOption(options, name, value); !error.empty())
                return ReportBadUsage(context, command, error);
        } else {
            return ReportBadUsage(context, command, "unknown option \"" + arg + "\"");
        }
    }
    if (options.Help) return options;
    if (command == cmConvert && options.Words.empty())
        return ReportBadUsage(context, command, "convert needs a colour value");
    if (command == cmPick && !options.Words.empty())
        return ReportBadUsage(context, command,
                              "pick takes no value: \"" + options.Words.front() + "\"");
    if (command == cmPalette && options.Words.size() != 1)
        return ReportBadUsage(context, command, "palette reads one file");
    if (command == cmPalette && !options.Output)
        return ReportBadUsage(context, command, "palette needs the file to write: -o OUT");
    const bool printing = options.At || options.Area != 1 || options.Only || !options.ShowHash;
    if (options.Add && printing)
        return ReportBadUsage(context, command, "pick --add takes no other option");
    return options;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

void WriteLine(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

// Flushes and reports a failed write; the status to exit with.
int FinishOutput(const TCommandContext& context, int status) {
    if (std::fflush(context.Out) != 0 || std::ferror(context.Out)) {
        std::fprintf(context.Err, "huespotter: could not write the output: %s\n",
                     std::strerror(errno));
        return esFailure;
    }
    return status;
}

int ConvertOne(const CommandOptions& options, const TCommandContext& context) {
    const std::string text = JoinWords(options.Words);
    const std::optional<TGraphicsColor> color = ParseTypedColor(text);
    if (!color) {
        std::fprintf(context.Err, "huespotter: not a colour value: \"%s\"\n", text.c_str());
        return esBadInput;
    }
    const TColorTextOptions textOptions{options.ShowHash, context.DecimalSeparator};
    if (options.Only) {
        WriteLine(context.Out, FormatColorValue(*color, *options.Only, textOptions));
    } else {
        for (int i = 0; i < DisplayTypeCount; ++i)
            WriteLine(context.Out, std::string(DisplayTypeCaptions[i]) + ": " +
                                       FormatColorValue(*color, i, textOptions));
    }
    return FinishOutput(context, esSuccess);
}

// Longer than any colour value written by hand (blanks and leading zeros included); a longer
// line is read through without being kept, so memory stays bounded whatever the input.
constexpr std::size_t MaxValueLineLength = 4096;

// Converts standard input line by line. Input is read in blocks straight from the descriptor
// and the output is flushed before every read that may wait, so a partner process that writes
// a line and waits for its answer is never left hanging.
int ConvertStream(TDisplayType type, const CommandOptions& options,
                  const TCommandContext& context) {
    const TColorTextOptions textOptions{options.ShowHash, context.DecimalSeparator};
    const int fd = fileno(context.In);
    // unsigned: the size read() takes on Windows too.
    constexpr unsigned BlockSize = 1 << 16;
    std::vector<char> block(BlockSize);
    std::string pending;
    bool overlong = false; // the line so far is longer than any colour value
    bool allConverted = true;
    const auto keep = [&](std::string_view part) {
        overlong = overlong || pending.size() + part.size() > MaxValueLineLength;
        if (overlong)
            pending.clear();
        else
            pending.append(part);
    };
    const auto convertLine = [&] {
        const std::optional<TGraphicsColor> color =
            overlong ? std::nullopt : ParseTypedColor(pending);
        allConverted = allConverted && color.has_value();
        WriteLine(context.Out, color ? FormatColorValue(*color, type, textOptions) : std::string());
        pending.clear();
        overlong = false;
    };
    for (;;) {
        if (std::fflush(context.Out) != 0) return FinishOutput(context, esFailure);
        const ssize_t count = read(fd, block.data(), BlockSize);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            std::fprintf(context.Err, "huespotter: could not read the input: %s\n",
                         std::strerror(errno));
            return esFailure;
        }
        if (count == 0) break;
        std::string_view data(block.data(), std::size_t(count));
        for (std::size_t end; (end = data.find('\n')) != std::string_view::npos;) {
            keep(data.substr(0, end));
            convertLine();
            data.remove_prefix(end + 1);
        }
        keep(data);
    }
    if (!pending.empty() || overlong) convertLine();
    return FinishOutput(context, allConverted ? esSuccess : esBadInput);
}

int PrintText(const TCommandContext& context, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), context.Out);
    return FinishOutput(context, esSuccess);
}

int RunConvert(const CommandOptions& options, const TCommandContext& context) {
    if (options.Words.size() == 1 && options.Words.front() == "-") {
        if (!options.Only)
            return ReportBadUsage(context, cmConvert, "converting standard input needs --to NAME");
        return ConvertStream(*options.Only, options, context);
    }
    return ConvertOne(options, context);
}

// Waits for the desktop's picker in an event loop of its own; the sampler bounds the wait.
class TPickWaiter final : public TNotifyWindow {
public:
    void PostPickColor() override {}
    void ShowHotkeyTaken(std::uint16_t) override {}
    void PickedColorArrived(TScreenColor color) override {
        Color = color;
        QCoreApplication::quit();
    }
    void PickCancelled() override { QCoreApplication::quit(); }
    void PickTimedOut() override {
        TimedOut = true;
        QCoreApplication::quit();
    }
    void PickEnded() override {
        Ended = true;
        QCoreApplication::quit();
    }
    void ShowPickProblem(TPickProblem problem) override { Problem = problem; }

    std::optional<TScreenColor> Color;
    std::optional<TPickProblem> Problem;
    bool TimedOut = false;
    bool Ended = false;
};

std::optional<TScreenColor> PickThroughDesktop(TColorSampler& sampler,
                                               const TCommandContext& context) {
    int argc = 1;
    char name[] = "huespotter";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TPickWaiter waiter;
    sampler.SetHotkey(&waiter, 0);
    sampler.RequestPick();
    application.exec();
    sampler.SetHotkey(nullptr, 0);
    if (waiter.Problem)
        std::fprintf(context.Err, "huespotter: %s\n", PickProblemText(*waiter.Problem));
    else if (waiter.TimedOut)
        std::fprintf(context.Err, "huespotter: the pick timed out without a click; the "
                                  "desktop's picker was asked to close\n");
    else if (waiter.Ended)
        std::fprintf(context.Err, "huespotter: the desktop's picker ended without a colour, or "
                                  "could not be reached\n");
    else if (!waiter.Color)
        std::fprintf(context.Err, "huespotter: the pick was cancelled\n");
    return waiter.Color;
}

// Where the pointer cannot be followed, the user clicks the colour in the desktop's picker.
std::optional<TScreenColor> PickColor(TColorSampler& sampler, const CommandOptions& options,
                                      const TCommandContext& context) {
    if (!sampler.FollowsPointer()) return PickThroughDesktop(sampler, context);
    const TPoint at = options.At ? *options.At : sampler.CursorPos();
    // An average near the edge counts the pixels beyond it as white, but its centre must lie
    // on the screen.
    const TScreenColor centre = sampler.GetColor(at.X, at.Y, 1);
    if (centre == InvalidScreenColor) {
        std::fprintf(context.Err, "huespotter: %d,%d lies outside the screen\n", at.X, at.Y);
        return std::nullopt;
    }
    return options.Area == 1 ? centre : sampler.GetColor(at.X, at.Y, options.Area);
}

// Reads the screen through the same sampler as the window.
int RunPick(const CommandOptions& options, const TCommandContext& context) {
    if (options.Add) return context.PickIntoWindow ? context.PickIntoWindow() : esFailure;
    const TSamplerChoice choice = CreateColorSampler();
    if (!choice.Sampler) {
        std::fprintf(context.Err, "huespotter: %s\n", choice.Notice.c_str());
        return esFailure;
    }
    if (!choice.Sampler->FollowsPointer() && (options.At || options.Area != 1))
        return ReportBadUsage(context, cmPick,
                              "--at and --area need an X11 session; a Wayland session lets the "
                              "desktop's picker read one pixel where you click");
    const std::optional<TScreenColor> color = PickColor(*choice.Sampler, options, context);
    if (!color) return choice.Sampler->FollowsPointer() ? esBadInput : esFailure;
    const TColorTextOptions textOptions{options.ShowHash, context.DecimalSeparator};
    WriteLine(context.Out, FormatColorValue(*color, options.Only.value_or(dtHTML), textOptions));
    return FinishOutput(context, esSuccess);
}

QString FileNameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The colours and their comments as the window holds them after opening the file.
struct TPaletteHistory {
    THistoryColors Colors;
    TComments Comments;
};

TPaletteHistory HistoryOf(std::vector<TColorListEntry> entries) {
    TPaletteHistory history;
    for (TColorListEntry& entry : entries) {
        history.Colors.push_back(entry.Color);
        history.Comments.SetComment(entry.Color, std::move(entry.Comment));
    }
    return history;
}

int ReportBadPalette(const TCommandContext& context, const std::string& path,
                     const std::string& fault) {
    std::fprintf(context.Err, "huespotter: %s is not a correct palette file: %s\n", path.c_str(),
                 fault.c_str());
    return esBadInput;
}

// Converts IN into OUT, each in the format its extension names; a signature at the start of IN
// wins over its name, as when the window opens it, so a palette renamed to .txt still converts.
int RunPalette(const CommandOptions& options, const TCommandContext& context) {
    const std::string& in = options.Words.front();
    const std::string& out = *options.Output;
    const std::optional<TPaletteFormat> inFormat = PaletteFormatOfFileName(in);
    const std::optional<TPaletteFormat> outFormat = PaletteFormatOfFileName(out);
    if (!inFormat || !IsReadablePaletteFormat(*inFormat))
        return ReportBadUsage(context, cmPalette,
                              "\"" + in + "\" is no file to read: .txt, .gpl or .ase");
    if (!outFormat)
        return ReportBadUsage(context, cmPalette,
                              "\"" + out + "\" names no format: .txt, .gpl, .ase, .css, .htm or "
                              ".html");
    const TFileRead file = ReadWholeFile(FileNameOf(in));
    if (file.Status != TFileRead::Read) return ReportBadPalette(context, in, file.Error.toStdString());
    TPaletteRead read =
        ReadPalette(std::string_view(file.Bytes.constData(), file.Bytes.size()), *inFormat);
    if (!read.Fault.empty()) return ReportBadPalette(context, in, read.Fault);

    const TPaletteHistory history = HistoryOf(std::move(read.Entries));
    const TColorTextOptions textOptions{options.ShowHash, context.DecimalSeparator};
    const std::string bytes = PaletteFileBytes(
        *outFormat, history.Colors,
        [&history](TGraphicsColor c) -> const std::string& {
            return history.Comments.GetComment(c);
        },
        [&](TGraphicsColor c) {
            return FormatColorValue(c, options.Only.value_or(dtHTML), textOptions);
        },
        QFileInfo(FileNameOf(out)).completeBaseName().toStdString());
    if (WriteFileAtomically(FileNameOf(out), QByteArray::fromStdString(bytes), false) !=
        TWriteResult::Written) {
        std::fprintf(context.Err, "huespotter: could not write \"%s\"\n", out.c_str());
        return esFailure;
    }
    return esSuccess;
}

int RunCommand(TCommand command, const std::vector<std::string>& args,
               const TCommandContext& context) {
    auto parsed = ParseOptions(command, args, context);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const CommandOptions& options = std::get<CommandOptions>(parsed);
    if (options.Help) return PrintText(context, HelpText);
    switch (command) {
    case cmConvert:
        return RunConvert(options, context);
    case cmPick:
        return RunPick(options, context);
    case cmPalette:
        return RunPalette(options, context);
    }
    return esFailure;
}

} // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args,
                                  const TCommandContext& context) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args.front();
    if (first == "convert") return RunCommand(cmConvert, args, context);
    if (first == "palette") return RunCommand(cmPalette, args, context);
    if (first == "pick") {
        try {
            return RunCommand(cmPick, args, context);
        } catch (const TSystemError& error) {
            std::fprintf(context.Err, "huespotter: %s\n", error.Text().c_str());
            return esFailure;
        }
    }
    if (first == "--help" || first == "-h") return PrintText(context, HelpText);
    if (first == "--version") return PrintText(context, "huespotter " HUESPOTTER_VERSION "\n");
    // Switches such as "-ini" and "/ini" belong to the window.
    if (first.starts_with('-') || first.starts_with('/')) return std::nullopt;
    return ReportBadUsage(context, cmConvert, "unknown command \"" + first + "\"");
}
