// SPDX-License-Identifier: MIT
// Files that no user writes by hand: huge lists and lines, garbage, broken UTF-8, a settings
// file of 100,000 sections. Each loads faithfully or is refused with the program's message.
#include "MainWindowFixture.h"
#include "TestFilesQt.h"

#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t MB = 1 << 20;

// The process's peak resident memory so far.
std::size_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::size_t(usage.ru_maxrss) * 1024;
}

std::string HexLine(TGraphicsColor color, std::string_view comment) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string line;
    for (const int shift : {0, 8, 16}) {
        if (shift != 0) line += ' ';
        line += digits[color >> (shift + 4) & 0xF];
        line += digits[color >> shift & 0xF];
    }
    if (!comment.empty()) (line += ' ') += comment;
    return line + "\r\n";
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

class HostileFiles : public MainWindow {
protected:
    QString Write(const char* name, const std::string& bytes) {
        const QString path = Folder.filePath(QString::fromLatin1(name));
        WriteBytes(path, bytes);
        return path;
    }

    // Loads the file and lets the window paint what it got.
    void Load(const QString& path) {
        Messages.clear();
        Window->LoadColorList(path);
        RunEventLoopUntilIdle();
        Window->grab();
    }

    QTemporaryDir Folder;
};

TEST_F(HostileFiles, AHundredMegabyteListLoadsWholeInBoundedMemory) {
    // 100-byte lines: a million entries, each with its own comment.
    std::string text;
    const std::string padding(89, '.');
    constexpr std::size_t Lines = 100 * MB / 100;
    text.reserve(Lines * 100);
    for (std::size_t i = 0; i < Lines; ++i)
        text += HexLine(TGraphicsColor(i),
                        std::to_string(i) + padding.substr(std::to_string(i).size()));
    const QString path = Write("huge.txt", text);
    text = {};
    const std::size_t before = PeakMemory();

    Load(path);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    ASSERT_EQ(Window->HistoryColors().size(), Lines);
    EXPECT_EQ(Window->HistoryColors().back(), TGraphicsColor(Lines - 1));
    EXPECT_EQ(Window->GetComments().GetComment(TGraphicsColor(Lines - 1)).substr(0, 8), "1048575.");
    // The file's bytes, the parse and the history each once, with the sanitizer's overhead.
    EXPECT_LT(PeakMemory() - before, 1500 * MB);
}

TEST_F(HostileFiles, ATenMegabyteLineIsACommentWhenItStartsWithAColour) {
    const std::string comment(10 * MB, 'c');
    Load(Write("long.txt", HexLine(0x0080FF, comment)));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x0080FF}));
    EXPECT_EQ(Window->GetComments().GetComment(0x0080FF), comment);
}

// Larger than any colour list (the limit is 256 MiB): refused as the file is measured, before a
// byte of it is read. The files are sparse, so they cost no disk.
TEST_F(HostileFiles, AFileLargerThanAnyColourListIsRefusedBeforeItIsRead) {
    const struct {
        const char* Name;
        qint64 Size;
    } cases[] = {
        {"one byte over the limit", (qint64(256) << 20) + 1},
        {"40 GB", qint64(40) << 30},
    };
    Window->SetPickedColor(0x123456, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("large.txt", HexLine(0x00FF00, "first line"));
        ASSERT_TRUE(QFile::resize(path, c.Size));
        const std::size_t before = PeakMemory();
        Load(path);
        EXPECT_EQ(Messages,
                  QStringList({path + " is larger than 256 MiB, the most Huespotter reads."}));
        EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x123456}));
        EXPECT_LT(PeakMemory() - before, 64 * MB) << "the file was read";
    }
}

TEST_F(HostileFiles, GarbageIsRefusedAndTheHistoryStays) {
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"binary garbage", RandomBytes(MB)},
        {"a ten-megabyte line of garbage", std::string(10 * MB, 'g')},
        {"a good line, then NUL bytes", HexLine(1, "fine") + std::string(64, '\0')},
    };
    Window->SetPickedColor(0x123456, true);
    Window->GetComments().SetComment(0x123456, "mine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("garbage.txt", c.Bytes);
        Load(path);
        ASSERT_EQ(Messages.size(), 1) << c.Name;
        EXPECT_TRUE(Messages.front().startsWith(path + " is not a correct colour list file: line "))
            << Messages.front().toStdString();
        EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x123456})) << c.Name;
        EXPECT_EQ(Window->GetComments().GetComment(0x123456), "mine") << c.Name;
    }
}

// What a message box was given, and whether it shows it as plain text.
struct TShownBox {
    QString Text;
    bool Plain = false;
    friend bool operator==(const TShownBox&, const TShownBox&) = default;
};

// Answers every message box of the window, keeping what it showed.
void RecordBoxes(TfmColorPicker& window, std::vector<TShownBox>& boxes) {
    window.MessageHandler = nullptr;
    window.ExecDialog = [&boxes](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        boxes.push_back({box.text(), box.textFormat() == Qt::PlainText});
        return int(QMessageBox::Ok);
    };
}

TEST_F(HostileFiles, MarkupInAFileNameShowsInTheMessageBoxAsItStands) {
    const QString name = "<h1><font color=red>HUGE.txt";
    const QString list = Folder.filePath(name);
    Write("<h1><font color=red>HUGE.txt", "not a colour list\r\n");
    std::vector<TShownBox> boxes;
    RecordBoxes(*Window, boxes);
    Window->LoadColorList(list);
    EXPECT_EQ(boxes, std::vector<TShownBox>(
                         {{list + " is not a correct colour list file: line 1 is not a colour line",
                           true}}));

    // The settings' error comes as the window goes, from a folder in the settings file's place:
    // with no window left to stand over, it goes to standard error as it stands, in no box.
    const QString home = Folder.filePath("<b>home");
    const QString settings = home + "/Huespotter/Huespotter.cfg";
    ASSERT_TRUE(QDir().mkpath(settings));
    boxes.clear();
    const QString errors = Folder.filePath("stderr");
    const int savedError = dup(STDERR_FILENO);
    const int errorFile = open(QFile::encodeName(errors), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errorFile, STDERR_FILENO);
    {
        TfmColorPicker window(std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
                              {QCoreApplication::applicationFilePath(), {}, home, nullptr, {}});
        RecordBoxes(window, boxes);
    }
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    close(errorFile);
    EXPECT_EQ(boxes, std::vector<TShownBox>());
    QFile written(errors);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()),
              "huespotter: Unable to create file \"" + settings + "\"\n");
}

TEST_F(HostileFiles, InvalidUtf8InCommentsIsKeptByteForByte) {
    const std::string text = HexLine(0x0000FF, "lone continuation \x80 end") +
                             HexLine(0x00FF00, "overlong \xC0\xAF and surrogate \xED\xA0\x80") +
                             HexLine(0xFF0000, "cut short \xE2\x82") +
                             HexLine(0xFFFFFF, "\xFF\xFE not even a start");
    Load(Write("broken.txt", text));
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_EQ(Window->HistoryColors().size(), 4u);
    EXPECT_EQ(Window->GetComments().GetComment(0xFF0000), "cut short \xE2\x82");
    EXPECT_FALSE(Window->HistoryRowText(0xFFFFFF).isEmpty());

    const QString saved = Folder.filePath("saved.txt");
    Window->SaveColorList(saved, TPaletteFormat::pfColorList);
    EXPECT_EQ(ReadBytes(saved), text);
}

TEST(HostileSettings, AHundredThousandSectionsAreReadAndWrittenBackInOrder) {
    QTemporaryDir home;
    const QString path = home.filePath("Huespotter/Huespotter.cfg");
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "[Section " + std::to_string(i) + "]\nkey=" + std::to_string(i) + "\n\n";
    // Last, so that every look-up passes all the others.
    text += "[Main]\nColorChart=3\nLanguage=English\nHotkey=0\n";
    ASSERT_NO_FATAL_FAILURE(WriteBytes(path, text));
    QStringList messages;
    {
        TfmColorPicker window(
            std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
            {QCoreApplication::applicationFilePath(), {}, home.path(), nullptr, {}});
        window.MessageHandler = [&messages](const QString& m, auto) { messages << m; };
        EXPECT_EQ(window.findChild<QComboBox*>("cmbDisplayType")->currentIndex(), 3);
    }
    EXPECT_TRUE(messages.isEmpty());
    const TIniDocument written(ReadBytes(path));
    ASSERT_EQ(written.Sections().size(), 100001u);
    EXPECT_EQ(written.Sections()[99999].Name, "Section 99999");
    EXPECT_EQ(written.ReadString("Section 54321", "key", ""), "54321");
    EXPECT_EQ(written.ReadString("Main", "ColorChart", ""), "3");
    EXPECT_EQ(written.ReadString("Main", "ZoomState", ""), "1");
}

} // namespace
