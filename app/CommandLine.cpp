// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "ColorDifference.h"
#include "ColorText.h"
#include "Desktop.h"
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

enum TCommand { cmConvert, cmPick, cmPalette, cmWindow };

struct TCommandHelp {
    std::string_view Name;
    std::string_view Usage;
    std::string_view Text; // what it does and its own options
};

constexpr TCommandHelp CommandHelps[] = {
    {"convert",
     "usage: huespotter convert [--to NAME] [--no-hash] [--] VALUE|-\n"
     "       huespotter convert --delta-e [--] VALUE VALUE\n",
     "convert reads a colour value (six hexadecimal digits with optional \"#\" or \"0x\",\n"
     "three whole numbers for red, green and blue, a CSS colour such as \"dodgerblue\"\n"
     "or \"oklch(0.65 0.19 253)\") and prints it in every notation; a CSS colour outside\n"
     "sRGB is clipped, and its alpha ignored, with a note on standard error.\n"
     "--delta-e prints the CIEDE2000 and OKLab differences of two values instead.\n"
     "With \"-\" it converts standard input line by line, one output line per input line\n"
     "(empty when the line is not a colour value, as no line over 4096 bytes is); that\n"
     "needs --to. Values that begin with \"-\" go after \"--\".\n"},
    {"pick",
     "usage: huespotter pick [--at X,Y] [--area 1|3|5] [--to NAME] [--no-hash]\n"
     "       huespotter pick --add\n",
     "pick prints the colour of the screen under the pointer, or at X,Y (desktop\n"
     "pixels), as one pixel or the average of a 3x3 or 5x5 square; HTML unless --to.\n"
     "In a Wayland session pick lets you click the colour through the desktop's picker.\n"
     "pick --add has the window pick as its hotkey does and add the colour to its\n"
     "history, starting the window if it is not running: bind it to a key.\n"},
    {"palette",
     "usage: huespotter palette IN|- -o OUT|- [--from FORMAT] [--format FORMAT]\n"
     "                          [--to NAME] [--no-hash]\n",
     "palette converts a colour list or palette file into another format; \"-\" as IN\n"
     "reads standard input, as OUT writes standard output. FORMAT is txt (colour\n"
     "list), gpl (GIMP palette), ase (Adobe Swatch Exchange), and for OUT only css\n"
     "(custom properties) or html (a page whose codes follow --to and --no-hash).\n"
     "A GIMP palette or swatch exchange file is known by its first bytes; other input\n"
     "is read as --from says, else as IN's extension (.txt, .gpl, .ase) says, else as\n"
     "a colour list. OUT is written as --format says, else as its extension (.txt,\n"
     ".gpl, .ase, .css, .htm, .html) says. Every entry keeps its own name, repeated\n"
     "colours too; a GIMP palette's name, columns and # lines go on into a GIMP\n"
     "palette, its name and # lines into CSS as comments.\n"
     "\n"
     "  -o OUT          the file to write (--output OUT)\n"
     "  --from FORMAT   the format of IN when its first bytes do not show it\n"
     "  --format FORMAT the format of OUT, whatever its name\n"},
    {"", "usage: huespotter [-ini] [FILE]\n",
     "Without a command the window starts; FILE, a colour list or palette, opens into\n"
     "its history (into the running window's when one runs). -ini keeps the settings\n"
     "beside the program.\n"},
};

constexpr std::string_view IntroText = "Huespotter, a colour picker.\n\n";
constexpr std::string_view NotationOptionsText =
    "  --to NAME       print only this notation: html, rgb, rgb01, hex, hsv, hsl,\n"
    "                  hsl255, hsl240, cmyk, lab, lch, oklab, oklch, xyz, hwb,\n"
    "                  css-rgb, css-hsl, css-hwb, css-lab, css-lch, css-oklab,\n"
    "                  css-oklch, css-name, or a caption such as \"RGB [0,1]\"\n"
    "  --no-hash       HTML without the leading \"#\"\n";
constexpr std::string_view HelpOptionsText =
    "  --help          show this text (huespotter help COMMAND: a command's own)\n"
    "  --version       show the version\n";
constexpr std::string_view ExitStatusText =
    "\nExit status: 0 success; 1 no screen to read or output that could not be\n"
    "written; 2 a value that is not a colour, a position outside the screen, a faulty\n"
    "palette file or one that cannot be read, or a bad option.\n";

// Every command's usage and text, then the options they share.
std::string GeneralHelp() {
    std::string text(IntroText);
    for (const TCommandHelp& help : CommandHelps)
        text.append(help.Usage);
    for (const TCommandHelp& help : CommandHelps)
        text.append("\n").append(help.Text);
    return text.append("\n")
        .append(NotationOptionsText)
        .append(HelpOptionsText)
        .append(ExitStatusText);
}

std::string CommandHelp(TCommand command) {
    const TCommandHelp& help = CommandHelps[command];
    std::string text = std::string(help.Usage) + "\n" + std::string(help.Text) + "\n";
    if (command != cmWindow) text.append(NotationOptionsText);
    return text.append(HelpOptionsText).append(ExitStatusText);
}

struct NotationAlias {
    std::string_view Name;
    TDisplayType Type;
};

constexpr NotationAlias Aliases[] = {
    {"html", dtHTML},
    {"rgb", dtRGB},
    {"rgb01", dtRGBUnit},
    {"hex", dtHex},
    {"hsv", dtHSV},
    {"hsb", dtHSV},
    {"hsl", dtHSL},
    {"hsl255", dtHSL255},
    {"hsl240", dtHSL240},
    {"cmyk", dtCMYK},
    {"lab", dtLab},
    {"lch", dtLCh},
    {"oklab", dtOKLab},
    {"oklch", dtOKLCH},
    {"xyz", dtXYZ},
    {"hwb", dtHWB},
    {"css-rgb", dtCssRGB},
    {"css-hsl", dtCssHSL},
    {"css-hwb", dtCssHWB},
    {"css-lab", dtCssLab},
    {"css-lch", dtCssLCh},
    {"css-oklab", dtCssOKLab},
    {"css-oklch", dtCssOKLCH},
    {"css-name", dtCssName},
};

// The names --to takes, for the message about one it does not.
std::string AliasNames() {
    std::string names;
    for (const NotationAlias& alias : Aliases)
        if (alias.Name != "hsb") names += (names.empty() ? "" : ", ") + std::string(alias.Name);
    return names;
}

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

struct CommandOptions {
    std::optional<TDisplayType> Only;
    bool ShowHash = true;
    bool Help = false;
    bool Add = false;
    bool DeltaE = false;
    std::optional<TPoint> At;
    int Area = 1;
    std::optional<std::string> Output;
    std::optional<TPaletteFormat> From;
    std::optional<TPaletteFormat> Format;
    std::vector<std::string> Words;
};

// One line that says what is wrong, then the usage: the command's, or every usage line.
int ReportBadUsage(const TCommandContext& context, TCommand command, const std::string& message) {
    std::string usage;
    if (command == cmWindow)
        for (const TCommandHelp& help : CommandHelps)
            usage.append(help.Usage);
    else
        usage = CommandHelps[command].Usage;
    std::fprintf(context.Err, "huespotter: %s\n%s", message.c_str(), usage.c_str());
    return esBadInput;
}

// A format by the name of its extension: txt, gpl, ase, css, htm or html.
std::optional<TPaletteFormat> FormatNamed(std::string_view name) {
    if (name.empty() || name.find('.') != std::string_view::npos) return std::nullopt;
    return PaletteFormatOfFileName("." + std::string(name));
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
           (command == cmPalette &&
            (name == "-o" || name == "--output" || name == "--from" || name == "--format"));
}

// Applies an option that takes a value; gives the error message, empty on success.
std::string ApplyValueOption(CommandOptions& options, const std::string& name,
                             const std::string& value) {
    if (name == "--to") {
        options.Only = NotationNamed(value);
        if (!options.Only) return "unknown notation \"" + value + "\" (" + AliasNames() + ")";
    } else if (name == "-o" || name == "--output") {
        if (value.empty()) return name + " needs a file name";
        options.Output = value;
    } else if (name == "--from" || name == "--format") {
        const std::optional<TPaletteFormat> format = FormatNamed(value);
        if (!format) return "unknown format \"" + value + "\" (txt, gpl, ase, css, html)";
        if (name == "--from" && !IsReadablePaletteFormat(*format))
            return "--from names a format to read: txt, gpl or ase, not \"" + value + "\"";
        (name == "--from" ? options.From : options.Format) = format;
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
        } else if (command == cmConvert && arg == "--delta-e") {
            options.DeltaE = true;
        } else if (TakesValue(command, name)) {
            const bool Inline = equals != std::string::npos;
            if (!Inline && i + 1 == args.size())
                return ReportBadUsage(context, command, "option " + name + " needs a value");
            const std::string value = Inline ? arg.substr(equals + 1) : args[++i];
            if (const std::string error = ApplyValueOption(options, name, value); !error.empty())
                return ReportBadUsage(context, command, error);
        } else {
            return ReportBadUsage(context, command, "unknown option \"" + arg + "\"");
        }
    }
    if (options.Help) return options;
    if (command == cmConvert && options.Words.empty())
        return ReportBadUsage(context, command, "convert needs a colour value");
    if (options.DeltaE && (options.Words.size() != 2 || options.Only || !options.ShowHash))
        return ReportBadUsage(context, command,
                              "convert --delta-e takes two values and no other option");
    if (command == cmPick && !options.Words.empty())
        return ReportBadUsage(context, command,
                              "pick takes no value: \"" + options.Words.front() + "\"");
    if (command == cmPalette && options.Words.size() != 1)
        return ReportBadUsage(context, command,
                              options.Words.empty() ? "palette needs the file to read: IN"
                                                    : "palette reads one file");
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

// A value of the command line, or a message about it on standard error: what is not a colour,
// and what reading a CSS colour changed.
std::optional<TGraphicsColor> ReadValue(const std::string& text, const TCommandContext& context) {
    const std::optional<TCssColor> value = ParseTypedValue(text);
    if (!value) {
        std::fprintf(context.Err, "huespotter: not a colour value: \"%s\"\n", text.c_str());
        return std::nullopt;
    }
    if (value->Clipped)
        std::fprintf(context.Err, "huespotter: note: \"%s\" lies outside sRGB and was clipped\n",
                     text.c_str());
    if (value->AlphaIgnored)
        std::fprintf(context.Err, "huespotter: note: the alpha of \"%s\" is ignored\n",
                     text.c_str());
    return value->Color;
}

int ConvertDeltaE(const CommandOptions& options, const TCommandContext& context) {
    const std::optional<TGraphicsColor> a = ReadValue(options.Words[0], context);
    const std::optional<TGraphicsColor> b = ReadValue(options.Words[1], context);
    if (!a || !b) return esBadInput;
    WriteLine(context.Out,
              "\u0394E 2000: " + DeltaEText(DeltaE2000(*a, *b), context.DecimalSeparator));
    WriteLine(context.Out, "\u0394E OK: " + DeltaEText(DeltaEOK(*a, *b), context.DecimalSeparator));
    return FinishOutput(context, esSuccess);
}

int ConvertOne(const CommandOptions& options, const TCommandContext& context) {
    const std::optional<TGraphicsColor> color = ReadValue(JoinWords(options.Words), context);
    if (!color) return esBadInput;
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
    return options.DeltaE ? ConvertDeltaE(options, context) : ConvertOne(options, context);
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

constexpr std::string_view StandardStream = "-";

std::string Quoted(const std::string& path) {
    return path == StandardStream ? "standard input" : "\"" + path + "\"";
}

// Standard input to its end, refused beyond the size of the largest file that is read.
std::optional<std::string> ReadStandardInput(const TCommandContext& context) {
    UseBinaryMode(context.In);
    std::string bytes;
    char block[1 << 16];
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, context.In)) > 0;) {
        bytes.append(block, count);
        if (std::int64_t(bytes.size()) > ColorListSizeLimit) {
            std::fprintf(context.Err, "huespotter: standard input is larger than %s MiB\n",
                         std::to_string(ColorListSizeLimit >> 20).c_str());
            return std::nullopt;
        }
    }
    if (std::ferror(context.In)) {
        std::fprintf(context.Err, "huespotter: could not read the input: %s\n",
                     std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

// The bytes of IN, or nothing when it said why they cannot be had.
std::optional<std::string> ReadInput(const std::string& in, const TCommandContext& context) {
    if (in == StandardStream) return ReadStandardInput(context);
    const TFileRead file = ReadWholeFile(FileNameOf(in));
    if (file.Status == TFileRead::Read) return file.Bytes.toStdString();
    std::fprintf(context.Err, "huespotter: %s cannot be read: %s\n", Quoted(in).c_str(),
                 file.Error.toUtf8().constData());
    return std::nullopt;
}

// Without a signature at its start, IN is in the format --from names, else in the one its
// extension names, else a colour list; an extension of a format that is only written is none.
std::variant<TPaletteFormat, std::string>
InputFormat(const CommandOptions& options, const std::string& in, std::string_view bytes) {
    if (const auto signature = SignatureFormat(bytes)) return *signature;
    if (options.From) return *options.From;
    const std::optional<TPaletteFormat> named =
        in == StandardStream ? std::nullopt : PaletteFormatOfFileName(in);
    if (named && !IsReadablePaletteFormat(*named))
        return "\"" + in + "\" is a CSS or HTML file, which palette writes but does not read";
    return named.value_or(TPaletteFormat::pfColorList);
}

std::variant<TPaletteFormat, std::string> OutputFormat(const CommandOptions& options,
                                                       const std::string& out) {
    if (options.Format) return *options.Format;
    if (out == StandardStream) return std::string("writing standard output needs --format FORMAT");
    if (const auto named = PaletteFormatOfFileName(out)) return *named;
    return "\"" + out +
           "\" names no format: --format FORMAT, or .txt, .gpl, .ase, .css, .htm or .html";
}

// The name a GIMP palette made from other colours is given: OUT's, else IN's, else none.
std::string PaletteName(const std::string& in, const std::string& out) {
    for (const std::string* path : {&out, &in})
        if (*path != StandardStream)
            return QFileInfo(FileNameOf(*path)).completeBaseName().toStdString();
    return {};
}

// A file is written only as large as the program reads back; standard output has no bound.
int WriteOutput(const std::string& out, TPaletteFormat format, const std::string& bytes,
                const TCommandContext& context) {
    if (out == StandardStream) {
        UseBinaryMode(context.Out);
        return PrintText(context, bytes);
    }
    const qint64 limit = PaletteFileSizeLimit(format);
    switch (WriteFileAtomically(FileNameOf(out), QByteArray::fromStdString(bytes), false, limit)) {
    case TWriteResult::Written:
        return esSuccess;
    case TWriteResult::TooLarge:
        std::fprintf(context.Err,
                     "huespotter: \"%s\" was not written: it would be larger than %s MiB, "
                     "the most huespotter reads back\n",
                     out.c_str(), std::to_string(limit >> 20).c_str());
        return esFailure;
    case TWriteResult::FolderNotCreated:
    case TWriteResult::FileNotWritten:
        break;
    }
    std::fprintf(context.Err, "huespotter: could not write \"%s\"\n", out.c_str());
    return esFailure;
}

// Converts IN into OUT entry by entry: unlike the window, which keeps one comment per colour,
// every entry keeps its own name, and a GIMP palette its header.
int RunPalette(const CommandOptions& options, const TCommandContext& context) {
    const std::string& in = options.Words.front();
    const std::string& out = *options.Output;
    const auto outFormat = OutputFormat(options, out);
    if (const auto* error = std::get_if<std::string>(&outFormat))
        return ReportBadUsage(context, cmPalette, *error);
    const std::optional<std::string> bytes = ReadInput(in, context);
    if (!bytes) return esBadInput;
    const auto inFormat = InputFormat(options, in, *bytes);
    if (const auto* error = std::get_if<std::string>(&inFormat))
        return ReportBadUsage(context, cmPalette, *error);
    const TPaletteRead read = ReadPalette(*bytes, std::get<TPaletteFormat>(inFormat));
    if (!read.Fault.empty()) {
        std::fprintf(context.Err, "huespotter: %s is not a correct palette file: %s\n",
                     Quoted(in).c_str(), read.Fault.c_str());
        return esBadInput;
    }
    const TPaletteFormat format = std::get<TPaletteFormat>(outFormat);
    const TPaletteHeader header = read.Format == TPaletteFormat::pfGimp
                                      ? read.Header
                                      : DefaultPaletteHeader(format, PaletteName(in, out));
    const TColorTextOptions textOptions{options.ShowHash, context.DecimalSeparator};
    return WriteOutput(out, format,
                       PaletteFileBytes(format, NamedColors(read.Entries), header,
                                        [&](TGraphicsColor c) {
                                            return FormatColorValue(
                                                c, options.Only.value_or(dtHTML), textOptions);
                                        }),
                       context);
}

int RunCommand(TCommand command, const std::vector<std::string>& args,
               const TCommandContext& context) {
    auto parsed = ParseOptions(command, args, context);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const CommandOptions& options = std::get<CommandOptions>(parsed);
    if (options.Help) return PrintText(context, CommandHelp(command));
    switch (command) {
    case cmConvert:
        return RunConvert(options, context);
    case cmPick:
        return RunPick(options, context);
    case cmPalette:
        return RunPalette(options, context);
    case cmWindow:
        break;
    }
    return esFailure;
}

// "help" alone, or "help COMMAND".
int RunHelp(const std::vector<std::string>& args, const TCommandContext& context) {
    if (args.size() == 1) return PrintText(context, GeneralHelp());
    for (int command = cmConvert; command < cmWindow; ++command)
        if (args.size() == 2 && args[1] == CommandHelps[command].Name)
            return PrintText(context, CommandHelp(TCommand(command)));
    return ReportBadUsage(context, cmWindow, "help names one command: convert, pick or palette");
}

// The options of Qt that a desktop or a user may pass to the window, with the number of values
// each takes.
struct TQtOption {
    std::string_view Name;
    int Values;
};

constexpr TQtOption QtOptions[] = {
    {"-reverse", 0},      {"-nograb", 0},        {"-dograb", 0},  {"-sync", 0},
    {"-platform", 1},     {"-platformtheme", 1}, {"-plugin", 1},  {"-display", 1},
    {"-style", 1},        {"-stylesheet", 1},    {"-session", 1}, {"-qwindowgeometry", 1},
    {"-qwindowtitle", 1}, {"-qwindowicon", 1},
};

bool IsIniSwitch(std::string_view arg) {
    return arg == "-ini" || arg == "/ini";
}

// Qt takes its options with one dash or two, and a value after "=" too.
const TQtOption* QtOptionNamed(std::string_view arg) {
    if (arg.starts_with("--")) arg.remove_prefix(1);
    const std::string_view name = arg.substr(0, arg.find('='));
    for (const TQtOption& option : QtOptions)
        if (name == option.Name && (option.Values > 0 || name == arg)) return &option;
    return nullptr;
}

// A word that is no command: a file to open into the window's history, or a mistake.
std::string FileProblem(const std::string& word) {
    const QString reason = NoFileReason(FileNameOf(word));
    if (reason.isEmpty()) return {};
    if (!QFileInfo::exists(FileNameOf(word)) && word.find_first_of("./") == std::string::npos)
        return "unknown command \"" + word + "\"";
    return "cannot open \"" + word + "\": " + reason.toStdString();
}

// The window's arguments: its options and at most one file to open. Nothing when the window is
// to start without a file.
std::optional<int> RunWindowArguments(const std::vector<std::string>& args,
                                      const TCommandContext& context) {
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsIniSwitch(arg)) continue;
        if (const TQtOption* option = QtOptionNamed(arg)) {
            if (option->Values > 0 && arg.find('=') == std::string::npos) ++i;
            if (i >= args.size())
                return ReportBadUsage(context, cmWindow, "option " + arg + " needs a value");
        } else if (arg.size() > 1 && arg.starts_with('-')) {
            return ReportBadUsage(context, cmWindow, "unknown option \"" + arg + "\"");
        } else if (file) {
            return ReportBadUsage(context, cmWindow,
                                  "the window opens one file, not \"" + *file + "\" and \"" + arg +
                                      "\"");
        } else if (const std::string problem = FileProblem(arg); !problem.empty()) {
            return ReportBadUsage(context, cmWindow, problem);
        } else {
            file = arg;
        }
    }
    if (!file) return std::nullopt;
    return context.OpenInWindow ? context.OpenInWindow(*file) : esFailure;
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
    if (first == "help") return RunHelp(args, context);
    if (first == "--help" || first == "-h") return PrintText(context, GeneralHelp());
    if (first == "--version") return PrintText(context, "huespotter " HUESPOTTER_VERSION "\n");
    return RunWindowArguments(args, context);
}
